// The month calendar: messages and their results, the notifications a user's taps and keys
// send (and that messages never send), and pixel probes of its looks. The clock stands at
// Wednesday 2026-12-16; December 2026 begins on a Tuesday, so the grid runs from Sunday
// 2026-11-29 to Saturday 2027-01-09.
#include "commctrl/tests/DateControlTest.h"

#include <functional>

using commctrltest::Date;
using commctrltest::DateText;
using commctrltest::DateNote;
using usertest::Pump;

namespace {

// ClientPixel results are compared directly with these three colours, so they must use the same
// channel packing as that helper; Darkest reads three 8-bit channels from the same packing.
constexpr DWORD kNavy = 0x000080;
constexpr DWORD kFace = 0xC0C0C0;
constexpr DWORD kRed = 0xFF0000;

// Change builds an expected MCN_SELCHANGE note and Select an MCN_SELECT note, each carrying a
// date, for comparison by EXPECT_NOTES.
DateNote Change(int y, int m, int d)
{
    return DateNote{MCN_SELCHANGE, y, m, d};
}

DateNote Select(int y, int m, int d)
{
    return DateNote{MCN_SELECT, y, m, d};
}

class MonthCalTest : public commctrltest::DateControlTest {
protected:
    // The calendar is created at 200x200 and then shrunk to what MCM_GETMINREQRECT reports, so
    // every test works at the smallest size. The pump and notes.clear() come after the resize, so
    // notes raised during creation or layout never count against a test's expected list.
    HWND MakeCalendar(DWORD style = 0)
    {
        // Each call overwrites calendar, which every helper below reads, so the case loops destroy
        // the window at the end of each case before the next call.
        calendar = Create(MONTHCAL_CLASSW, WS_CHILD | WS_VISIBLE | style, RECT{0, 0, 200, 200});
        RECT minimum{};
        SendMessageW(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&minimum));
        MoveWindow(calendar, 10, 10, minimum.right, minimum.bottom, TRUE);
        Pump();
        notes.clear();
        return calendar;
    }
    SYSTEMTIME Selection() const
    {
        // The buffer starts zeroed, so if MCM_GETCURSEL fails the returned date is all zero.
        SYSTEMTIME date{};
        SendMessageW(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&date));
        return date;
    }
    // The month shown, as "YYYY-MM".
    std::string Shown() const
    {
        SYSTEMTIME range[2]{};
        // GMR_VISIBLE puts the first day of the first wholly shown month in range[0]. The first
        // seven characters of DateText are "YYYY-MM", for example "2026-12" right after creation.
        SendMessageW(calendar, MCM_GETMONTHRANGE, GMR_VISIBLE, reinterpret_cast<LPARAM>(range));
        return DateText(range[0]).substr(0, 7);
    }
    bool SetSelection(const SYSTEMTIME& date)
    {
        // Nonzero means the selection was set. The message table shows FALSE for February 30, for
        // year 1600, for no date and for a date outside a set range, and in those cases the
        // selection stays where it was.
        return SendMessageW(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date)) != 0;
    }
    void TapDay(const SYSTEMTIME& date) { Tap(calendar, Centre(CellOf(calendar, date))); }
    // The darkest channel in a rectangle: text in black gives 0, in grey 128.
    DWORD Darkest(const RECT& rect) const
    {
        DWORD darkest = 255;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                DWORD pixel = ClientPixel(calendar, POINT{x, y});
                darkest = std::min({darkest, pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF});
            }
        return darkest;
    }

    HWND calendar;
};

// name feeds SCOPED_TRACE. send runs one or more messages on a fresh calendar and returns the last
// result. selectionAfter is checked after a pump, and rows that leave the selection alone expect
// today, 2026-12-16, which a new calendar selects.
struct MessageCase {
    const char* name;
    std::function<LRESULT(HWND)> send;
    LRESULT result;
    SYSTEMTIME selectionAfter;
};

