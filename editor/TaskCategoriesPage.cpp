#include "editor/TaskCategoriesPage.h"

#include "commctrl/PropertySheet.h"
#include "editor/CategoryCheckList.h"
#include "editor/PageArea.h"
#include "editor/TaskEditor.h"
#include "user/User.h"

#include <new>

namespace {

constexpr UINT kStringNoMemory = 40136;
constexpr UINT kStringNoList = 40175;
constexpr WORD kSpaceKey = 0x20;

}  // namespace

INT_PTR CALLBACK TaskCategoriesPage::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    TaskEditor* editor = TaskEditor::Current();
    if (!editor)
        return FALSE;
    CategoryCheckList* list = editor->CheckList();
    TaskCategoriesPage steps(*editor);
    switch (message) {
    case WM_INITDIALOG:
        steps.Init(page);
        return FALSE;
    case WM_SIZE:
        if (list)
            FitToPage(page, list->Window());
        return FALSE;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (list && draw && draw->CtlType == ODT_LISTVIEW)
            list->DrawItem(*draw);
        return FALSE;
    }
    case WM_NOTIFY:
        return lParam ? steps.OnNotify(page, *reinterpret_cast<const NMHDR*>(lParam), lParam) : FALSE;
    default:
        return FALSE;
    }
}

// Without its check list the page stays empty and the record's categories stay as they are.
void TaskCategoriesPage::Init(HWND page)
{
    CategoryCheckList*& list = editor.CheckList();
    list = editor.Categories()
               ? new (std::nothrow) CategoryCheckList(page, editor.Instance(), editor.Resources(), editor.UseKctrl(),
                                                      editor.FrameFont(), editor.LiveSettings(), editor.Categories())
               : nullptr;
    if (!list) {
        editor.Say(page, kStringNoMemory, MB_OK);
        return;
    }
    if (!list->Create(PageContentRect(page), 0)) {
        delete list;
        list = nullptr;
        editor.Say(page, kStringNoList, MB_OK);
        return;
    }
    list->Fill();
    list->TickFromString(editor.Edited().Categories.Text());
    list->Sort(kCheckColumnTick, kCheckSortDescending);
    SetFocus(list->Window());
}

// The list's and its header's notifications go to the list; the sheet's take the
// shared answers.
INT_PTR TaskCategoriesPage::OnNotify(HWND page, const NMHDR& header, LPARAM lParam)
{
    CategoryCheckList* list = editor.CheckList();
    if (list && header.hwndFrom == list->Window()) {
        OnListNotify(header, lParam);
        return FALSE;
    }
    if (header.code == HDN_ENDTRACKW) {
        const NMHEADERW* track = reinterpret_cast<const NMHEADERW*>(lParam);
        if (list && track->pitem)
            list->OnHeaderEndTrack(track->iItem, track->pitem->cxy);
        return FALSE;
    }
    return options::PageProtocol::Notify(*this, page, header.code);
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
    Store();
    return editor.QueryCancel(page);
}

void TaskCategoriesPage::OnListNotify(const NMHDR& header, LPARAM lParam)
{
    CategoryCheckList& list = *editor.CheckList();
    switch (header.code) {
    case LVN_KEYDOWN: {
        const NMLVKEYDOWN* key = reinterpret_cast<const NMLVKEYDOWN*>(lParam);
        if (key->wVKey == kSpaceKey)
            list.OnSpaceKey(*key);
        break;
    }
    case LVN_COLUMNCLICK:
        list.OnColumnClick(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        break;
    case NM_DBLCLK:
        list.OnDoubleClick(*reinterpret_cast<const NMITEMACTIVATE*>(lParam));
        break;
    case NM_CLICK:
        list.OnClick(*reinterpret_cast<const NMITEMACTIVATE*>(lParam), editor.SingleTap());
        break;
    default:
        break;
    }
}

void TaskCategoriesPage::Store()
{
    if (CategoryCheckList* list = editor.CheckList())
        editor.Edited().Categories = list->TickedString();
}
