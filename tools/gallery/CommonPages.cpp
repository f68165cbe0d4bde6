// The pages of the common controls: the list view with its header (drawn by the list, and
// owner-drawn), the month calendar and the date-time picker.
#include "GalleryPage.h"

#include "commctrl/CommCtrl.h"
#include "commctrl/DateTimePick.h"
#include "commctrl/ListView.h"
#include "commctrl/MonthCal.h"
#include "core/WideText.h"
#include "user/OwnerDraw.h"

#include <algorithm>
#include <cstdio>

namespace gallery {

namespace {

// Gap in pixels kept between the page's edges and its controls, and between the two list views.
constexpr int kMargin = 6;
constexpr int kReportList = 801;
constexpr int kOwnerList = 802;
constexpr int kCalendar = 901;
constexpr int kCalendarLabel = 902;

struct Task {
    const char16_t* subject;
    const char16_t* due;
    const char16_t* importance;
};

constexpr Task kTasks[] = {
    {u"Buy milk", u"12/16/2026", u"High"},        {u"Call Anna", u"12/17/2026", u"Normal"},
    {u"Book the flights", u"12/20/2026", u"High"}, {u"Water the plants", u"", u"Low"},
    {u"Pay the rent", u"01/01/2027", u"High"},     {u"Return library books", u"12/18/2026", u"Normal"},
    {u"Fix the bicycle", u"", u"Low"},             {u"Write the report", u"12/22/2026", u"Normal"},
    {u"Renew passport", u"02/15/2027", u"Normal"}, {u"Plan the party", u"12/31/2026", u"Low"},
    {u"Clean the garage", u"", u"Low"},            {u"Send the cards", u"12/19/2026", u"Normal"},
};
constexpr int kTaskCount = static_cast<int>(std::size(kTasks));

// Gives the text of one cell. A task number out of range is clamped to the nearest task (−1 gives
// task 0), and any column other than 0 or 1 gives the importance.
const char16_t* TaskText(int task, int column)
{
    const Task& each = kTasks[std::clamp(task, 0, kTaskCount - 1)];
    return column == 0 ? each.subject : column == 1 ? each.due : each.importance;
}

// Makes a single-selection report list with three columns. Column widths share the client width
// left after the vertical scroll bar and a 4-pixel allowance, split 38/38/24. For example, 200
// pixels gives 76, 76 and 48.
HWND MakeList(PageBuilder& page, RECT rect, int id, DWORD style)
{
    HWND list = page.Make(WC_LISTVIEWW, u"", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP | style,
                          rect, id, WS_EX_CLIENTEDGE);
    // Header drag-and-drop lets the user reorder the columns, which is why DrawTaskRow reads the
    // column order.
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    int width = rect.right - rect.left - GetSystemMetrics(SM_CXVSCROLL) - 4;
    const char16_t* titles[] = {u"Subject", u"Due", u"Priority"};
    int widths[] = {width * 38 / 100, width * 38 / 100, width * 24 / 100};
    for (int column = 0; column < 3; ++column) {
        LVCOLUMNW info{LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM, LVCFMT_LEFT, widths[column],
                       const_cast<WCHAR*>(titles[column]), 0, column, 0, 0};
        ListView_InsertColumn(list, column, &info);
    }
    return list;
}

// Items drawn by the list itself carry their texts.
void FillReport(HWND list)
{
    // Items go in task order, so each row's index equals its task number and row 1 is task 1.
    for (int task = 0; task < kTaskCount; ++task) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = task;
        item.pszText = const_cast<WCHAR*>(TaskText(task, 0));
        item.lParam = task;
        int index = ListView_InsertItem(list, &item);
        for (int column = 1; column < 3; ++column)
            ListView_SetItemText(list, index, column, const_cast<WCHAR*>(TaskText(task, column)));
    }
}

// Owner-drawn items carry only their task's number; the page draws each row.
void FillOwnerDrawn(HWND list)
{
    // Rows are inserted in reverse, so row 0 holds task 11 and row 11 holds task 0. The lParam
    // keeps the task number that DrawTaskRow reads back as itemData.
    for (int task = kTaskCount - 1; task >= 0; --task) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = kTaskCount - 1 - task;
        item.lParam = task;
        ListView_InsertItem(list, &item);
    }
}