TEST_F(MonthCalTest, MessagesGiveTheirResultsAndNeverNotify)
{
    // These arrays are static so that the capture-less lambdas below can use them. range spans
    // 2026-12-10 to 2027-02-20, which includes today, and backwards swaps its two ends.
    static SYSTEMTIME range[2] = {Date(2026, 12, 10), Date(2027, 2, 20)};
    static SYSTEMTIME backwards[2] = {Date(2027, 2, 20), Date(2026, 12, 10)};
    const MessageCase cases[] = {
        {"MCM_SETCURSEL to a day",
         [](HWND hwnd) {
             SYSTEMTIME date = Date(2003, 1, 15, 8, 30);
             return SendMessageW(hwnd, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date));
         },
         TRUE, Date(2003, 1, 15, 8, 30)},
        {"MCM_SETCURSEL to February 30",
         [](HWND hwnd) {
             // The row starts from a valid date and overwrites the month and day, giving
             // 2003-02-30, a day that does not exist.
             SYSTEMTIME date = Date(2003, 1, 15);
             date.wMonth = 2;
             date.wDay = 30;
             return SendMessageW(hwnd, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date));
         },
         FALSE, Date(2026, 12, 16)},
        {"MCM_SETCURSEL to a year before the calendar's",
         [](HWND hwnd) {
             // Brace order follows SYSTEMTIME: year 1600, month 5, day of week 0, day 5, then a
             // zero time.
             SYSTEMTIME date{1600, 5, 0, 5, 0, 0, 0, 0};
             return SendMessageW(hwnd, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date));
         },
         FALSE, Date(2026, 12, 16)},
        {"MCM_SETCURSEL without a date", [](HWND hwnd) { return SendMessageW(hwnd, MCM_SETCURSEL, 0, 0); }, FALSE,
         Date(2026, 12, 16)},
        {"MCM_GETCURSEL without a buffer", [](HWND hwnd) { return SendMessageW(hwnd, MCM_GETCURSEL, 0, 0); }, FALSE,
         Date(2026, 12, 16)},
        {"MCM_GETMINREQRECT without a buffer", [](HWND hwnd) { return SendMessageW(hwnd, MCM_GETMINREQRECT, 0, 0); },
         FALSE, Date(2026, 12, 16)},
        {"MCM_GETTODAY without a buffer", [](HWND hwnd) { return SendMessageW(hwnd, MCM_GETTODAY, 0, 0); }, FALSE,
         Date(2026, 12, 16)},
        {"MCM_HITTEST without a buffer", [](HWND hwnd) { return SendMessageW(hwnd, MCM_HITTEST, 0, 0); }, -1,
         Date(2026, 12, 16)},
        {"MCM_SETCOLOR of an unknown part",
         [](HWND hwnd) { return SendMessageW(hwnd, MCM_SETCOLOR, 9, RGB(1, 2, 3)); },
         static_cast<LRESULT>(CLR_INVALID), Date(2026, 12, 16)},
        {"MCM_SETCOLOR gives the old colour",
         [](HWND hwnd) { return SendMessageW(hwnd, MCM_SETCOLOR, MCSC_TITLEBK, RGB(0, 0, 128)); },
         static_cast<LRESULT>(RGB(0, 0, 128)), Date(2026, 12, 16)},
        {"MCM_SETRANGE with the limits the wrong way round",
         [](HWND hwnd) {
             // The minimum lies after the maximum, so the message gives FALSE.
             return SendMessageW(hwnd, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(backwards));
         },
         FALSE, Date(2026, 12, 16)},
        {"MCM_SETRANGE without limits", [](HWND hwnd) { return SendMessageW(hwnd, MCM_SETRANGE, GDTR_MIN, 0); }, FALSE,
         Date(2026, 12, 16)},
        {"MCM_SETRANGE keeps a selection inside it",
         [](HWND hwnd) {
             // Today, 2026-12-16, lies between 2026-12-10 and 2027-02-20, so the range is accepted
             // and the selection is untouched.
             return SendMessageW(hwnd, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
         },
         TRUE, Date(2026, 12, 16)},
        {"MCM_SETRANGE moves a selection before it to its start",
         [](HWND hwnd) {
             // 2026-12-01 is selected first so that it lies before the range's start. Setting the
             // range then moves the selection to 2026-12-10, and still nothing is notified.
             SYSTEMTIME early = Date(2026, 12, 1);
             SendMessageW(hwnd, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&early));
             return SendMessageW(hwnd, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
         },
         TRUE, Date(2026, 12, 10)},
        {"MCM_SETCURSEL outside the range",
         [](HWND hwnd) {
             // Once the range is set, 2027-03-01 is after its maximum of 2027-02-20, so the
             // selection stays on today.
             SendMessageW(hwnd, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
             SYSTEMTIME late = Date(2027, 3, 1);
             return SendMessageW(hwnd, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&late));
         },
         FALSE, Date(2026, 12, 16)},
        {"MCM_SETTODAY with an invalid date",
         [](HWND hwnd) {
             // Month 13 makes the date invalid.
             SYSTEMTIME bad{2026, 13, 0, 1, 0, 0, 0, 0};
             return SendMessageW(hwnd, MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(&bad));
         },
         FALSE, Date(2026, 12, 16)},
        {"MCM_SETSELRANGE of a calendar without MCS_MULTISELECT",
         [](HWND hwnd) { return SendMessageW(hwnd, MCM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(range)); }, FALSE,
         Date(2026, 12, 16)},
    };
    // Each case gets its own calendar. The pump lets posted messages arrive, and then the
    // selection and an empty note list are checked. An empty list is expected even in the range
    // case, where the selection does move.
    for (const MessageCase& each : cases) {
        SCOPED_TRACE(each.name);
        MakeCalendar();
        EXPECT_EQ(each.send(calendar), each.result);
        Pump();
        EXPECT_EQ(DateText(Selection()), DateText(each.selectionAfter));
        EXPECT_NOTES(std::vector<DateNote>{});
        DestroyWindow(calendar);
    }
}

