/*
 * Runs the first page of the task dialog. Init fills its subject box, two date pickers, importance
 * list and two check boxes from the edited task, and Read writes them back on PSN_APPLY before the
 * dialog's Apply answer is returned. Read compares each control with the values first shown, so a
 * control the user left alone keeps the task's exact value even where the page can show only a
 * nearby form of it.
 */
#include "pimstore/TaskDialogTaskPage.h"

#include "commctrl/DateTimePick.h"
#include "pimstore/TaskDialog.h"

#include <string>

namespace pimstore {

namespace {

constexpr DWORD kLabel = SS_LEFT;
// DTS_SHOWNONE gives each picker a check box, so a task without a date can be shown and kept that
// way.
constexpr DWORD kPicker = WS_TABSTOP | DTS_SHORTDATEFORMAT | DTS_SHOWNONE;
// The choices in the order they are listed.
constexpr LONG kImportanceChoices[] = {olImportanceHigh, olImportanceNormal, olImportanceLow};
// The list is not sorted, so its entry i is kImportanceChoices[i].
constexpr const char16_t* kImportanceNames[] = {u"High", u"Normal", u"Low"};

HWND Item(HWND page, int id)
{
    return GetDlgItem(page, id);
}

// A value the list does not offer (another number than 0, 1 or 2) shows as normal.
LRESULT EntryOf(LONG importance)
{
    for (LRESULT i = 0; i < 3; ++i)
        if (kImportanceChoices[i] == importance)
            return i;
    return 1;
}

void ShowDate(HWND picker, DATE date)
{
    SYSTEMTIME time{};
    // A missing date, or one that will not convert, clears the picker's check box instead of
    // showing a day.
    if (WholeDay(date) != kMissingDate && VariantTimeToSystemTime(date, &time))
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    else
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0);
}

// The picked day, or the missing date when the picker shows none.
DATE PickedDate(HWND picker)
{
    SYSTEMTIME time{};
    DATE date = kMissingDate;
    if (SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID)
        return kMissingDate;
    // The time of day is dropped before conversion, so the result is a whole day.
    time.wHour = time.wMinute = time.wSecond = time.wMilliseconds = 0;
    if (!SystemTimeToVariantTime(&time, &date))
        return kMissingDate;
    return WholeDay(date);
}

std::u16string Text(HWND control)
{
    int length = GetWindowTextLengthW(control);
    // The whole text is read, whatever its length: one more character for the terminator, then
    // trimmed to what was copied.
    std::u16string text(static_cast<size_t>(length > 0 ? length : 0) + 1, u'\0');
    int copied = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

}  // namespace

DialogTemplateWriter TaskDialogTaskPage::Template()
{
    DialogTemplateWriter page(WS_CHILD, {0, 0, 128, 140}, u"Task", 8, u"Tahoma");
    page.Item(u"STATIC", u"Subject:", 0xFFFF, kLabel, {6, 6, 116, 8})
        .Item(u"EDIT", u"", IDC_STORE_SUBJECT, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {6, 16, 116, 12})
        .Item(u"STATIC", u"Starts:", 0xFFFF, kLabel, {6, 37, 40, 8})
        .Item(DATETIMEPICK_CLASSW, u"", IDC_STORE_START, kPicker, {48, 35, 74, 12})
        .Item(u"STATIC", u"Due:", 0xFFFF, kLabel, {6, 54, 40, 8})
        .Item(DATETIMEPICK_CLASSW, u"", IDC_STORE_DUE, kPicker, {48, 52, 74, 12})
        .Item(u"STATIC", u"Importance:", 0xFFFF, kLabel, {6, 71, 40, 8})
        .Item(u"COMBOBOX", u"", IDC_STORE_IMPORTANCE, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, {48, 69, 74, 60})
        .Item(u"BUTTON", u"Completed", IDC_STORE_COMPLETE, WS_TABSTOP | BS_AUTOCHECKBOX, {6, 90, 116, 10})
        .Item(u"BUTTON", u"Private", IDC_STORE_PRIVATE, WS_TABSTOP | BS_AUTOCHECKBOX, {6, 104, 116, 10});
    return page;
}

INT_PTR TaskDialogTaskPage::Proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        if (TaskDialog* dialog = TaskDialog::Attach(page, lParam, TaskDialog::kTaskPage))
            Init(*dialog, page);
        return TRUE;
    }
    TaskDialog* dialog = TaskDialog::Of(page);
    if (!dialog || message != WM_NOTIFY || !lParam)
        return FALSE;
    if (reinterpret_cast<const NMHDR*>(lParam)->code != PSN_APPLY)
        return FALSE;
    // The controls are read before Apply, so a saving Apply sees this page's values.
    Read(*dialog, page);
    SetWindowLongPtrW(page, DWL_MSGRESULT, dialog->Apply(page, TaskDialog::kTaskPage));
    return TRUE;
}