// Paints one owner-drawn row: highlight or window background, then each cell's text in the
// header's current display order, then a focus rectangle. Any other control's draw item gets
// FALSE.
LRESULT DrawTaskRow(HWND, WPARAM, LPARAM lParam)
{
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (!draw || draw->CtlType != ODT_LISTVIEW)
        return FALSE;
    HDC hdc = draw->hDC;
    bool selected = (draw->itemState & ODS_SELECTED) != 0;
    FillRect(hdc, &draw->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // The natural order stays as the fallback if the order array cannot be read.
    int order[3] = {0, 1, 2};
    ListView_GetColumnOrderArray(draw->hwndItem, 3, order);
    int left = draw->rcItem.left;
    // Columns are laid out left to right by display order. Each cell is inset 2 pixels on both
    // sides, and x advances by the column's full width.
    for (int column : order) {
        int width = ListView_GetColumnWidth(draw->hwndItem, column);
        RECT cell{left + 2, draw->rcItem.top, left + width - 2, draw->rcItem.bottom};
        DrawTextW(hdc, TaskText(static_cast<int>(draw->itemData), column), -1, &cell,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        left += width;
    }
    if (draw->itemState & ODS_FOCUS)
        DrawFocusRect(hdc, &draw->rcItem);
    return TRUE;
}

// A tap-and-hold on a row opens the task's pop-up menu where the stylus is.
LRESULT OnListNotify(HWND, WPARAM, LPARAM lParam)
{
    // Both list views send their notifications here. Only a right click or tap-and-hold on an
    // actual item (iItem ≥ 0) opens the menu.
    auto* told = reinterpret_cast<NMITEMACTIVATE*>(lParam);
    if (told->hdr.code != NM_RCLICK || told->iItem < 0)
        return 0;
    POINT at = told->ptAction;
    // ptAction is in the list's client coordinates, but TrackPopupMenu needs screen coordinates.
    ClientToScreen(told->hdr.hwndFrom, &at);
    HMENU menu = MakeTaskMenu();
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, at.x, at.y, 0, told->hdr.hwndFrom, nullptr);
    // The menu is built for each use and destroyed once TrackPopupMenu returns.
    DestroyMenu(menu);
    return 0;
}

void BuildListView(PageBuilder& page)
{
    int right = page.Width() - kMargin;
    int y = kMargin;
    // The two lists share what is left after the margins, two label lines and the 6-pixel gap. For
    // example, height 300 with LineHeight 14 gives (300−12−32−6)/2 = 125.
    int listHeight = (page.Height() - 2 * kMargin - 2 * (LineHeight() + 2) - 6) / 2;
    page.Label(u"Report view:", kMargin, y, right);
    y += LineHeight() + 2;
    HWND report = MakeList(page, RECT{kMargin, y, right, y + listHeight}, kReportList, 0);
    FillReport(report);
    ListView_SetItemState(report, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    y += listHeight + 6;
    page.Label(u"Owner-drawn rows:", kMargin, y, right);
    y += LineHeight() + 2;
    HWND owner = MakeList(page, RECT{kMargin, y, right, y + listHeight}, kOwnerList, LVS_OWNERDRAWFIXED);
    FillOwnerDrawn(owner);
    ListView_SetItemState(owner, 0, LVIS_SELECTED, LVIS_SELECTED);
    // One WM_DRAWITEM handler on the page serves every owner-drawn control on it; only the second
    // list is owner-drawn.
    page.OnMessage(WM_DRAWITEM, DrawTaskRow);
    page.OnNotify(kReportList, OnListNotify);
    page.OnNotify(kOwnerList, OnListNotify);
    SetFocus(report);
}

// Formats as month/day/year with no zero padding. For example, 12, 16, 2026 gives "Picked:
// 12/16/2026".
std::u16string DateLine(const char16_t* prefix, const SYSTEMTIME& date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u/%u/%u", date.wMonth, date.wDay, date.wYear);
    return prefix + platform::Utf8ToUtf16(text);
}

void BuildMonthCalendar(PageBuilder& page)
{
    // The calendar is made tiny first, because its minimum size can only be asked for once it
    // exists.
    HWND calendar = page.Make(MONTHCAL_CLASSW, u"", WS_TABSTOP, RECT{0, 0, 10, 10}, kCalendar);
    RECT needed{};
    SendMessageW(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&needed));
    // The width is the calendar's minimum, capped at the page width less both margins and floored
    // at 0. The calendar is then centred. For example, page 240 and minimum 180 give width 180 and
    // left 30.
    int width = std::min<int>(page.Width() - 2 * kMargin, std::max<int>(needed.right, 0));
    int left = (page.Width() - width) / 2;
    MoveWindow(calendar, left, kMargin, width, needed.bottom, TRUE);
    SYSTEMTIME selected{};
    SendMessageW(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&selected));
    page.Label(DateLine(u"Picked: ", selected).c_str(), left, kMargin + needed.bottom + 8, page.Width() - kMargin,
               kCalendarLabel);
    // Only MCN_SELECT, an explicit pick, updates the label. The label shows the start of the
    // selection.
    page.OnNotify(kCalendar, [](HWND window, WPARAM, LPARAM lParam) -> LRESULT {
        auto* change = reinterpret_cast<NMSELCHANGE*>(lParam);
        if (change->nmhdr.code == MCN_SELECT)
            SetDlgItemTextW(window, kCalendarLabel, DateLine(u"Picked: ", change->stSelStart).c_str());
        return 0;
    });
    SetFocus(calendar);
}

void BuildDateTimePicker(PageBuilder& page)
{
    int right = page.Width() - kMargin;
    int field = FieldHeight() + 4;
    int y = kMargin;
    // Each row adds a label and a picker below it and advances the shared y by one line plus 2,
    // then the field height plus 8. Pickers are at most 180 pixels wide.
    auto row = [&](const char16_t* label, DWORD style, int id) {
        page.Label(label, kMargin, y, right);
        y += LineHeight() + 2;
        HWND picker = page.Make(DATETIMEPICK_CLASSW, u"", WS_TABSTOP | style,
                                RECT{kMargin, y, std::min(right, kMargin + 180), y + field}, id);
        y += field + 8;
        return picker;
    };
    HWND shortDate = row(u"Short date:", DTS_SHORTDATEFORMAT, 1001);
    HWND none = row(u"Short date or none:", DTS_SHOWNONE, 1002);
    HWND custom = row(u"Custom format:", 0, 1003);
    row(u"Up-down:", DTS_UPDOWN, 1004);
    row(u"Disabled:", WS_DISABLED, 1005);
    // GDT_NONE clears the show-none check box, so this picker starts with no date.
    SendMessageW(none, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    // The custom row has no format style; its display comes from this format string.
    SendMessageW(custom, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(u"ddd d MMM yyyy"));
    SetFocus(shortDate);
}

}  // namespace

void AddCommonPages(std::vector<PageSpec>& pages)
{
    pages.push_back({u"List view", BuildListView});
    pages.push_back({u"Month calendar", BuildMonthCalendar});
    pages.push_back({u"Date picker", BuildDateTimePicker});
}

}  // namespace gallery