TEST_F(MonthCalTest, SettingTheSelectionShowsItsMonth)
{
    MakeCalendar();
    EXPECT_EQ(Shown(), "2026-12");
    // Moving the selection to January 2003 also moves the shown month there.
    ASSERT_TRUE(SetSelection(Date(2003, 1, 15)));
    EXPECT_EQ(Shown(), "2003-01");
    SYSTEMTIME grid[2]{};
    // GMR_DAYSTATE counts the part-shown months too. January 2003 begins on a Wednesday, so the
    // grid starts on Sunday 2002-12-29. Its 42 days (3 + 31 + 8) end on 2003-02-08, which touches
    // three months.
    EXPECT_EQ(SendMessageW(calendar, MCM_GETMONTHRANGE, GMR_DAYSTATE, reinterpret_cast<LPARAM>(grid)), 3);
    EXPECT_EQ(DateText(grid[0]).substr(0, 10), "2002-12-29");
    EXPECT_EQ(DateText(grid[1]).substr(0, 10), "2003-02-08");
}

TEST_F(MonthCalTest, TodayFollowsTheDeviceClockUnlessSet)
{
    MakeCalendar();
    SYSTEMTIME today{};
    ASSERT_TRUE(SendMessageW(calendar, MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(&today)));
    EXPECT_EQ(DateText(today).substr(0, 10), "2026-12-16");
    // No today has been set yet, so MCM_GETTODAY follows the moved clock without any other
    // message.
    clock.Set(2027, 3, 4);
    SendMessageW(calendar, MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(&today));
    EXPECT_EQ(DateText(today).substr(0, 10), "2027-03-04");
    SYSTEMTIME fixed = Date(2025, 7, 1);
    // Once a today has been set, it wins over the clock.
    EXPECT_TRUE(SendMessageW(calendar, MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(&fixed)));
    SendMessageW(calendar, MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(&today));
    EXPECT_EQ(DateText(today).substr(0, 10), "2025-07-01");
    // A null lParam clears the set date, so today follows the clock again and gives 2027-03-04
    // rather than the date of creation.
    SendMessageW(calendar, MCM_SETTODAY, 0, 0);
    SendMessageW(calendar, MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(&today));
    EXPECT_EQ(DateText(today).substr(0, 10), "2027-03-04");
}

