// The frame's command dispatch (menus, keys, toolbar buttons, the view combo box) and its
// notification dispatch (the list's taps, holds and keys; the header's drags and resizes).
#include "frame/MainFrame.h"

#include "commctrl/ListView.h"
#include "frame/AboutDialog.h"
#include "resources/vkres/ResourceIds.h"
#include "tasklist/TaskListView.h"
#include "user/User.h"

#include <new>

namespace {

// Must match the control id the view combo box is created with; OnControlNotification acts only on
// notifications from this id.
constexpr WORD kViewComboId = 1020;

// Maps one menu command to the view it shows and, when comboItem is 0 to 2, to the combo item
// selected first so the combo box agrees with the list.
struct ViewCommand {
    UINT command;
    int viewCode;
    int comboItem;  // -1: the combo box stays as it is
};

// OnMenuCommand searches this in order and the first match wins. IDM_VIEW_ALL and
// IDM_VIEW_ANY_COMPLETION both put the combo on item 0, yet only the second shows
// kViewAnyCompletion, the view that item 0 itself chooses.
constexpr ViewCommand kViewCommands[] = {
    {IDM_REFRESH, kViewSaved, -1},
    {IDM_VIEW_DUE_TODAY, kViewDueToday, -1},
    {IDM_VIEW_NAME_REVIEW, kViewNameReview, -1},
    {IDM_VIEW_SEVERAL_CATEGORIES, kViewSeveralCategories, -1},
    {IDM_VIEW_NAME_FOCUS, kViewNameFocus, -1},
    {IDM_VIEW_ALL, kViewAll, 0},
    {IDM_VIEW_ACTIVE, kViewOpen, 1},
    {IDM_VIEW_COMPLETED, kViewCompleted, 2},
    {IDM_VIEW_RELOAD, kViewReload, -1},
    {IDM_VIEW_RELOAD_2, kViewReload2, -1},
    {IDM_VIEW_DUE_WITHIN_WEEK, kViewDueWithinWeek, -1},
    {IDM_VIEW_NAME_LATER, kViewNameLater, -1},
    {IDM_VIEW_UNDATED, kViewUndated, -1},
    {IDM_VIEW_DUE_BY_TODAY, kViewDueByToday, -1},
    {IDM_VIEW_ANY_COMPLETION, kViewAnyCompletion, 0},
    {IDM_VIEW_ONE_CATEGORY, kViewOneCategory, -1},
};

// The views the combo box's items choose.
constexpr int kComboViews[] = {kViewAnyCompletion, kViewOpen, kViewCompleted};

}  // namespace

void MainFrame::ShowView(int viewCode)
{
    if (taskList)
        taskList->Refresh(viewCode);
}

