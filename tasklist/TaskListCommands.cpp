// The list's commands: taps, keys, the tap-and-hold menus and the menu and toolbar commands
// that act on tasks. A command changes the task in the store and nothing else; the row
// follows when the store's change notification arrives.
#include "tasklist/TaskListView.h"

#include "editor/DatePicker.h"
#include "editor/TaskEditor.h"
#include "frame/FrameSettings.h"
#include "loader/Resources.h"
#include "options/OptionsSheet.h"
#include "resources/vkres/ResourceIds.h"

#include "user/User.h"

#include <new>

namespace {

// Widths of the three pop-up menus, for opening them left of the stylus.
constexpr int kGeneralMenuWidth = 115;
constexpr int kCompletionMenuWidth = 86;
constexpr int kImportanceMenuWidth = 74;
// The menu opens this far below the tap point.
constexpr int kMenuDrop = 24;

// Item positions of the general menu.
constexpr UINT kGeneralOpen = 0;
constexpr UINT kGeneralDelete = 1;
constexpr UINT kGeneralNew = 2;
constexpr UINT kGeneralUndo = 3;

void Enable(HMENU menu, UINT position, bool enabled)
{
    EnableMenuItem(menu, position, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
}

void Check(HMENU menu, UINT position, bool checked)
{
    CheckMenuItem(menu, position, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

// The task of an item, read from the store; null for no item or a task the store lost.
TaskRecord* TaskListView::TaskAt(int index)
{
    LONG key = KeyAt(index);
    if (!key || !store)
        return nullptr;
    return store->GetTaskByOid(key);
}

void TaskListView::SaveWithBusyDisplay(TaskRecord& record)
{
    BeginBusy();
    store->SaveTask(record);
    EndBusy();
}

void TaskListView::ToggleCompleteAt(int index)
{
    TaskRecord* record = TaskAt(index);
    if (!record)
        return;
    record->Complete = !record->Complete;
    store->SaveTask(*record);
    store->ReleaseRecord(record);
}

// A tap on the completion cell toggles that task, selected or not; elsewhere a tap opens
// the task only in single-tap mode.
void TaskListView::OnTap(int index, int position)
{
    if (!columns)
        return;
    if (columns->TypeAtPosition(position) == kColumnComplete) {
        ToggleCompleteAt(index);
        return;
    }
    if (settings.useSingleTap)
        OpenTask();
}

void TaskListView::ToggleComplete()
{
    ToggleCompleteAt(SelectedIndex());
}

void TaskListView::OpenTask()
{
    LONG key = KeyAt(SelectedIndex());
    if (!key || !store)
        return;
    if (settings.usePoomItemDisplay) {
        store->EditTaskInStoreEditor(key);
        return;
    }
    TaskRecord* record = store->GetTaskByOid(key);
    if (!record)
        return;
    if (RunEditor(*record))
        SaveWithBusyDisplay(*record);
    store->ReleaseRecord(record);
}

// A new task the user confirmed without changing anything is not created.
void TaskListView::NewTask()
{
    if (!store)
        return;
    if (settings.usePoomItemDisplay) {
        store->NewTaskInStoreEditor();
        return;
    }
    TaskRecord* record = new (std::nothrow) TaskRecord;
    if (!record)
        return;
    if (RunEditor(*record)) {
        BeginBusy();
        store->CreateTask(*record);
        EndBusy();
    }
    delete record;
}

int TaskListView::RunEditor(TaskRecord& record)
{
    TaskEditor editor(instance, resourceLibrary, listWindow, title.Text(), useKctrl, frameSettings.frameFont, settings,
                      settings.useSingleTap);
    return editor.Run(record);
}

// The item above the deleted one is marked selected at once; the deleted item goes when
// the store's notification arrives.
void TaskListView::DeleteSelected()
{
    int index = SelectedIndex();
    if (index < 0 || !store)
        return;
    store->DeleteTask(KeyAt(index));
    ListView_SetItemState(listWindow, index > 0 ? index - 1 : 0, LVIS_SELECTED, LVIS_SELECTED);
}

void TaskListView::SetComplete(int value)
{
    TaskRecord* record = TaskAt(SelectedIndex());
    if (!record)
        return;
    record->Complete = value != 0;
    SaveWithBusyDisplay(*record);
    store->ReleaseRecord(record);
}

void TaskListView::SetImportance(int value)
{
    TaskRecord* record = TaskAt(SelectedIndex());
    if (!record)
        return;
    record->Importance = value;
    SaveWithBusyDisplay(*record);
    store->ReleaseRecord(record);
}

int TaskListView::CompleteAt(int index)
{
    TaskRecord* record = TaskAt(index);
    if (!record)
        return -1;
    int value = record->Complete ? 1 : 0;
    store->ReleaseRecord(record);
    return value;
}

int TaskListView::ImportanceAt(int index)
{
    TaskRecord* record = TaskAt(index);
    if (!record)
        return -1;
    int value = record->Importance;
    store->ReleaseRecord(record);
    return value;
}

void TaskListView::CopyTask()
{
    LONG key = KeyAt(SelectedIndex());
    if (key && store)
        store->DuplicateTask(key);
}

void TaskListView::UndoLast()
{
    if (store)
        store->Undo();
}

// Each tap reverses the direction in which the column was last sorted; the saved sort
// order stays as it is.
void TaskListView::SortByHeader(int position)
{
    if (!columns)
        return;
    int direction = columns->ToggleDirection(columns->TypeAtPosition(position));
    SortByColumn(position, direction);
}

// Chooses the menu for the place of the hold and sets its greyed and checked items; returns
// the menu's width, or 0 when a date cell opens the date picker instead.
int TaskListView::PrepareMenu(int position, HMENU& menu)
{
    int selected = SelectedIndex();
    int type = selected >= 0 && columns ? columns->TypeAtPosition(position) : kNoColumn;
    bool canUndo = store && store->UndoCount() != 0;
    if (selected >= 0 && type == kColumnComplete) {
        menu = GetSubMenu(completionMenu, 0);
        int complete = CompleteAt(selected);
        Check(menu, 0, complete == 1);
        Check(menu, 1, complete == 0);
        return kCompletionMenuWidth;
    }
    if (selected >= 0 && type == kColumnImportance) {
        menu = GetSubMenu(importanceMenu, 0);
        int importance = ImportanceAt(selected);
        Check(menu, 0, importance == kImportanceHigh);
        Check(menu, 1, importance == kImportanceNormal);
        Check(menu, 2, importance == kImportanceLow);
        return kImportanceMenuWidth;
    }
    if (selected >= 0 && (type == kColumnStartDate || type == kColumnDueDate))
        return 0;
    menu = GetSubMenu(generalMenu, 0);
    Enable(menu, kGeneralOpen, selected >= 0);
    Enable(menu, kGeneralDelete, selected >= 0);
    Enable(menu, kGeneralNew, true);
    Enable(menu, kGeneralUndo, canUndo);
    return kGeneralMenuWidth;
}

// The point is the hold's, in the list's coordinates. The menu opens below it, and left of
// it for a right hand, where the hand does not cover it.
void TaskListView::ShowPopupMenu(int position, POINT point)
{
    POINT at{point.x, point.y + kMenuDrop};
    HMENU menu{};
    int width = PrepareMenu(position, menu);
    if (!width) {
        int type = columns->TypeAtPosition(position);
        PickDate(SelectedIndex(), type, at);
        return;
    }
    if (settings.rightHanded)
        at.x = at.x - width < 0 ? 0 : at.x - width;
    ClientToScreen(listWindow, &at);
    TrackPopupMenu(menu, 0, at.x, at.y, 0, frameWindow, nullptr);
}

// The point is in the list's coordinates. The day picked is saved even when it is the old
// one; a pop-up closed without a pick (it could not show its calendar) saves nothing.
void TaskListView::PickDate(int index, int field, POINT point)
{
    TaskRecord* record = TaskAt(index);
    if (!record)
        return;
    TaskDate& date = field == kColumnStartDate ? record->StartDate : record->DueDate;
    ClientToScreen(listWindow, &point);
    DatePicker picker(instance, listWindow);
    if (picker.Run(date.Time(), point, settings.rightHanded)) {
        date.Set(picker.Result());
        SaveWithBusyDisplay(*record);
    }
    store->ReleaseRecord(record);
}

// The sheet saves the records itself; what changed is then applied to the list and frame.
void TaskListView::RunOptions()
{
    int oldUseKctrl = useKctrl;
    int oldShowStatusBar = frameSettings.showStatusBar;
    int oldSpacing = settings.interlinearHeight;
    OptionsSheetArgs args{resourceLibrary, listWindow, title.Text(), useKctrl, frameSettings, settings, *columns};
    RunOptionsSheet(args);
    if (useKctrl != oldUseKctrl)
        ShowOptionsMessage(IDS_KCTRL_NEXT_START);
    if (args.fontsChanged) {
        CreateFonts();
        PostMessageW(frameWindow, WM_COMMAND, IDM_TOGGLE_STATUS_BAR, 0);
        PostMessageW(frameWindow, WM_COMMAND, IDM_TOGGLE_STATUS_BAR, 0);
    }
    if (frameSettings.showStatusBar != oldShowStatusBar) {
        // The frame's toggle brings the bar into the chosen state from the one it is in.
        frameSettings.showStatusBar = oldShowStatusBar;
        PostMessageW(frameWindow, WM_COMMAND, IDM_TOGGLE_STATUS_BAR, 0);
    }
    if (settings.interlinearHeight != oldSpacing)
        ShowOptionsMessage(IDS_ROW_SPACING_CHANGED);
    if (args.refill)
        Refresh(kViewSaved);
    if (args.resort)
        Resort();
    ApplyHeaderVisibility(settings.showColumnHeader);
}

void TaskListView::ShowOptionsMessage(UINT stringId)
{
    textBuffer[0] = 0;
    LoadStringW(resourceLibrary, stringId, textBuffer, 4096);
    MessageBoxW(listWindow, textBuffer, title.Text(), MB_OK | MB_ICONEXCLAMATION);
}