// The date pop-up opens the calendar at its smallest size at the stylus, on a screen 240
// pixels wide, inside a window with a one-pixel border.
TEST_F(MonthCalTest, SmallestSizeFitsTheHandheldScreenAndTheFont)
{
    MakeCalendar();
    RECT minimum{};
    ASSERT_TRUE(SendMessageW(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&minimum)));
    EXPECT_EQ(minimum.left, 0);
    EXPECT_EQ(minimum.top, 0);
    // This is the 240-pixel screen width less the one-pixel border on each side.
    EXPECT_LE(minimum.right, 240 - 2);
    EXPECT_LE(minimum.bottom, 320 / 2 + 20);
    // Every day's cell is at least as large as its number in the font.
    HDC hdc = GetDC(calendar);
    // WM_GETFONT's result is narrowed to DWORD and wrapped in this HFONT type, which has a value
    // member (see font.value below). The control's own font is selected so the measurement matches
    // what it draws, and the old object is restored before the DC is released.
    HGDIOBJ old = SelectObject(hdc, HFONT(static_cast<DWORD>(SendMessageW(calendar, WM_GETFONT, 0, 0))));
    SIZE number{};
    GetTextExtentPoint32W(hdc, u"28", 2, &number);
    SelectObject(hdc, old);
    ReleaseDC(calendar, hdc);
    // 28 December lies in the shown month, and its cell must hold the measured two-digit extent in
    // both directions.
    RECT cell = CellOf(calendar, Date(2026, 12, 28));
    EXPECT_GE(cell.right - cell.left, number.cx);
    EXPECT_GE(cell.bottom - cell.top, number.cy);
    LRESULT todayWidth = SendMessageW(calendar, MCM_GETMAXTODAYWIDTH, 0, 0);
    EXPECT_GT(todayWidth, 0);
    EXPECT_LE(todayWidth, minimum.right);
    // Without the today line it is shorter; a larger font makes it larger.
    HWND plain = Create(MONTHCAL_CLASSW, WS_CHILD | MCS_NOTODAY, RECT{0, 0, 10, 10}, 101);
    RECT shorter{};
    SendMessageW(plain, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&shorter));
    EXPECT_LT(shorter.bottom, minimum.bottom);
    EXPECT_EQ(SendMessageW(plain, MCM_GETMAXTODAYWIDTH, 0, 0), 0);
    LOGFONTW large{};
    // Under the GDI convention, a negative height asks for a character height of 20 pixels.
    large.lfHeight = -20;
    HFONT font = CreateFontIndirectW(&large);
    // FALSE means no redraw is requested. WM_GETFONT must then return the same handle.
    SendMessageW(plain, WM_SETFONT, static_cast<WPARAM>(font.value), FALSE);
    EXPECT_EQ(static_cast<DWORD>(SendMessageW(plain, WM_GETFONT, 0, 0)), font.value);
    RECT larger{};
    SendMessageW(plain, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&larger));
    EXPECT_GT(larger.right, shorter.right);
    EXPECT_GT(larger.bottom, shorter.bottom);
    DestroyWindow(plain);
    // The font is deleted only after the window that uses it has been destroyed.
    DeleteObject(font);
}

// prepare runs on the fresh calendar before notes are cleared, so its own messages need not be
// listed. act takes the fixture because it needs the tap helpers. shownAfter is the "YYYY-MM" that
// Shown should give.
struct TapCase {
    const char* name;
    std::function<void(HWND)> prepare;
    std::function<void(MonthCalTest&)> act;
    std::vector<DateNote> expected;
    SYSTEMTIME selectionAfter;
    const char* shownAfter;
};

// The tap lambdas are not members, so the protected helpers are made public here. The act
// functions cast MonthCalTest& down to this class, which matches because the test body runs in a
// MonthCalTapTest.
class MonthCalTapTest : public MonthCalTest {
public:
    using MonthCalTest::AreaOf;
    using MonthCalTest::Centre;
    using MonthCalTest::Drag;
    using MonthCalTest::Tap;
    using MonthCalTest::TapDay;
    HWND Calendar() const { return calendar; }
};