void MainFrame::SelectCombo(int item)
{
    if (viewCombo)
        SendMessageW(viewCombo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

// Controls send a nonzero notification code with their window in lParam; menus send code 0, and
// accelerators send code 1 with no window. An accelerator with code 1 and lParam 0 fails the
// control test and goes to OnMenuCommand like a menu item.
void MainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    WORD id = LOWORD(wParam);
    WORD code = HIWORD(wParam);
    HWND control = HWND(static_cast<DWORD>(lParam));
    if (code != 0 && control && IsWindow(control)) {
        OnControlNotification(id, code);
        return;
    }
    OnMenuCommand(id);
}

bool MainFrame::OnControlNotification(WORD id, WORD code)
{
    // Returns false for anything but a selection change in the view combo box; the caller ignores
    // the result either way.
    if (id != kViewComboId || code != CBN_SELCHANGE)
        return false;
    int item = static_cast<int>(SendMessageW(viewCombo, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 (CB_ERR) when nothing is selected, and the range check drops that;
    // item 1, for example, shows kViewOpen.
    if (item >= 0 && item < static_cast<int>(std::size(kComboViews)))
        ShowView(kComboViews[item]);
    return true;
}

void MainFrame::OnMenuCommand(UINT command)
{
    // View commands are served first and work even without a list, since ShowView checks for one;
    // every other command below needs the list, Exit and About included.
    for (const ViewCommand& view : kViewCommands) {
        if (view.command != command)
            continue;
        // CB_SETCURSEL sends no CBN_SELCHANGE, so selecting the item here does not show the view a
        // second time through OnControlNotification.
        if (view.comboItem >= 0)
            SelectCombo(view.comboItem);
        ShowView(view.viewCode);
        return;
    }
    if (!taskList)
        return;
    switch (command) {
    case IDM_EXIT:
        PostQuitMessage(0);
        break;
    case IDM_ABOUT: {
        // The dialog object lives only for this case; Show is modal and returns once the box
        // closes.
        AboutDialog about(resourceLibrary);
        about.Show(window);
        break;
    }
    case IDM_NEW_TASK:
        taskList->NewTask();
        break;
    case IDM_OPEN_TASK:
        taskList->OpenTask();
        break;
    case IDM_SAVE_SETTINGS:
        taskList->SaveState();
        break;
    case IDM_RESET_DEFAULTS:
        ResetToDefaults();
        break;
    case IDM_DELETE_TASK:
        taskList->DeleteSelected();
        break;
    case IDM_TOGGLE_STATUS_BAR:
        ToggleStatusBar();
        break;
    case IDM_RESORT:
        taskList->Resort();
        break;
    case IDM_MARK_COMPLETE:
        taskList->SetComplete(1);
        break;
    case IDM_OPTIONS:
        taskList->RunOptions();
        break;
    case IDM_MARK_INCOMPLETE:
        taskList->SetComplete(0);
        break;
    case IDM_IMPORTANCE_HIGH:
        taskList->SetImportance(kImportanceHigh);
        break;
    case IDM_IMPORTANCE_NORMAL:
        taskList->SetImportance(kImportanceNormal);
        break;
    case IDM_IMPORTANCE_LOW:
        taskList->SetImportance(kImportanceLow);
        break;
    case IDM_DUPLICATE_TASK:
        taskList->CopyTask();
        break;
    case IDM_UNDO:
        taskList->UndoLast();
        break;
    default:
        break;
    }
}

// Nothing is saved; the status bar keeps its state until the next start.
void MainFrame::ResetToDefaults()
{
    commandBands.ResetLayout();
    frameSettings.SetDefaults();
    taskList->ResetToDefaults();
}

void MainFrame::ToggleStatusBar()
{
    // showStatusBar decides: 1 means a bar exists, so it is destroyed; any other value builds a
    // fresh bar, deleting any leftover object first.
    if (frameSettings.showStatusBar == 1) {
        delete statusBar;
        statusBar = nullptr;
        frameSettings.showStatusBar = 0;
    } else {
        delete statusBar;
        statusBar = new (std::nothrow) StatusBar(window, useKctrl, frameSettings);
        frameSettings.showStatusBar = 1;
    }
    // Resizing after statusBar changes lets the list take the bar's room or give it back.
    if (taskList)
        taskList->Resize();
    // A new bar starts empty, but the frame keeps both texts in statusTexts, so the counts and the
    // view name are shown again at once.
    if (statusBar) {
        statusBar->SetText(0, statusTexts[0].Text());
        statusBar->SetText(1, statusTexts[1].Text());
    }
}

LRESULT MainFrame::OnNotify(HWND hwnd, WPARAM wParam, NMHDR* header)
{
    if (!header)
        return 0;
    // Anything sent by the list window goes to OnListNotify, so the cases below see only other
    // senders.
    if (taskList && header->hwndFrom == taskList->ListWindow())
        return OnListNotify(hwnd, wParam, header);
    switch (header->code) {
    case RBN_HEIGHTCHANGE:
        if (taskList)
            taskList->Resize();
        return 0;
    case HDN_ENDTRACKW: {
        auto* told = reinterpret_cast<NMHEADERW*>(header);
        // pitem carries the new width in cxy for column iItem; without pitem there is nothing to
        // store.
        if (taskList && taskList->Columns() && told->pitem)
            taskList->Columns()->SetWidth(told->iItem, told->pitem->cxy);
        return 0;
    }
    case HDN_ENDDRAG: {
        auto* told = reinterpret_cast<NMHEADERW*>(header);
        // pitem's iOrder is the column's new position after the drag.
        if (taskList && taskList->Columns() && told->pitem)
            taskList->Columns()->MoveColumn(told->iItem, told->pitem->iOrder);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, WM_NOTIFY, wParam, reinterpret_cast<LPARAM>(header));
    }
}

// After a key or a double tap has run its command, the list has the focus again.
LRESULT MainFrame::OnListNotify(HWND hwnd, WPARAM wParam, NMHDR* header)
{
    auto* item = reinterpret_cast<NMITEMACTIVATE*>(header);
    switch (header->code) {
    case LVN_KEYDOWN:
        switch (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey) {
        case VK_BACK:
            taskList->DeleteSelected();
            break;
        case VK_RETURN:
            taskList->OpenTask();
            break;
        case VK_SPACE:
            taskList->ToggleComplete();
            break;
        default:
            return DefWindowProcW(hwnd, WM_NOTIFY, wParam, reinterpret_cast<LPARAM>(header));
        }
        taskList->FocusList();
        return 0;
    case NM_DBLCLK:
        taskList->OpenTask();
        taskList->FocusList();
        return 0;
    case LVN_COLUMNCLICK:
        taskList->SortByHeader(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
        return 0;
    case NM_CLICK:
        // A negative GetKeyState result, the high bit, means Alt is held; an Alt-tap then opens
        // the same popup menu as a right tap instead of acting as a tap.
        if (GetKeyState(VK_MENU) < 0) {
            taskList->ShowPopupMenu(item->iSubItem, item->ptAction);
            return 0;
        }
        taskList->OnTap(item->iItem, item->iSubItem);
        return 0;
    case NM_RCLICK:
        taskList->ShowPopupMenu(item->iSubItem, item->ptAction);
        return 0;
    default:
        return DefWindowProcW(hwnd, WM_NOTIFY, wParam, reinterpret_cast<LPARAM>(header));
    }
}