void TaskDialogTaskPage::Init(TaskDialog& dialog, HWND page)
{
    const TaskData& task = dialog.Edited();
    // A subject of any length the store holds is shown whole.
    SendMessageW(Item(page, IDC_STORE_SUBJECT), EM_LIMITTEXT, 0, 0);
    SetWindowTextW(Item(page, IDC_STORE_SUBJECT), task.subject.c_str());
    ShowDate(Item(page, IDC_STORE_START), task.startDate);
    ShowDate(Item(page, IDC_STORE_DUE), task.dueDate);
    HWND importance = Item(page, IDC_STORE_IMPORTANCE);
    for (const char16_t* name : kImportanceNames)
        SendMessageW(importance, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // The list was filled just above, so the chosen entry exists.
    SendMessageW(importance, CB_SETCURSEL, static_cast<WPARAM>(EntryOf(task.importance)), 0);
    CheckDlgButton(page, IDC_STORE_COMPLETE, task.complete ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, IDC_STORE_PRIVATE, task.sensitivity == olPrivate ? BST_CHECKED : BST_UNCHECKED);
}

// What the user left as it was keeps the task's own value: a day with a time of day, an
// importance or a sensitivity the page cannot show (importance 7, personal, confidential).
void TaskDialogTaskPage::Read(TaskDialog& dialog, HWND page)
{
    const TaskData& shown = dialog.Shown();
    TaskData& task = dialog.Edited();
    task.subject = Text(Item(page, IDC_STORE_SUBJECT));
    DATE start = PickedDate(Item(page, IDC_STORE_START));
    // E.g. a start at noon of some day, left alone, picks that day, which equals WholeDay of the
    // shown start, so the noon value is kept; picking another day stores that whole day.
    task.startDate = start == WholeDay(shown.startDate) ? shown.startDate : start;
    DATE due = PickedDate(Item(page, IDC_STORE_DUE));
    task.dueDate = due == WholeDay(shown.dueDate) ? shown.dueDate : due;
    LRESULT entry = SendMessageW(Item(page, IDC_STORE_IMPORTANCE), CB_GETCURSEL, 0, 0);
    // E.g. importance 7 shows as Normal (entry 1); left at Normal it stays 7, while choosing High
    // stores olImportanceHigh. A failed read (-1) also keeps the shown value.
    task.importance = entry >= 0 && entry < 3 && entry != EntryOf(shown.importance) ? kImportanceChoices[entry]
                                                                                   : shown.importance;
    task.complete = IsDlgButtonChecked(page, IDC_STORE_COMPLETE) == BST_CHECKED;
    bool isPrivate = IsDlgButtonChecked(page, IDC_STORE_PRIVATE) == BST_CHECKED;
    // A sensitivity is written only when the check mark differs from what was shown.
    if (isPrivate != (shown.sensitivity == olPrivate))
        task.sensitivity = isPrivate ? olPrivate : olNormal;
    else
        task.sensitivity = shown.sensitivity;
}

}  // namespace pimstore
