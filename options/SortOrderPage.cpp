/*
 * Edits the first three sort keys of the column set. The constructor offers the shown columns in
 * slot order and copies every sort key into a working set. Each time the page is shown, Fill
 * rebuilds the three combo boxes from that set. When the page is left, Read and Validate refuse a
 * gap or a repeated column. Apply copies the working keys into the live set only when they differ,
 * and reports that through the caller's resort flag.
 */
#include "options/SortOrderPage.h"

#include "resources/vkres/ResourceIds.h"

namespace {

// The page that the static DialogProc forwards to. The constructor sets it and only the same
// page's destructor clears it; messages that arrive while it is null are answered FALSE.
SortOrderPage* gCurrent = nullptr;

struct KeyControls {
    int combo;
    int ascending;
    int descending;
};
constexpr KeyControls kKeys[SortOrderPage::kEditedKeys] = {
    {IDC_SORT_KEY_A, IDC_SORT_A_ASCENDING, IDC_SORT_A_DESCENDING},
    {IDC_SORT_KEY_B, IDC_SORT_B_ASCENDING, IDC_SORT_B_DESCENDING},
    {IDC_SORT_KEY_C, IDC_SORT_C_ASCENDING, IDC_SORT_C_DESCENDING},
};

// Exactly one of the two radio buttons ends up checked; any direction other than ascending shows
// as descending.
void CheckDirection(HWND page, const KeyControls& key, int direction)
{
    options::SetCheck(page, key.ascending, direction == kSortAscending);
    options::SetCheck(page, key.descending, direction != kSortAscending);
}

// The message comes from the resource library: only one %c (and %%) may take it as a format,
// since any other conversion would read an argument that is not there.
bool TakesOneLetter(const WCHAR* format)
{
    int letters = 0;
    for (; *format; ++format) {
        if (*format != u'%')
            continue;
        // A lone % at the end steps onto the terminator, which is neither c nor %, so the function
        // returns false before reading past it. Example: %c%% counts one letter and passes, while
        // %s fails.
        ++format;
        if (*format == u'c')
            ++letters;
        else if (*format != u'%')
            return false;
    }
    return letters <= 1;
}

}  // namespace

SortOrderPage::SortOrderPage(HMODULE resourceLibrary, const WCHAR* title, ColumnSet& columns, int& resort)
    : resourceLibrary(resourceLibrary), title(title), columns(columns), resort(resort)
{
    // Offered types stop at the first empty slot, so the combo lines follow the shown columns'
    // order.
    for (int slot = 0; slot < kColumnTypeCount; ++slot) {
        int type = columns.TypeAtSlot(slot);
        if (type == kNoColumn)
            break;
        offeredTypes[offeredCount++] = type;
    }
    // All kSortKeyCount keys are copied, so the keys the page does not edit go back unchanged on
    // Apply.
    for (int k = 0; k < kSortKeyCount; ++k)
        working[k] = columns.sortKeys[k];
    gCurrent = this;
}

SortOrderPage::~SortOrderPage()
{
    if (gCurrent == this)
        gCurrent = nullptr;
}

INT_PTR SortOrderPage::DialogProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    return options::PageProtocol::Dispatch(gCurrent, page, message, wParam, lParam);
}

// Each time it is shown, the page shows the working keys afresh.
void SortOrderPage::OnSetActive(HWND page)
{
    Fill(page);
}

bool SortOrderPage::OnKillActive(HWND page)
{
    Read(page);
    return Validate(page);
}

void SortOrderPage::OnReset()
{
    for (int k = 0; k < kSortKeyCount; ++k)
        working[k] = columns.sortKeys[k];
    // Clears the caller's resort flag as well, so a flag set by an earlier Apply in this run is
    // dropped.
    resort = 0;
}

INT_PTR SortOrderPage::OnQueryCancel(HWND page)
{
    // Changed compares the keys as last read, when the page was left or applied, with the live
    // keys.
    return options::AnswerCancelQuestion(page, Changed(), resourceLibrary, IDS_ASK_DISCARD_SORT, title.Text(),
                                         message);
}

