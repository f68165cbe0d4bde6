#include "editor/TaskGeneralPage.h"

#include "commctrl/DateTimePick.h"
#include "commctrl/PropertySheet.h"
#include "editor/TaskEditor.h"
#include "resources/vkres/ResourceIds.h"
#include "user/User.h"

namespace {

constexpr UINT kStringDatesOutOfOrder = 40142;
constexpr UINT kStringImportanceChoices[] = {40143, 40144, 40145};  // high, normal, low
constexpr const WCHAR* kDateFormat = u"ddd yyy/MM/dd";
constexpr int kSubjectChars = 4096;
constexpr LRESULT kStayOnPage = 2;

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

INT_PTR CALLBACK TaskGeneralPage::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    TaskEditor* editor = TaskEditor::Current();
    if (!editor)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        Init(*editor, page);
        return TRUE;
    case WM_NOTIFY:
        return lParam ? OnNotify(*editor, page, reinterpret_cast<const NMHDR*>(lParam)->code) : FALSE;
    default:
        return FALSE;
    }
}

INT_PTR TaskGeneralPage::OnNotify(TaskEditor& editor, HWND page, UINT code)
{
    switch (code) {
    case PSN_SETACTIVE:
        TaskEditor::SetPageResult(page, 0);
        return TRUE;
    case PSN_KILLACTIVE:
        return Validate(editor, page);
    case PSN_APPLY:
        Read(editor, page);
        editor.Recompute();
        TaskEditor::SetPageResult(page, PSNRET_NOERROR);
        return TRUE;
    case PSN_RESET:
        editor.Restore();
        TaskEditor::SetPageResult(page, 0);
        return TRUE;
    case PSN_QUERYCANCEL:
        Read(editor, page);
        return editor.QueryCancel(page);
    default:
        return FALSE;
    }
}

void TaskGeneralPage::Init(TaskEditor& editor, HWND page)
{
    const TaskRecord& record = editor.Edited();
    SetDlgItemTextW(page, static_cast<int>(IDC_TASK_SUBJECT), record.Subject.Text());
    CheckDlgButton(page, static_cast<int>(IDC_TASK_COMPLETE), record.Complete ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, static_cast<int>(IDC_TASK_PRIVATE),
                   record.Sensitivity == kSensitivityPrivate ? BST_CHECKED : BST_UNCHECKED);
    HWND importance = GetDlgItem(page, static_cast<int>(IDC_TASK_IMPORTANCE));
    for (UINT choice : kStringImportanceChoices)
        SendMessageW(importance, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(editor.LoadText(choice)));
    SendMessageW(importance, CB_SETCURSEL, static_cast<WPARAM>(EntryOfImportance(record.Importance)), 0);
    ShowDate(GetDlgItem(page, static_cast<int>(IDC_TASK_START)), record.StartDate);
    ShowDate(GetDlgItem(page, static_cast<int>(IDC_TASK_DUE)), record.DueDate);
}

// A private mark of another value than 2 reads back as not private.
void TaskGeneralPage::Read(TaskEditor& editor, HWND page)
{
    TaskRecord& record = editor.Edited();
    WCHAR subject[kSubjectChars] = {};
    GetDlgItemTextW(page, static_cast<int>(IDC_TASK_SUBJECT), subject, kSubjectChars);
    record.Subject = subject;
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
INT_PTR TaskGeneralPage::Validate(TaskEditor& editor, HWND page)
{
    Read(editor, page);
    const TaskRecord& record = editor.Edited();
    if (record.StartDate.IsSet() && record.DueDate.IsSet() &&
        TaskDate::CompareTime(record.StartDate, record.DueDate) > 0) {
        editor.Say(page, kStringDatesOutOfOrder, MB_ICONEXCLAMATION | MB_OK);
        TaskEditor::SetPageResult(page, kStayOnPage);
        return TRUE;
    }
    TaskEditor::SetPageResult(page, 0);
    return FALSE;
}
