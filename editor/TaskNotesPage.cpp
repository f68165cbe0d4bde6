#include "editor/TaskNotesPage.h"

#include "editor/PageArea.h"
#include "editor/TaskEditor.h"
#include "text/TextView.h"

#include <new>

// The page's steps work on the current editor, which holds the view; the view follows
// the page's size.
INT_PTR CALLBACK TaskNotesPage::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    TaskEditor* editor = TaskEditor::Current();
    if (!editor)
        return FALSE;
    if (message == WM_SIZE) {
        if (TextView* view = editor->NotesView())
            FitToPage(page, view->Window());
        return FALSE;
    }
    TaskNotesPage steps(*editor);
    return options::PageProtocol::Dispatch(&steps, page, message, wParam, lParam);
}

// Without memory for the view the page stays empty, without a message.
void TaskNotesPage::Fill(HWND page)
{
    TextView*& view = editor.NotesView();
    view = new (std::nothrow)
        TextView(editor.Instance(), page, editor.UseKctrl(), editor.FrameFont(), editor.Edited().Body.Text());
    if (view)
        view->CreateViewWindow(PageContentRect(page));
}

void TaskNotesPage::OnReset()
{
    editor.Restore();
}

INT_PTR TaskNotesPage::OnQueryCancel(HWND page)
{
    return editor.QueryCancel(page);
}
