/*
 * Edits the date format and which columns are shown, in what order. The constructor takes the
 * current format and slot order twice, as a baseline and a working copy. Fill puts the working
 * copy into a combo box and two list boxes, and the add, remove and move buttons edit only the
 * lists. Read turns the controls back into the working copy when the page is left, before the
 * cancel question and on apply. Apply writes only when the working copy differs from the baseline,
 * and list lines are column titles, mapped back to types by their text.
 */
#include "options/GeneralPage.h"

#include "options/Settings.h"
#include "resources/vkres/ResourceIds.h"

namespace {

// The static DialogProc routes messages to the most recently constructed page; a destructor clears
// this only if it still points at that page.
GeneralPage* gCurrent = nullptr;

// A format's stored number is its index here and its combo line.
const WCHAR* const kDateFormats[] = {u"MM/DD", u"YY/MM/DD", u"YYYY/MM/DD"};

// A column name as the page's line buffers hold it: cut to their size.
void CutName(const WCHAR* name, WCHAR* line)
{
    // At most kLineChars - 1 characters are copied, so titles and list lines are cut the same way
    // and still compare equal in TypeOfLine.
    int i = 0;
    for (; i < GeneralPage::kLineChars - 1 && name[i]; ++i)
        line[i] = name[i];
    line[i] = 0;
}

// A list box line, cut to the buffer: the control itself would write past it.
void ReadLine(HWND list, int index, WCHAR* line)
{
    line[0] = 0;
    LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // An error answer (negative) leaves the line empty.
    if (length < 0)
        return;
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    CutName(text.c_str(), line);
}

}  // namespace

GeneralPage::GeneralPage(HMODULE resourceLibrary, const WCHAR* title, Settings& settings, ColumnSet& columns,
                         int& refill)
    : resourceLibrary(resourceLibrary), title(title), settings(settings), columns(columns),
      baselineDateFormat(settings.dateFormat), workingDateFormat(settings.dateFormat), refill(refill)
{
    for (int slot = 0; slot < kColumnTypeCount; ++slot)
        baselineOrder[slot] = workingOrder[slot] = columns.TypeAtSlot(slot);
    gCurrent = this;
}

GeneralPage::~GeneralPage()
{
    if (gCurrent == this)
        gCurrent = nullptr;
}

INT_PTR GeneralPage::DialogProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    return options::PageProtocol::Dispatch(gCurrent, page, message, wParam, lParam);
}

INT_PTR GeneralPage::OnCommand(HWND page, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDC_COLUMN_ADD: OnAdd(page); return TRUE;
    case IDC_COLUMN_REMOVE: OnRemove(page); return TRUE;
    case IDC_COLUMN_UP: MoveLine(page, -1); return TRUE;
    case IDC_COLUMN_DOWN: MoveLine(page, 1); return TRUE;
    default: return FALSE;
    }
}

bool GeneralPage::OnKillActive(HWND page)
{
    Read(page);
    return true;
}

void GeneralPage::OnReset()
{
    workingDateFormat = baselineDateFormat;
    for (int slot = 0; slot < kColumnTypeCount; ++slot)
        workingOrder[slot] = baselineOrder[slot];
}

// The controls are read before the question, so a change made since the page was last
// left is asked about.
INT_PTR GeneralPage::OnQueryCancel(HWND page)
{
    Read(page);
    return options::AnswerCancelQuestion(page, Changed(), resourceLibrary, IDS_ASK_DISCARD_GENERAL, title.Text(),
                                         message);
}

void GeneralPage::AddName(HWND list, int type) const
{
    WCHAR line[kLineChars];
    CutName(columns.descriptors[type].title.Text(), line);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
}

// A stored format above 2 selects nothing.
void GeneralPage::Fill(HWND page)
{
    for (const WCHAR* format : kDateFormats)
        SendDlgItemMessageW(page, IDC_DATE_FORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(format));
    SendDlgItemMessageW(page, IDC_DATE_FORMAT, CB_SETCURSEL, static_cast<WPARAM>(workingDateFormat), 0);
    HWND hidden = GetDlgItem(page, IDC_HIDDEN_COLUMNS);
    HWND shown = GetDlgItem(page, IDC_SHOWN_COLUMNS);
    for (int type = 0; type < kColumnTypeCount; ++type) {
        bool isShown = false;
        for (int slot = 0; slot < kColumnTypeCount; ++slot)
            isShown = isShown || workingOrder[slot] == type;
        if (!isShown)
            AddName(hidden, type);
    }
    // Shown lines stop at the first empty slot, so slots after a gap are not listed.
    for (int slot = 0; slot < kColumnTypeCount && workingOrder[slot] != kNoColumn; ++slot)
        AddName(shown, workingOrder[slot]);
}