TEST_F(MonthCalTapTest, TapsPickDaysAndTheArrowsBrowse)
{
    auto nothing = [](HWND) {};
    // This returns a function rather than tapping at once, so a row can name its date up front and
    // tap only after MakeCalendar and prepare have run.
    auto tapDay = [](int y, int m, int d) { return [=](MonthCalTest& test) { static_cast<MonthCalTapTest&>(test).TapDay(Date(y, m, d)); }; };
    // hit is an MCHT_ code, and the tap lands at the centre of the area AreaOf reports for it.
    auto tapArea = [](UINT hit) {
        return [=](MonthCalTest& test) {
            auto& t = static_cast<MonthCalTapTest&>(test);
            t.Tap(t.Calendar(), t.Centre(t.AreaOf(t.Calendar(), hit)));
        };
    };
    const TapCase cases[] = {
        {"a tap on a day selects and picks it", nothing, tapDay(2026, 12, 20),
         {Change(2026, 12, 20), Select(2026, 12, 20)}, Date(2026, 12, 20), "2026-12"},
        {"a tap on the selected day picks it", nothing, tapDay(2026, 12, 16), {Select(2026, 12, 16)}, Date(2026, 12, 16),
         "2026-12"},
        {"a tap on a grey day of the next month shows that month", nothing, tapDay(2027, 1, 2),
         {Change(2027, 1, 2), Select(2027, 1, 2)}, Date(2027, 1, 2), "2027-01"},
        {"a tap on a grey day of the month before", nothing, tapDay(2026, 11, 30),
         {Change(2026, 11, 30), Select(2026, 11, 30)}, Date(2026, 11, 30), "2026-11"},
        {"the next arrow shows the next month and keeps the selection", nothing, tapArea(MCHT_TITLEBTNNEXT), {},
         Date(2026, 12, 16), "2027-01"},
        {"the previous arrow", nothing, tapArea(MCHT_TITLEBTNPREV), {}, Date(2026, 12, 16), "2026-11"},
        {"a drag moves the selection and the release picks",
         nothing,
         [](MonthCalTest& test) {
             auto& t = static_cast<MonthCalTapTest&>(test);
             // The stylus is pressed on the 10th and released on the 12th. The expected notes list
             // a change at each of those two cells and one pick, on release.
             t.Drag(t.Calendar(), t.Centre(t.CellOf(t.Calendar(), Date(2026, 12, 10))),
                    t.Centre(t.CellOf(t.Calendar(), Date(2026, 12, 12))));
         },
         {Change(2026, 12, 10), Change(2026, 12, 12), Select(2026, 12, 12)}, Date(2026, 12, 12), "2026-12"},
        {"the today line selects and picks today",
         [](HWND hwnd) {
             // The selection is moved away to January 2003, so the today link must bring both the
             // selection and the shown month back to 2026-12-16.
             SYSTEMTIME date = Date(2003, 1, 15);
             SendMessageW(hwnd, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date));
         },
         tapArea(MCHT_TODAYLINK), {Change(2026, 12, 16), Select(2026, 12, 16)}, Date(2026, 12, 16), "2026-12"},
        {"a day before the range cannot be picked",
         [](HWND hwnd) {
             // Only GDTR_MIN is passed, so range[1] is left empty. The minimum of 2026-12-10 makes
             // the 5th unpickable.
             SYSTEMTIME range[2] = {Date(2026, 12, 10), {}};
             SendMessageW(hwnd, MCM_SETRANGE, GDTR_MIN, reinterpret_cast<LPARAM>(range));
         },
         tapDay(2026, 12, 5), {}, Date(2026, 12, 16), "2026-12"},
        {"the previous arrow cannot leave the range",
         [](HWND hwnd) {
             // The same minimum keeps the previous arrow from showing November, so the shown month
             // stays 2026-12.
             SYSTEMTIME range[2] = {Date(2026, 12, 10), {}};
             SendMessageW(hwnd, MCM_SETRANGE, GDTR_MIN, reinterpret_cast<LPARAM>(range));
         },
         tapArea(MCHT_TITLEBTNPREV), {}, Date(2026, 12, 16), "2026-12"},
    };
    for (const TapCase& each : cases) {
        SCOPED_TRACE(each.name);
        MakeCalendar();
        each.prepare(calendar);
        Pump();
        // Notes are cleared after prepare and the pump, so only the act's notifications are
        // compared.
        notes.clear();
        each.act(*this);
        EXPECT_NOTES(each.expected);
        EXPECT_EQ(DateText(Selection()).substr(0, 10), DateText(each.selectionAfter).substr(0, 10));
        EXPECT_EQ(Shown(), each.shownAfter);
        // After each tap or drag, no window may still hold the capture.
        EXPECT_EQ(GetCapture(), HWND()) << "the calendar let the capture go";
        DestroyWindow(calendar);
    }
}

