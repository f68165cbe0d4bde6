/*
 * Runs the categories page. On init it builds a check list over the editor's categories, ticks the
 * record's categories and sorts by the tick column. On leaving, applying or cancelling it writes
 * the ticked names back into the record. The page object is rebuilt on every message and keeps
 * only a reference to the editor, which owns the check list.
 */
#include "editor/TaskCategoriesPage.h"

#include "commctrl/PropertySheet.h"
#include "editor/CategoryCheckList.h"
#include "editor/PageArea.h"
#include "editor/TaskEditor.h"

#include <new>

namespace {

constexpr UINT kStringNoMemory = 40136;
constexpr UINT kStringNoList = 40175;

}  // namespace

// The check list takes its own messages; the sheet's notifications take the shared answers.
INT_PTR CALLBACK TaskCategoriesPage::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    TaskEditor* editor = TaskEditor::Current();
    if (!editor)
        return FALSE;
    int rowTapped = 0;
    if (CategoryCheckList* list = editor->CheckList())
        if (list->OnPageMessage(page, message, lParam, editor->SingleTap(), &rowTapped))
            return FALSE;
    TaskCategoriesPage steps(*editor);
    switch (message) {
    case WM_INITDIALOG:
        steps.Init(page);
        return FALSE;
    case WM_NOTIFY:
        return lParam ? options::PageProtocol::Notify(steps, page, reinterpret_cast<const NMHDR*>(lParam)->code)
                      : FALSE;
    default:
        return FALSE;
    }
}

// Without its check list the page stays empty and the record's categories stay as they are.
void TaskCategoriesPage::Init(HWND page)
{
    CategoryCheckList*& list = editor.CheckList();
    // A missing category list is reported the same way as a failed allocation.
    list = editor.Categories()
               ? new (std::nothrow) CategoryCheckList(page, editor.Instance(), editor.Resources(), editor.UseKctrl(),
                                                      editor.FrameFont(), editor.LiveSettings(), editor.Categories())
               : nullptr;
    if (!list) {
        editor.Say(page, kStringNoMemory, MB_OK);
        return;
    }
    if (!list->Create(PageContentRect(page), 0)) {
        // The failed list is deleted and the editor's pointer is cleared, so Store and later
        // messages see no list.
        delete list;
        list = nullptr;
        editor.Say(page, kStringNoList, MB_OK);
        return;
    }
    list->Fill();
    list->TickFromString(editor.Edited().Categories.Text());
    // Ticks are set before sorting so that the sort by the tick column sees them.
    list->Sort(kCheckColumnTick, kCheckSortDescending);
    SetFocus(list->Window());
}

bool TaskCategoriesPage::OnKillActive(HWND)
{
    Store();
    return true;
}

void TaskCategoriesPage::OnApply(HWND)
{
    Store();
    editor.Recompute();
}

void TaskCategoriesPage::OnReset()
{
    editor.Restore();
}

INT_PTR TaskCategoriesPage::OnQueryCancel(HWND page)
{
    // Stored first so the cancel question compares the ticks as they are now.
    Store();
    return editor.QueryCancel(page);
}

void TaskCategoriesPage::Store()
{
    if (CategoryCheckList* list = editor.CheckList())
        editor.Edited().Categories = list->TickedString();
}