int GeneralPage::TypeOfLine(const WCHAR* line) const
{
    WCHAR name[kLineChars];
    for (int type = 0; type < kColumnTypeCount; ++type) {
        CutName(columns.descriptors[type].title.Text(), name);
        // The first type whose cut title compares equal wins; no match gives kNoColumn.
        if (ColumnSet::CompareText(name, line) == 0)
            return type;
    }
    return kNoColumn;
}

void GeneralPage::Read(HWND page)
{
    // With nothing selected this stores -1, for example after a stored format of 5; that differs
    // from the baseline and counts as a change.
    workingDateFormat = static_cast<int>(SendDlgItemMessageW(page, IDC_DATE_FORMAT, CB_GETCURSEL, 0, 0));
    HWND shown = GetDlgItem(page, IDC_SHOWN_COLUMNS);
    int count = static_cast<int>(SendMessageW(shown, LB_GETCOUNT, 0, 0));
    WCHAR line[kLineChars];
    for (int slot = 0; slot < kColumnTypeCount; ++slot) {
        workingOrder[slot] = kNoColumn;
        // Every slot is cleared first, so with 3 shown lines slots 3 onward become kNoColumn;
        // lines beyond the slot count are ignored.
        if (slot < count) {
            ReadLine(shown, slot, line);
            workingOrder[slot] = TypeOfLine(line);
        }
    }
}

bool GeneralPage::Changed() const
{
    if (workingDateFormat != baselineDateFormat)
        return true;
    for (int slot = 0; slot < kColumnTypeCount; ++slot)
        if (workingOrder[slot] != baselineOrder[slot])
            return true;
    return false;
}

void GeneralPage::OnApply(HWND page)
{
    Read(page);
    // An unchanged apply writes nothing and does not rebuild the list's columns.
    if (!Changed())
        return;
    settings.dateFormat = workingDateFormat;
    for (int slot = 0; slot < kColumnTypeCount; ++slot)
        columns.SetSlot(slot, workingOrder[slot]);
    // The columns are rebuilt once, after every slot has been set.
    columns.CreateListColumns();
}

// Moves the selected line of one list to the end of the other; the line above it (or the
// first) is selected in its place. The moved column's type, or -1 when nothing moved.
int GeneralPage::MoveSelected(HWND page, int from, int to)
{
    HWND source = GetDlgItem(page, from);
    // An empty list or no selection moves nothing.
    if (SendMessageW(source, LB_GETCOUNT, 0, 0) <= 0)
        return kNoColumn;
    int selected = static_cast<int>(SendMessageW(source, LB_GETCURSEL, 0, 0));
    if (selected < 0)
        return kNoColumn;
    WCHAR line[kLineChars];
    ReadLine(source, selected, line);
    SendMessageW(source, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    SendMessageW(source, LB_SETCURSEL, static_cast<WPARAM>(selected > 0 ? selected - 1 : 0), 0);
    SendDlgItemMessageW(page, to, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    return TypeOfLine(line);
}

void GeneralPage::OnAdd(HWND page)
{
    // Only adding the categories column shows the message and sets the caller's refill flag.
    if (MoveSelected(page, IDC_HIDDEN_COLUMNS, IDC_SHOWN_COLUMNS) != kColumnCategories)
        return;
    options::ShowString(page, resourceLibrary, IDS_CATEGORIES_COLUMN_ADDED, title.Text(), MB_ICONINFORMATION,
                        message);
    refill = 1;
}

void GeneralPage::OnRemove(HWND page)
{
    // Removing the categories column clears that flag again.
    if (MoveSelected(page, IDC_SHOWN_COLUMNS, IDC_HIDDEN_COLUMNS) == kColumnCategories)
        refill = 0;
}

void GeneralPage::MoveLine(HWND page, int offset)
{
    HWND shown = GetDlgItem(page, IDC_SHOWN_COLUMNS);
    int count = static_cast<int>(SendMessageW(shown, LB_GETCOUNT, 0, 0));
    int selected = static_cast<int>(SendMessageW(shown, LB_GETCURSEL, 0, 0));
    int target = selected + offset;
    if (count <= 0 || selected < 0 || target < 0 || target >= count)
        return;
    WCHAR line[kLineChars];
    ReadLine(shown, selected, line);
    SendMessageW(shown, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    // Deleting first and then inserting at the target swaps neighbours: A B C with A moving down
    // becomes B C, then B A C.
    SendMessageW(shown, LB_INSERTSTRING, static_cast<WPARAM>(target), reinterpret_cast<LPARAM>(line));
    SendMessageW(shown, LB_SETCURSEL, static_cast<WPARAM>(target), 0);
}