struct KeyCase {
    const char* key;
    SYSTEMTIME start;
    std::vector<DateNote> expected;
    SYSTEMTIME selectionAfter;
};

TEST_F(MonthCalTest, KeysMoveTheSelectionAndEnterPicks)
{
    // Up and Down move seven days; 30 December to 6 January crosses the year. PageDown and PageUp
    // move a month and cut the day to that month's length: 31 January becomes 28 February 2027,
    // and 31 March becomes 28 February 2026. Home on the first, Left at 1601-01-01, Right at
    // 9999-12-31 and Tab each change nothing and send nothing. Enter only picks.
    const KeyCase cases[] = {
        {"Right", Date(2026, 12, 16), {Change(2026, 12, 17)}, Date(2026, 12, 17)},
        {"Left", Date(2026, 12, 16), {Change(2026, 12, 15)}, Date(2026, 12, 15)},
        {"Up", Date(2026, 12, 16), {Change(2026, 12, 9)}, Date(2026, 12, 9)},
        {"Down", Date(2026, 12, 30), {Change(2027, 1, 6)}, Date(2027, 1, 6)},
        {"PageDown", Date(2026, 12, 16), {Change(2027, 1, 16)}, Date(2027, 1, 16)},
        {"PageDown", Date(2027, 1, 31), {Change(2027, 2, 28)}, Date(2027, 2, 28)},
        {"PageUp", Date(2026, 3, 31), {Change(2026, 2, 28)}, Date(2026, 2, 28)},
        {"Home", Date(2026, 12, 16), {Change(2026, 12, 1)}, Date(2026, 12, 1)},
        {"End", Date(2026, 12, 16), {Change(2026, 12, 31)}, Date(2026, 12, 31)},
        {"Enter", Date(2026, 12, 16), {Select(2026, 12, 16)}, Date(2026, 12, 16)},
        {"Home", Date(2026, 12, 1), {}, Date(2026, 12, 1)},
        {"Left", Date(1601, 1, 1), {}, Date(1601, 1, 1)},
        {"Right", Date(9999, 12, 31), {}, Date(9999, 12, 31)},
        {"Tab", Date(2026, 12, 16), {}, Date(2026, 12, 16)},
    };
    for (const KeyCase& each : cases) {
        // Keys repeat in the table, so the trace names both the key and the starting date.
        SCOPED_TRACE(std::string(each.key) + " from " + DateText(each.start));
        MakeCalendar();
        SetSelection(each.start);
        // The calendar needs the focus for Key's input to reach it. Notes are cleared after this,
        // so SetSelection's effects never count.
        SetFocus(calendar);
        Pump();
        notes.clear();
        Key(each.key);
        EXPECT_NOTES(each.expected);
        EXPECT_EQ(DateText(Selection()).substr(0, 10), DateText(each.selectionAfter).substr(0, 10));
        DestroyWindow(calendar);
    }
}

TEST_F(MonthCalTest, ArrowsAndEnterBelongToTheCalendarInADialog)
{
    MakeCalendar();
    // Fields follow MSG order: window, message, wParam, lParam, time, point.
    MSG enter{calendar, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    MSG tab{calendar, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    // For Enter, the calendar wants both the arrows and this message, so a dialog hands Enter to
    // it. For Tab it wants only the arrows, so the dialog keeps Tab for moving the focus.
    EXPECT_EQ(SendMessageW(calendar, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)),
              DLGC_WANTARROWS | DLGC_WANTMESSAGE);
    EXPECT_EQ(SendMessageW(calendar, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)), DLGC_WANTARROWS);
}

