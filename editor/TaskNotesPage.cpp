#include "editor/TaskNotesPage.h"

#include "commctrl/PropertySheet.h"
#include "editor/PageArea.h"
#include "editor/TaskEditor.h"
#include "text/TextView.h"
#include "user/User.h"

#include <new>

INT_PTR CALLBACK TaskNotesPage::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    TaskEditor* editor = TaskEditor::Current();
    if (!editor)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        Init(*editor, page);
        return TRUE;
    case WM_SIZE:
        if (TextView* view = editor->NotesView())
            FitToPage(page, view->Window());
        return FALSE;
    case WM_NOTIFY:
        return lParam ? OnNotify(*editor, page, reinterpret_cast<const NMHDR*>(lParam)->code) : FALSE;
    default:
        return FALSE;
    }
}

// Without memory for the view the page stays empty, without a message.
void TaskNotesPage::Init(TaskEditor& editor, HWND page)
{
    TextView*& view = editor.NotesView();
    view = new (std::nothrow)
        TextView(editor.Instance(), page, editor.UseKctrl(), editor.FrameFont(), editor.Edited().Body.Text());
    if (view)
        view->CreateViewWindow(PageContentRect(page));
}

INT_PTR TaskNotesPage::OnNotify(TaskEditor& editor, HWND page, UINT code)
{
    switch (code) {
    case PSN_SETACTIVE:
    case PSN_KILLACTIVE:
    case PSN_APPLY:
        TaskEditor::SetPageResult(page, 0);
        return TRUE;
    case PSN_RESET:
        editor.Restore();
        TaskEditor::SetPageResult(page, 0);
        return TRUE;
    case PSN_QUERYCANCEL:
        return editor.QueryCancel(page);
    default:
        return FALSE;
    }
}
