/*
 * Shows a copy of a task's values as a modal sheet of three pages built from in-memory templates.
 * Each page's description carries a pointer to the dialog, which the page keeps through Attach in
 * WM_INITDIALOG, and Attach also records the highest page index made. On PSN_APPLY each made page
 * writes its controls into Edited() and calls Apply. Only the page at that recorded index runs
 * Save, which stores newly typed categories first and then calls the saver.
 */
#include "pimstore/TaskDialog.h"

#include "commctrl/CommCtrl.h"
#include "core/LastError.h"
#include "pimstore/CategoryDatabase.h"
#include "pimstore/TaskDialogCategoriesPage.h"
#include "pimstore/TaskDialogNotesPage.h"
#include "pimstore/TaskDialogTaskPage.h"

namespace pimstore {

namespace {

constexpr const char16_t* kCaption = u"Task";
// Answering PSN_APPLY with this keeps the sheet open on the page that is showing, so the user's
// edits stay in the controls for another try.
constexpr LRESULT kKeepSheetOpen = PSNRET_INVALID_NOCHANGEPAGE;

}  // namespace

TaskDialog::TaskDialog(const TaskData& shown, Saver saver) : shown_(shown), edited_(shown), saver_(std::move(saver))
{
    categories_.Load(CategoryDatabase::ReadNames(), edited_.categories);
}

INT_PTR TaskDialog::Run(HWND owner)
{
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES | ICC_DATE_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    const struct {
        DialogTemplateWriter (*make)();
        const char16_t* title;
        DLGPROC proc;
    } pages[kPageCount] = {
        {TaskDialogTaskPage::Template, u"Task", TaskDialogTaskPage::Proc},
        {TaskDialogCategoriesPage::Template, u"Categories", TaskDialogCategoriesPage::Proc},
        {TaskDialogNotesPage::Template, u"Notes", TaskDialogNotesPage::Proc},
    };
    PROPSHEETPAGEW descriptions[kPageCount] = {};
    for (int i = 0; i < kPageCount; ++i) {
        // Each page's pResource points into its writer's data, so the writers are kept in the
        // dialog for as long as PropertySheetW may build pages from them.
        templates_[i] = std::make_unique<DialogTemplateWriter>(pages[i].make());
        descriptions[i].dwSize = sizeof descriptions[i];
        descriptions[i].dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
        descriptions[i].pResource = templates_[i]->Get();
        descriptions[i].pszTitle = pages[i].title;
        descriptions[i].pfnDlgProc = pages[i].proc;
        descriptions[i].lParam = reinterpret_cast<LPARAM>(this);
    }
    PROPSHEETHEADERW sheet{};
    sheet.dwSize = sizeof sheet;
    // Without an Apply button, PSN_APPLY reaches the pages only when the user confirms with OK.
    sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
    sheet.hwndParent = owner;
    sheet.pszCaption = kCaption;
    sheet.nPages = kPageCount;
    sheet.ppsp = descriptions;
    // Reset before each run: a page is made only when it is first shown, so a page the user never
    // opens stays below this mark.
    lastPageMade_ = -1;
    return PropertySheetW(&sheet);
}

// The sheet hands each page a copy of its description, whose lParam is the dialog.
TaskDialog* TaskDialog::Attach(HWND page, LPARAM description, Page which)
{
    const auto* copy = reinterpret_cast<const PROPSHEETPAGEW*>(description);
    auto* dialog = copy ? reinterpret_cast<TaskDialog*>(copy->lParam) : nullptr;
    SetWindowLongPtrW(page, DWL_USER, reinterpret_cast<LONG_PTR>(dialog));
    // Keeps the highest index, not the latest one: opening Notes and then going back to Task still
    // leaves kNotesPage as the page that saves.
    if (dialog && which > dialog->lastPageMade_)
        dialog->lastPageMade_ = which;
    return dialog;
}

TaskDialog* TaskDialog::Of(HWND page)
{
    return reinterpret_cast<TaskDialog*>(GetWindowLongPtrW(page, DWL_USER));
}

LRESULT TaskDialog::Apply(HWND page, Page which)
{
    // With only the Task and Categories pages made, lastPageMade_ is kCategoriesPage, so the Task
    // page's answer is given here without saving.
    if (which != lastPageMade_)
        return PSNRET_NOERROR;
    return Save(page) ? PSNRET_NOERROR : kKeepSheetOpen;
}

int TaskDialog::Say(HWND page, const char16_t* text, UINT flags)
{
    return MessageBoxW(GetParent(page), text, kCaption, flags);
}

// Categories the user added are stored first, so that the task never names a category the
// device lacks because of this dialog.
bool TaskDialog::Save(HWND page)
{
    for (const std::u16string& name : categories_.Added()) {
        if (!CategoryDatabase::Add(name)) {
            Say(page, u"The new category could not be stored. The task was not saved.", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    // Reached only once every added name was stored; the task's categories text is taken from the
    // choices only now.
    categories_.MarkStored();
    edited_.categories = categories_.Joined();
    // A missing saver counts as a failed save and gets the general message.
    HRESULT result = saver_ ? saver_(edited_) : E_FAIL;
    if (SUCCEEDED(result))
        return true;
    Say(page, SaveFailureText(result), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

const char16_t* TaskDialog::SaveFailureText(HRESULT result)
{
    if (result == HRESULT_FROM_WIN32(ERROR_DISK_FULL))
        return u"The device's storage is full. The task was not saved.";
    if (result == HRESULT_FROM_WIN32(ERROR_DATABASE_FULL))
        return u"The task store is full. The task was not saved.";
    if (result == HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION))
        return u"Another program is using the task store. Try again in a moment.";
    return u"The task could not be saved. It may have been deleted.";
}

}  // namespace pimstore