TEST_F(MonthCalTest, ARangeStopsTheKeysAtItsEnds)
{
    MakeCalendar();
    SYSTEMTIME range[2] = {Date(2026, 12, 10), Date(2026, 12, 20)};
    ASSERT_TRUE(SendMessageW(calendar, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
    SYSTEMTIME got[2]{};
    // The result flags both limits as set.
    EXPECT_EQ(SendMessageW(calendar, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(got)), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(DateText(got[1]).substr(0, 10), "2026-12-20");
    SetFocus(calendar);
    // From the 16th, PageDown alone would reach 16 January, past the maximum. Together the two
    // keys give one change, to the maximum, the 20th.
    Key("PageDown");
    Key("Down");
    EXPECT_NOTES((std::vector<DateNote>{Change(2026, 12, 20)}));
    EXPECT_EQ(DateText(Selection()).substr(0, 10), "2026-12-20");
    notes.clear();
    // Home from the 20th would reach 1 December, but it stops at the minimum, the 10th.
    Key("Home");
    EXPECT_NOTES((std::vector<DateNote>{Change(2026, 12, 10)}));
}

TEST_F(MonthCalTest, TheFirstDayOfTheWeekMovesTheColumns)
{
    MakeCalendar();
    // The low word is the first day of the week in the calendar's own numbering, where 6 is Sunday
    // and 0 is Monday. Setting it returns the old value. The high word reads 1 after the change to
    // Monday, where it read 0 before.
    EXPECT_EQ(SendMessageW(calendar, MCM_GETFIRSTDAYOFWEEK, 0, 0), MAKELONG(6, 0));
    EXPECT_EQ(SendMessageW(calendar, MCM_SETFIRSTDAYOFWEEK, 0, 0), MAKELONG(6, 0));
    EXPECT_EQ(SendMessageW(calendar, MCM_GETFIRSTDAYOFWEEK, 0, 0), MAKELONG(0, 1));
    SYSTEMTIME grid[2]{};
    // With Monday first, the December grid starts on Monday 2026-11-30 instead of Sunday the 29th.
    SendMessageW(calendar, MCM_GETMONTHRANGE, GMR_DAYSTATE, reinterpret_cast<LPARAM>(grid));
    EXPECT_EQ(DateText(grid[0]).substr(0, 10), "2026-11-30");
    MCHITTESTINFO info{sizeof info, {}, 0, {}};
    info.pt = Centre(CellOf(calendar, Date(2026, 12, 7)));
    info.pt.y -= 3 * 40;
    // The probe sits just inside the left edge of the day-names area, so it hits the first
    // column's name. SYSTEMTIME numbers days from Sunday as 0, so Monday comes back as 1, unlike
    // the 0 that MCM_SETFIRSTDAYOFWEEK uses for Monday.
    RECT name = AreaOf(calendar, MCHT_CALENDARDAY);
    info.pt = POINT{name.left + 2, (name.top + name.bottom) / 2};
    EXPECT_EQ(static_cast<UINT>(SendMessageW(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info))),
              MCHT_CALENDARDAY);
    EXPECT_EQ(info.st.wDayOfWeek, 1) << "Monday comes first";
}

// The date pop-up ends as soon as a day is picked and destroys the calendar from inside
// MCN_SELECT; the calendar's own handler is still running then.
TEST_F(MonthCalTest, TheParentMayDestroyTheCalendarWhenADayIsPicked)
{
    MakeCalendar();
    usertest::MessageRecorder& recorder = usertest::MessageRecorder::Instance();
    auto record = recorder.reply;
    // The wrapper still calls the earlier reply, so notes keep being recorded. It then destroys
    // the sender from inside MCN_SELECT while the calendar's handler is still running.
    recorder.reply = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) -> LRESULT {
        record(hwnd, message, wParam, lParam, handled);
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == MCN_SELECT)
            DestroyWindow(reinterpret_cast<const NMHDR*>(lParam)->hwndFrom);
        return 0;
    };
    TapDay(Date(2026, 12, 24));
    // The tap must complete with both notes and no capture left behind, even though the window is
    // gone.
    EXPECT_FALSE(IsWindow(calendar));
    EXPECT_NOTES((std::vector<DateNote>{Change(2026, 12, 24), Select(2026, 12, 24)}));
    EXPECT_EQ(GetCapture(), HWND());
    // The replaced reply is still installed, so MCN_SELECT from the Enter key destroys this second
    // calendar too.
    MakeCalendar();
    SetFocus(calendar);
    Key("Enter");
    EXPECT_FALSE(IsWindow(calendar));
}

