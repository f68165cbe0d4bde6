/*
 * Runs the notes page: a single multi-line box, filled from the edited task's text notes and
 * fitted to the page on each WM_SIZE. On PSN_APPLY it copies the box's whole text back into the
 * edited task and then returns the dialog's Apply answer.
 */
#include "pimstore/TaskDialogNotesPage.h"

#include "pimstore/TaskDialog.h"

#include <string>

namespace pimstore {

namespace {

constexpr DWORD kNotesStyle =
    WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
// Only left and top are used; LayOut applies each one on both sides.
constexpr RECT kMarginUnits{6, 6, 0, 0};

}  // namespace

DialogTemplateWriter TaskDialogNotesPage::Template()
{
    DialogTemplateWriter page(WS_CHILD, {0, 0, 128, 140}, u"Notes", 8, u"Tahoma");
    page.Item(u"EDIT", u"", IDC_STORE_NOTES, kNotesStyle, {6, 6, 116, 128});
    return page;
}

INT_PTR TaskDialogNotesPage::Proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        if (TaskDialog* dialog = TaskDialog::Attach(page, lParam, TaskDialog::kNotesPage)) {
            HWND notes = GetDlgItem(page, IDC_STORE_NOTES);
            // The notes are as long as the store's text may be.
            SendMessageW(notes, EM_LIMITTEXT, 0, 0);
            SetWindowTextW(notes, dialog->Edited().extras.Body().c_str());
        }
        // This runs even without a dialog, so the box fills the page from the start.
        LayOut(page);
        return TRUE;
    }
    TaskDialog* dialog = TaskDialog::Of(page);
    if (!dialog)
        return FALSE;
    if (message == WM_SIZE) {
        LayOut(page);
        return TRUE;
    }
    if (message != WM_NOTIFY || !lParam || reinterpret_cast<const NMHDR*>(lParam)->code != PSN_APPLY)
        return FALSE;
    HWND notes = GetDlgItem(page, IDC_STORE_NOTES);
    int length = GetWindowTextLengthW(notes);
    // One more than the length for the terminator; the copied count then trims the string, and a
    // failed read leaves it empty.
    std::u16string body(static_cast<size_t>(length > 0 ? length : 0) + 1, u'\0');
    int copied = GetWindowTextW(notes, body.data(), static_cast<int>(body.size()));
    body.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    // An empty body on a task without extras takes no memory, as TaskExtras::SetBody keeps it
    // unallocated.
    dialog->Edited().extras.SetBody(std::move(body));
    SetWindowLongPtrW(page, DWL_MSGRESULT, dialog->Apply(page, TaskDialog::kNotesPage));
    return TRUE;
}

void TaskDialogNotesPage::LayOut(HWND page)
{
    RECT client{};
    GetClientRect(page, &client);
    RECT margin = kMarginUnits;
    MapDialogRect(page, &margin);
    MoveWindow(GetDlgItem(page, IDC_STORE_NOTES), margin.left, margin.top, client.right - 2 * margin.left,
               client.bottom - 2 * margin.top, TRUE);
}

}  // namespace pimstore