// The combo line of the offered column of that type (1 after the none line), 0 for none.
int SortOrderPage::OfferedLine(int type) const
{
    for (int i = 0; i < offeredCount; ++i)
        if (offeredTypes[i] == type)
            return i + 1;
    return 0;
}

// A key whose column is no longer shown is left on the none line.
void SortOrderPage::Fill(HWND page)
{
    for (const KeyControls& key : kKeys) {
        // The box is emptied first because Fill runs on every activation; without this the lines
        // would be added again each time.
        SendDlgItemMessageW(page, key.combo, CB_RESETCONTENT, 0, 0);
        message[0] = 0;
        LoadStringW(resourceLibrary, IDS_SORT_NONE, message, options::kMessageChars);
        SendDlgItemMessageW(page, key.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(message));
        for (int i = 0; i < offeredCount; ++i)
            SendDlgItemMessageW(page, key.combo, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(columns.descriptors[offeredTypes[i]].title.Text()));
        // Each box starts on the none line with ascending checked, and then the working keys are
        // applied below.
        SendDlgItemMessageW(page, key.combo, CB_SETCURSEL, 0, 0);
        CheckDirection(page, key, kSortAscending);
    }
    // Stops at the first unused key, so a key stored after an empty one is not shown.
    for (int k = 0; k < kEditedKeys && working[k].type != kNoColumn; ++k) {
        int line = OfferedLine(working[k].type);
        if (!line)
            continue;
        SendDlgItemMessageW(page, kKeys[k].combo, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
        CheckDirection(page, kKeys[k], working[k].direction);
    }
}

void SortOrderPage::Read(HWND page)
{
    for (int k = 0; k < kEditedKeys; ++k) {
        int line = static_cast<int>(SendDlgItemMessageW(page, kKeys[k].combo, CB_GETCURSEL, 0, 0));
        if (line <= 0 || line > offeredCount) {
            working[k] = SortKey{};
            continue;
        }
        working[k].type = offeredTypes[line - 1];
        working[k].direction = options::IsChecked(page, kKeys[k].ascending) ? kSortAscending : kSortDescending;
    }
}

// An empty key before a used one, or one column used twice, is refused with its message.
bool SortOrderPage::Validate(HWND page)
{
    for (int i = 0; i < kEditedKeys; ++i) {
        // The inner loop runs only over later keys that are in use, stopping at the first empty
        // one. Example: A none and B used gives i 0 and j 1, and the empty-key message names A. A
        // and C on one column with B on another reaches the duplicate check at j 2.
        for (int j = i + 1; j < kEditedKeys && working[j].type != kNoColumn; ++j) {
            if (working[i].type == kNoColumn) {
                WCHAR format[options::kMessageChars] = {};
                LoadStringW(resourceLibrary, IDS_SORT_EMPTY_KEY_FMT, format, options::kMessageChars);
                // The loaded text is used as a format only when it takes at most one %c. Otherwise
                // it is printed as plain text through %s.
                if (TakesOneLetter(format))
                    wsprintfW(message, format, static_cast<int>(u'A' + i));
                else
                    wsprintfW(message, u"%s", format);
                MessageBoxW(page, message, title.Text(), MB_ICONEXCLAMATION);
                return false;
            }
            if (working[i].type == working[j].type) {
                options::ShowString(page, resourceLibrary, IDS_SORT_DUPLICATE_KEY, title.Text(), MB_ICONEXCLAMATION,
                                    message);
                return false;
            }
        }
    }
    return true;
}

bool SortOrderPage::Changed() const
{
    for (int k = 0; k < kSortKeyCount; ++k)
        if (working[k].type != columns.sortKeys[k].type || working[k].direction != columns.sortKeys[k].direction)
            return true;
    return false;
}

void SortOrderPage::OnApply(HWND page)
{
    Read(page);
    // The flag is rewritten on every Apply, so an Apply with no change reports 0.
    resort = Changed() ? 1 : 0;
    if (!resort)
        return;
    // Writes every key, including those the page does not edit, which still hold their copies from
    // the constructor or the last reset.
    for (int k = 0; k < kSortKeyCount; ++k)
        columns.sortKeys[k] = working[k];
}