// A window that holds the capture and passes the stylus on (the picker's drop-down) keeps
// the capture and the focus.
TEST_F(MonthCalTest, APressPassedOnByTheCaptureHolderLeavesCaptureAndFocus)
{
    MakeCalendar();
    // The parent holds focus and capture, and the press is sent straight to the calendar, as a
    // capture holder passing it on would do.
    SetFocus(Parent());
    SetCapture(Parent());
    POINT at = Centre(CellOf(calendar, Date(2026, 12, 22)));
    SendMessageW(calendar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(calendar, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    // The calendar must not take the capture or the focus for itself, yet it still selects and
    // picks the day.
    EXPECT_EQ(GetCapture(), Parent());
    EXPECT_EQ(GetFocus(), Parent());
    EXPECT_NOTES((std::vector<DateNote>{Change(2026, 12, 22), Select(2026, 12, 22)}));
}

TEST_F(MonthCalTest, LooksTitleSelectionTodayAndGreyDays)
{
    MakeCalendar();
    // The selection is moved off today so that the fill on the 9th and the ring on the 16th can be
    // probed apart.
    SetSelection(Date(2026, 12, 9));
    Pump();
    RECT year = AreaOf(calendar, MCHT_TITLEYEAR);
    RECT month = AreaOf(calendar, MCHT_TITLEMONTH);
    RECT previous = AreaOf(calendar, MCHT_TITLEBTNPREV);
    RECT next = AreaOf(calendar, MCHT_TITLEBTNNEXT);
    // The title bar is navy between the buttons and the text; the buttons have a face.
    EXPECT_EQ(ClientPixel(calendar, POINT{(previous.right + month.left) / 2, month.top}), kNavy);
    EXPECT_EQ(ClientPixel(calendar, POINT{previous.left + 3, previous.top + 3}), kFace);
    EXPECT_EQ(ClientPixel(calendar, POINT{next.right - 4, next.top + 3}), kFace);
    EXPECT_GE(year.left, month.right);
    // The selected day is filled with the selection colour, white text on it.
    RECT selected = CellOf(calendar, Date(2026, 12, 9));
    // Corners inset by two and three pixels stay clear of the digits, so they show only the fill.
    EXPECT_EQ(ClientPixel(calendar, POINT{selected.left + 2, selected.top + 2}), kNavy);
    EXPECT_EQ(ClientPixel(calendar, POINT{selected.right - 3, selected.bottom - 3}), kNavy);
    // Today is circled in red: the ring crosses the cell's middle row near its edges.
    RECT today = CellOf(calendar, Date(2026, 12, 16));
    int middle = (today.top + today.bottom) / 2;
    bool red = false;
    // The ring lies near the cell's left edge, so the first three pixels of the middle row are
    // scanned for red.
    for (int x = today.left; x < today.left + 3; ++x)
        red = red || ClientPixel(calendar, POINT{x, middle}) == kRed;
    EXPECT_TRUE(red);
    // Days of the month are black; those of the months around it grey.
    EXPECT_LT(Darkest(CellOf(calendar, Date(2026, 12, 22))), 0x30u);
    DWORD grey = Darkest(CellOf(calendar, Date(2026, 11, 29)));
    EXPECT_GE(grey, 0x70u);
    EXPECT_LE(grey, 0x90u);
    // Browsing away leaves the selected day unmarked in the other month.
    Tap(calendar, Centre(next));
    // After browsing to January, the 9th there has the same day number as the selected 9 December,
    // and its inset corner must be white rather than navy.
    RECT elsewhere = CellOf(calendar, Date(2027, 1, 9));
    EXPECT_EQ(ClientPixel(calendar, POINT{elsewhere.left + 2, elsewhere.top + 2}), 0xFFFFFFu);
}

}  // namespace
