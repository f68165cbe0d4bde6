/*
 * Moves the general page's fields between the current editor's record and the page controls. Fill
 * puts the record into the controls. Read takes them back before every leave check, Apply and
 * cancel question, so Recompute and QueryCancel compare the controls as they now stand. Leaving
 * the page is refused while a set start lies after a set due.
 */
#include "editor/TaskGeneralPage.h"

#include "commctrl/DateTimePick.h"
#include "commctrl/PropertySheet.h"
#include "editor/TaskEditor.h"
#include "resources/vkres/ResourceIds.h"
#include "user/User.h"

namespace {

constexpr UINT kStringDatesOutOfOrder = 40142;
// Added to the box in this order, so each string's index is the entry that EntryOfImportance and
// ImportanceOfEntry map.
constexpr UINT kStringImportanceChoices[] = {40143, 40144, 40145};  // high, normal, low
// Date-picker format: abbreviated day name, then year, month and day separated by slashes.
constexpr const WCHAR* kDateFormat = u"ddd yyy/MM/dd";
constexpr int kSubjectChars = 4096;

// Entry 0 is high, 2 low, anything else normal.
int EntryOfImportance(LONG importance)
{
    if (importance == kImportanceHigh)
        return 0;
    if (importance == kImportanceLow)
        return 2;
    return 1;
}

LONG ImportanceOfEntry(LRESULT entry)
{
    // CB_ERR (-1), returned when nothing is selected, falls through to normal, as does any entry
    // beyond 2.
    if (entry == 0)
        return kImportanceHigh;
    if (entry == 2)
        return kImportanceLow;
    return kImportanceNormal;
}

void ShowDate(HWND picker, const TaskDate& date)
{
    SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(kDateFormat));
    if (date.IsSet())
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date.Time()));
    else
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0);
}

void ReadDate(HWND picker, TaskDate& date)
{
    SYSTEMTIME value{};
    if (SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value)) == GDT_VALID)
        date.Set(value);
    else
        date.SetUnset();
}

}  // namespace

// The page's steps work on the current editor, which holds everything the page edits.
INT_PTR CALLBACK TaskGeneralPage::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    TaskEditor* editor = TaskEditor::Current();
    if (!editor)
        return FALSE;
    // The page object is rebuilt for each message and holds only the editor reference, so nothing
    // survives here between messages.
    TaskGeneralPage steps(*editor);
    return options::PageProtocol::Dispatch(&steps, page, message, wParam, lParam);
}

void TaskGeneralPage::OnApply(HWND page)
{
    Read(page);
    editor.Recompute();
}

void TaskGeneralPage::OnReset()
{
    editor.Restore();
}

INT_PTR TaskGeneralPage::OnQueryCancel(HWND page)
{
    // Read first so that the cancel question sees the controls as they stand.
    Read(page);
    return editor.QueryCancel(page);
}

void TaskGeneralPage::Fill(HWND page)
{
    const TaskRecord& record = editor.Edited();
    SetDlgItemTextW(page, static_cast<int>(IDC_TASK_SUBJECT), record.Subject.Text());
    CheckDlgButton(page, static_cast<int>(IDC_TASK_COMPLETE), record.Complete ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, static_cast<int>(IDC_TASK_PRIVATE),
                   record.Sensitivity == kSensitivityPrivate ? BST_CHECKED : BST_UNCHECKED);
    HWND importance = GetDlgItem(page, static_cast<int>(IDC_TASK_IMPORTANCE));
    for (UINT choice : kStringImportanceChoices)
        SendMessageW(importance, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(editor.LoadText(choice)));
    // Example: a record of low importance selects entry 2.
    SendMessageW(importance, CB_SETCURSEL, static_cast<WPARAM>(EntryOfImportance(record.Importance)), 0);
    ShowDate(GetDlgItem(page, static_cast<int>(IDC_TASK_START)), record.StartDate);
    ShowDate(GetDlgItem(page, static_cast<int>(IDC_TASK_DUE)), record.DueDate);
}

// A private mark of another value than 2 reads back as not private.
void TaskGeneralPage::Read(HWND page)
{
    TaskRecord& record = editor.Edited();
    WCHAR subject[kSubjectChars] = {};
    // A subject longer than 4095 characters is cut to that length.
    GetDlgItemTextW(page, static_cast<int>(IDC_TASK_SUBJECT), subject, kSubjectChars);
    record.Subject = subject;
    // Only a fully checked box counts as complete.
    record.Complete = IsDlgButtonChecked(page, static_cast<int>(IDC_TASK_COMPLETE)) == BST_CHECKED;
    record.Sensitivity =
        IsDlgButtonChecked(page, static_cast<int>(IDC_TASK_PRIVATE)) == BST_CHECKED ? kSensitivityPrivate
                                                                                     : kSensitivityNormal;
    record.Importance = ImportanceOfEntry(
        SendMessageW(GetDlgItem(page, static_cast<int>(IDC_TASK_IMPORTANCE)), CB_GETCURSEL, 0, 0));
    ReadDate(GetDlgItem(page, static_cast<int>(IDC_TASK_START)), record.StartDate);
    ReadDate(GetDlgItem(page, static_cast<int>(IDC_TASK_DUE)), record.DueDate);
}

// A start after the due date (date and time compared whole) keeps the user on the page.
bool TaskGeneralPage::OnKillActive(HWND page)
{
    Read(page);
    const TaskRecord& record = editor.Edited();
    if (record.StartDate.IsSet() && record.DueDate.IsSet() &&
        TaskDate::CompareTime(record.StartDate, record.DueDate) > 0) {
        editor.Say(page, kStringDatesOutOfOrder, MB_ICONEXCLAMATION | MB_OK);
        return false;
    }
    return true;
}
