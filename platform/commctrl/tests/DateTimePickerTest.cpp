// The date-time picker: formats, messages and their results, editing by keys and by the
// stylus with the notifications each change sends, the check box of DTS_SHOWNONE, the
// drop-down calendar, and pixel probes of its looks. The clock stands at 2026-12-16 09:30.
#include "commctrl/tests/DateControlTest.h"

#include "core/Locale.h"
#include "core/WideText.h"

#include <functional>
#include <sstream>

using commctrltest::Date;
using commctrltest::DateText;
using commctrltest::DateNote;
using usertest::Pump;

namespace {

// Highlight compares each probed pixel with this value for exact equality, so only columns painted
// in exactly this colour count as selected.
constexpr DWORD kNavy = 0x000080;
// The looks test expects this value at the drop-down button near the picker's right edge.
constexpr DWORD kFace = 0xC0C0C0;

// DateNote holds no time of day, so a change to hours, minutes or AM/PM shows up as a change whose
// date is unchanged, as in the h:mm tt key cases.
DateNote Changed(int y, int m, int d)
{
    return DateNote{DTN_DATETIMECHANGE, y, m, d, GDT_VALID};
}

// A picker without a date sends GDT_NONE, and every date field of the note stays zero.
DateNote NoDate()
{
    return DateNote{DTN_DATETIMECHANGE, 0, 0, 0, GDT_NONE};
}

// These notifications carry no date, so their date fields and flags stay zero and EXPECT_NOTES
// compares them by code alone.
const DateNote kDropDown{DTN_DROPDOWN};
const DateNote kCloseUp{DTN_CLOSEUP};
const DateNote kSetFocus{NM_SETFOCUS};
const DateNote kKillFocus{NM_KILLFOCUS};

class DateTimePickerTest : public commctrltest::DateControlTest {
protected:
    // Puts back the short date format that TheDefaultFormatIsTheLocalesShortDate changes, so every
    // other test sees the M/d/yyyy texts it expects whatever order the tests run in.
    void TearDown() override
    {
        platform::SetShortDateFormat(u"M/d/yyyy");
        DateControlTest::TearDown();
    }
    // A picker 20 pixels high at 10,40, holding 2003-01-15 12:00:00.
    HWND MakePicker(DWORD style = 0, const WCHAR* format = nullptr, SYSTEMTIME value = Date(2003, 1, 15, 12))
    {
        // The window goes into the fixture member, so Text, Value, Highlight and the other helpers
        // act on the newest picker. Calling MakePicker again replaces the handle and does not
        // destroy the previous window.
        picker = Create(DATETIMEPICK_CLASSW, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, RECT{10, 40, 150, 60});
        // A null format keeps the style's own format: the locale's short date, unless
        // DTS_LONGDATEFORMAT or DTS_TIMEFORMAT is given.
        if (format)
            SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format));
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
        // Pump delivers whatever creating and setting the value raised, and clearing afterwards
        // leaves each test with only the notifications its own steps cause.
        Pump();
        notes.clear();
        return picker;
    }
    std::u16string Text() const
    {
        // WM_GETTEXT is given this 128-character buffer, so a longer text would come back cut
        // short. Every format tested here is far shorter.
        WCHAR text[128] = {};
        SendMessageW(picker, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text));
        return text;
    }
    std::string TextUtf8() const { return platform::Utf16ToUtf8(Text()); }
    LRESULT Value(SYSTEMTIME* value) const
    {
        return SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(value));
    }
    std::string ValueText() const
    {
        // Gives "gone" once the picker has been destroyed, as in the drop-down case that destroys
        // it, "none" for GDT_NONE and "error" for any other result.
        if (!IsWindow(picker))
            return "gone";
        SYSTEMTIME value{};
        LRESULT result = Value(&value);
        return result == GDT_VALID ? DateText(value) : result == GDT_NONE ? "none" : "error";
    }
    // While no calendar is dropped down the message yields a null handle, which the messages test
    // and the tap-on-a-day test check for.
    HWND Calendar() const { return HWND(static_cast<DWORD>(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0))); }
    RECT Client() const
    {
        RECT client{};
        GetClientRect(picker, &client);
        return client;
    }
    // Five pixels in from the right edge at mid height, where the drop-down button lies. For the
    // 140-pixel-wide picker from MakePicker that is x=135, y=10.
    POINT Arrow() const { return POINT{Client().right - 5, Client().bottom / 2}; }
    // The columns painted in the selection colour on the picker's middle row.
    std::pair<int, int> Highlight() const
    {
        // Both columns stay -1 until a selection pixel is found, so {-1, -1} means no field is
        // highlighted. The span runs from the first to the last matching column, so separate runs
        // on the row would merge into one span.
        int first = -1, last = -1;
        for (int x = 0; x < Client().right; ++x)
            if (ClientPixel(picker, POINT{x, Client().bottom / 2}) == kNavy) {
                first = first < 0 ? x : first;
                last = x;
            }
        return {first, last};
    }
    // Runs keys and typed text written as "Up Right 'text' Enter".
    void Input(const std::string& script)
    {
        // Words are split on whitespace, so quoted text cannot hold spaces. A word starting with a
        // quote has its first and last characters stripped: "'31'" types 31 and "'1/5'" types 1/5.
        // Any other word is taken as a key name.
        std::istringstream words(script);
        std::string word;
        while (words >> word) {
            if (word.front() == '\'')
                Type(platform::Utf8ToUtf16(word.substr(1, word.size() - 2)).c_str());
            else
                Key(word.c_str());
        }
    }

    HWND picker;
};

// A null format means the style decides the format, and the trace then reads "(style)".
struct FormatCase {
    const WCHAR* format;
    DWORD style;
    SYSTEMTIME value;
    const char16_t* text;
};

TEST_F(DateTimePickerTest, FormatsShowTheValue)
{
    // 2003-01-15 fell on a Wednesday. The time 8:05:09 shows the zero-padding of minutes and
    // seconds under DTS_TIMEFORMAT.
    const SYSTEMTIME wednesday = Date(2003, 1, 15, 8, 5, 9);
    // As the cases show, one y gives the year's last digit without padding (2016 gives 6), yy
    // gives two digits (09), and yyy shows the full year like yyyy. Quoted text is literal, and a
    // doubled quote inside quotes gives one apostrophe. hh at hour 0 reads 12 AM, and an empty
    // format gives empty text.
    const FormatCase cases[] = {
        {nullptr, DTS_SHORTDATEFORMAT, wednesday, u"1/15/2003"},
        {nullptr, DTS_LONGDATEFORMAT, wednesday, u"Wednesday, January 15, 2003"},
        {nullptr, DTS_TIMEFORMAT, wednesday, u"8:05:09 AM"},
        {u"d", 0, Date(2003, 1, 5), u"5"},
        {u"dd", 0, Date(2003, 1, 5), u"05"},
        {u"ddd", 0, wednesday, u"Wed"},
        {u"dddd", 0, wednesday, u"Wednesday"},
        {u"M", 0, wednesday, u"1"},
        {u"MM", 0, wednesday, u"01"},
        {u"MMM", 0, wednesday, u"Jan"},
        {u"MMMM", 0, wednesday, u"January"},
        {u"y", 0, Date(2016, 1, 1), u"6"},
        {u"yy", 0, Date(2009, 1, 1), u"09"},
        {u"yyy", 0, wednesday, u"2003"},
        {u"yyyy", 0, wednesday, u"2003"},
        {u"ddd yyy/MM/dd", 0, wednesday, u"Wed 2003/01/15"},
        {u"'Due:' d MMM", 0, wednesday, u"Due: 15 Jan"},
        {u"'It''s' dddd", 0, wednesday, u"It's Wednesday"},
        {u"hh:mm tt", 0, Date(2003, 1, 15, 0, 7), u"12:07 AM"},
        {u"H:mm:ss", 0, Date(2003, 1, 15, 23, 7, 30), u"23:07:30"},
        {u"", 0, wednesday, u""},
    };
    // Each case gets a fresh picker and destroys it afterwards. WM_GETTEXTLENGTH must agree with
    // the length of the text that WM_GETTEXT returns.
    for (const FormatCase& each : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(each.format ? each.format : u"(style)"));
        MakePicker(each.style, each.format, each.value);
        EXPECT_EQ(TextUtf8(), platform::Utf16ToUtf8(each.text));
        EXPECT_EQ(SendMessageW(picker, WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(Text().size()));
        DestroyWindow(picker);
    }
}

TEST_F(DateTimePickerTest, TheDefaultFormatIsTheLocalesShortDate)
{
    // The locale format is set before the picker is created, so the picker starts with dd.MM.yyyy.
    // A null DTM_SETFORMATW later returns it to the locale's format after a custom one.
    platform::SetShortDateFormat(u"dd.MM.yyyy");
    MakePicker();
    EXPECT_EQ(TextUtf8(), "15.01.2003");
    SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(u"yyyy"));
    EXPECT_EQ(TextUtf8(), "2003");
    SendMessageW(picker, DTM_SETFORMATW, 0, 0);
    EXPECT_EQ(TextUtf8(), "15.01.2003");
    platform::SetShortDateFormat(u"yyyy-MM-dd");
    // The picker reformats with the new locale format only once WM_SETTINGCHANGE reaches it.
    SendMessageW(picker, WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(TextUtf8(), "2003-01-15");
    // A style bit changed after creation takes effect by the next text read, with only
    // SetWindowLongW sent to the picker.
    SetWindowLongW(picker, GWL_STYLE, GetWindowLongW(picker, GWL_STYLE) | static_cast<LONG>(DTS_LONGDATEFORMAT));
    EXPECT_EQ(TextUtf8(), "Wednesday, January 15, 2003");
}

TEST_F(DateTimePickerTest, ANewPickerHoldsTheDeviceClocksTime)
{
    // No DTM_SETSYSTEMTIME is sent, so the value comes from the fixture's clock at 09:30, with
    // seconds zero.
    picker = Create(DATETIMEPICK_CLASSW, WS_CHILD | WS_VISIBLE, RECT{10, 40, 150, 60});
    EXPECT_EQ(ValueText(), "2026-12-16 09:30:00");
    EXPECT_EQ(TextUtf8(), "12/16/2026");
}

struct MessageCase {
    const char* name;
    DWORD style;
    std::function<LRESULT(HWND)> send;
    LRESULT result;
    const char* valueAfter;
};

TEST_F(DateTimePickerTest, MessagesGiveTheirResultsAndNeverNotify)
{
    // Each sender captures its date by value, so the pointer it passes stays valid when the case
    // runs later from inside the loop.
    auto set = [](DWORD flag, SYSTEMTIME date) {
        return [=](HWND hwnd) { return SendMessageW(hwnd, DTM_SETSYSTEMTIME, flag, reinterpret_cast<LPARAM>(&date)); };
    };
    // Kept static so the capture-less setRange lambda can reach it and the array outlives the
    // cases table.
    static SYSTEMTIME range[2] = {Date(2003, 1, 1), Date(2003, 12, 31, 23, 59, 59)};
    auto setRange = [](HWND hwnd) {
        return SendMessageW(hwnd, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
    };
    // A month of 13 and an hour of 24 must both be refused with FALSE and leave the value as it
    // was.
    SYSTEMTIME badMonth = Date(2003, 1, 15);
    badMonth.wMonth = 13;
    SYSTEMTIME badHour = Date(2003, 1, 15);
    badHour.wHour = 24;
    const MessageCase cases[] = {
        {"DTM_SETSYSTEMTIME GDT_VALID", 0, set(GDT_VALID, Date(2010, 6, 1, 7, 45)), TRUE, "2010-06-01 07:45:00"},
        {"DTM_SETSYSTEMTIME GDT_NONE with DTS_SHOWNONE", DTS_SHOWNONE, set(GDT_NONE, {}), TRUE, "none"},
        {"DTM_SETSYSTEMTIME GDT_NONE without DTS_SHOWNONE", 0, set(GDT_NONE, {}), FALSE, "2003-01-15 12:00:00"},
        {"DTM_SETSYSTEMTIME with month 13", 0, set(GDT_VALID, badMonth), FALSE, "2003-01-15 12:00:00"},
        {"DTM_SETSYSTEMTIME with hour 24", 0, set(GDT_VALID, badHour), FALSE, "2003-01-15 12:00:00"},
        {"DTM_SETSYSTEMTIME without a time",
         0, [](HWND hwnd) { return SendMessageW(hwnd, DTM_SETSYSTEMTIME, GDT_VALID, 0); }, FALSE,
         "2003-01-15 12:00:00"},
        {"DTM_SETSYSTEMTIME with an unknown flag", 0, set(7, Date(2010, 6, 1)), FALSE, "2003-01-15 12:00:00"},
        {"DTM_GETSYSTEMTIME without a buffer",
         0, [](HWND hwnd) { return SendMessageW(hwnd, DTM_GETSYSTEMTIME, 0, 0); }, GDT_ERROR, "2003-01-15 12:00:00"},
        {"DTM_SETRANGE around the value", 0, setRange, TRUE, "2003-01-15 12:00:00"},
        {"DTM_SETRANGE after the value moves it to the range's start",
         0,
         [](HWND hwnd) {
             // Only GDTR_MIN is set, so the second slot is ignored. The 2003-01-15 value lies
             // before the new minimum and becomes 2004-02-01 06:00:00, time included.
             SYSTEMTIME later[2] = {Date(2004, 2, 1, 6), {}};
             return SendMessageW(hwnd, DTM_SETRANGE, GDTR_MIN, reinterpret_cast<LPARAM>(later));
         },
         TRUE, "2004-02-01 06:00:00"},
        {"DTM_SETRANGE the wrong way round",
         0,
         [](HWND hwnd) {
             // A minimum after the maximum is refused and the old unlimited range stays.
             SYSTEMTIME backwards[2] = {Date(2004, 1, 1), Date(2003, 1, 1)};
             return SendMessageW(hwnd, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(backwards));
         },
         FALSE, "2003-01-15 12:00:00"},
        {"DTM_SETSYSTEMTIME outside the range",
         0,
         [&](HWND hwnd) {
             // The 2003 range is set first, so the 2004-01-01 value falls outside it and
             // DTM_SETSYSTEMTIME refuses it.
             setRange(hwnd);
             SYSTEMTIME outside = Date(2004, 1, 1);
             return SendMessageW(hwnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&outside));
         },
         FALSE, "2003-01-15 12:00:00"},
        {"DTM_GETMONTHCAL while the calendar is closed",
         0, [](HWND hwnd) { return SendMessageW(hwnd, DTM_GETMONTHCAL, 0, 0); }, 0, "2003-01-15 12:00:00"},
        {"DTM_SETFORMATA is not supported",
         0, [](HWND hwnd) { return SendMessageW(hwnd, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("d")); }, 0,
         "2003-01-15 12:00:00"},
        {"DTM_SETMCCOLOR of an unknown part",
         0, [](HWND hwnd) { return SendMessageW(hwnd, DTM_SETMCCOLOR, 6, 0); }, static_cast<LRESULT>(CLR_INVALID),
         "2003-01-15 12:00:00"},
        {"DTM_SETMCCOLOR gives the old colour",
         0, [](HWND hwnd) { return SendMessageW(hwnd, DTM_SETMCCOLOR, MCSC_TITLEBK, RGB(1, 2, 3)); },
         static_cast<LRESULT>(RGB(0, 0, 128)), "2003-01-15 12:00:00"},
    };
    // Each message must return its expected result, and even after Pump no notification may
    // arrive: messages change the value silently, unlike keys and taps.
    for (const MessageCase& each : cases) {
        SCOPED_TRACE(each.name);
        MakePicker(each.style);
        EXPECT_EQ(each.send(picker), each.result);
        Pump();
        EXPECT_EQ(ValueText(), each.valueAfter);
        EXPECT_NOTES(std::vector<DateNote>{});
        DestroyWindow(picker);
    }
}

TEST_F(DateTimePickerTest, RangeIsKeptAndReported)
{
    MakePicker();
    SYSTEMTIME got[2]{};
    // With no limit set, DTM_GETRANGE reports no GDTR_ flags.
    EXPECT_EQ(SendMessageW(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(got)), 0);
    SYSTEMTIME range[2] = {{}, Date(2003, 3, 1)};
    ASSERT_TRUE(SendMessageW(picker, DTM_SETRANGE, GDTR_MAX, reinterpret_cast<LPARAM>(range)));
    // Only GDTR_MAX was given, so only it is reported, and the unused minimum slot holds zero.
    EXPECT_EQ(SendMessageW(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(got)), GDTR_MAX);
    EXPECT_EQ(got[0].wYear, 0);
    EXPECT_EQ(DateText(got[1]), "2003-03-01 00:00:00");
    // Keys stop at the range: the month goes up to March and no further.
    SetFocus(picker);
    notes.clear();
    Input("Up Up Up");
    EXPECT_EQ(ValueText(), "2003-03-01 00:00:00");
    EXPECT_NOTES((std::vector<DateNote>{Changed(2003, 2, 15), Changed(2003, 3, 1)}));
}

struct KeyCase {
    const WCHAR* format;
    SYSTEMTIME start;
    const char* input;
    const char16_t* text;
    std::vector<DateNote> expected;
};

// The month is the first field selected, and Right and Left move between fields, with Left from
// the month wrapping to the year. A field wraps within itself without carrying: Down on January
// gives December of the same year, and Up on day 31 gives day 1 of the same month. A day that no
// longer exists is clamped: Up on January 31 gives February 28, and the next year from 2004-02-29
// gives 2005-02-28.
TEST_F(DateTimePickerTest, KeysEditTheSelectedField)
{
    // End moves the field to its largest value and Home to its smallest; for the year that is
    // 1601. Home on a month that is already January changes nothing and sends nothing.
    const SYSTEMTIME start = Date(2003, 1, 15, 12);
    // In the typing cases, '3' in the month can begin no two-digit month, so the selection moves
    // to the day, where '3' then '1' make 31. The year sends its change only once all four digits
    // are in, or when Left leaves it after one digit. Three digits followed by Left, or the four
    // digits 0999, leave the year unchanged. In the month, '1' first gives January (no change) and
    // '2' then makes 12. In the day, '0' alone sends nothing before '7' makes 7.
    const KeyCase cases[] = {
        {nullptr, start, "Up", u"2/15/2003", {Changed(2003, 2, 15)}},
        {nullptr, start, "Down", u"12/15/2003", {Changed(2003, 12, 15)}},
        {nullptr, start, "Right Up", u"1/16/2003", {Changed(2003, 1, 16)}},
        {nullptr, start, "Right Right Up", u"1/15/2004", {Changed(2004, 1, 15)}},
        {nullptr, start, "Left Down", u"1/15/2002", {Changed(2002, 1, 15)}},
        {nullptr, Date(2003, 1, 31), "Right Up", u"1/1/2003", {Changed(2003, 1, 1)}},
        {nullptr, Date(2004, 2, 29), "Right Right Up", u"2/28/2005", {Changed(2005, 2, 28)}},
        {nullptr, Date(2003, 1, 31), "Up", u"2/28/2003", {Changed(2003, 2, 28)}},
        {nullptr, start, "End", u"12/15/2003", {Changed(2003, 12, 15)}},
        {nullptr, start, "Right End", u"1/31/2003", {Changed(2003, 1, 31)}},
        {nullptr, start, "Right Right Home", u"1/15/1601", {Changed(1601, 1, 15)}},
        {nullptr, start, "Home", u"1/15/2003", {}},
        {nullptr, start, "'3' '31' '2010'", u"3/31/2010",
         {Changed(2003, 3, 15), Changed(2003, 3, 3), Changed(2003, 3, 31), Changed(2010, 3, 31)}},
        {nullptr, start, "'1/5'", u"1/5/2003", {Changed(2003, 1, 5)}},
        {nullptr, start, "'12' '0' '7'", u"12/7/2003", {Changed(2003, 12, 15), Changed(2003, 12, 7)}},
        {nullptr, start, "Right Right '9' Left", u"1/15/2009", {Changed(2009, 1, 15)}},
        {nullptr, start, "Right Right '202' Left", u"1/15/2003", {}},
        {nullptr, start, "Right Right '0999'", u"1/15/2003", {}},
        {u"yy", start, "'07'", u"07", {Changed(2000, 1, 15), Changed(2007, 1, 15)}},
        {u"h:mm tt", Date(2003, 1, 15, 8, 30), "Left 'p'", u"8:30 PM", {Changed(2003, 1, 15)}},
        {u"h:mm tt", Date(2003, 1, 15, 8, 30), "Right '45'", u"8:45 AM", {Changed(2003, 1, 15), Changed(2003, 1, 15)}},
        {u"HH:mm", Date(2003, 1, 15, 23, 30), "Up", u"00:30", {Changed(2003, 1, 15)}},
        {u"'Due' MMMM d", start, "Right Down", u"Due January 14", {Changed(2003, 1, 14)}},
        {u"dddd", start, "Up", u"Thursday", {Changed(2003, 1, 16)}},
        {u"'text only'", start, "Up '5'", u"text only", {}},
    };
    // Focus is given and pumped before notes is cleared, so NM_SETFOCUS never appears among the
    // expected notes.
    for (const KeyCase& each : cases) {
        SCOPED_TRACE(std::string(each.input) + " on " + platform::Utf16ToUtf8(each.format ? each.format : u"M/d/yyyy"));
        MakePicker(0, each.format, each.start);
        SetFocus(picker);
        Pump();
        notes.clear();
        Input(each.input);
        EXPECT_EQ(TextUtf8(), platform::Utf16ToUtf8(each.text));
        EXPECT_NOTES(each.expected);
        DestroyWindow(picker);
    }
}

TEST_F(DateTimePickerTest, TheCheckBoxSaysWhetherThePickerHoldsADate)
{
    // Under yy, '0' then '7' give 2000 and then 2007. Under h:mm tt, Left from the hour wraps to
    // the AM/PM field and 'p' makes it PM, while '45' in the minutes notifies once for each digit.
    MakePicker(DTS_SHOWNONE);
    EXPECT_EQ(ValueText(), "2003-01-15 12:00:00");
    // Six pixels from the left at mid height falls inside the check box. The tap gives the focus
    // first and then clears the date.
    POINT box{6, Client().bottom / 2};
    Tap(picker, box);
    EXPECT_EQ(ValueText(), "none");
    EXPECT_NOTES((std::vector<DateNote>{kSetFocus, NoDate()}));
    notes.clear();
    // Space ticks the box again and brings back the date held before it was cleared, sending the
    // change.
    Key("Space");
    EXPECT_EQ(ValueText(), "2003-01-15 12:00:00");
    EXPECT_NOTES((std::vector<DateNote>{Changed(2003, 1, 15)}));
    notes.clear();
    SYSTEMTIME none{};
    // Clearing by message sends nothing, like every other DTM_ message.
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, reinterpret_cast<LPARAM>(&none));
    EXPECT_NOTES(std::vector<DateNote>{});
    // Editing a field gives the picker its date back.
    Key("Up");
    EXPECT_EQ(ValueText(), "2003-02-15 12:00:00");
    EXPECT_NOTES((std::vector<DateNote>{Changed(2003, 2, 15)}));
    // Without DTS_SHOWNONE, Space does nothing.
    MakePicker();
    SetFocus(picker);
    notes.clear();
    Key("Space");
    EXPECT_NOTES(std::vector<DateNote>{});
}

TEST_F(DateTimePickerTest, ATapSelectsTheFieldUnderTheStylus)
{
    MakePicker();
    SetFocus(picker);
    Pump();
    // Each Right moves the highlight to the next field, and the three spans must lie left to right
    // without overlapping.
    auto month = Highlight();
    ASSERT_GE(month.first, 0) << "the focused picker shows its selected field";
    Key("Right");
    auto day = Highlight();
    Key("Right");
    auto year = Highlight();
    EXPECT_LT(month.second, day.first);
    EXPECT_LT(day.second, year.first);
    // A tap in the middle of the day's span selects the day, so the next Up steps it from 15 to
    // 16.
    Tap(picker, POINT{(day.first + day.second) / 2, Client().bottom / 2});
    EXPECT_EQ(Highlight(), day);
    notes.clear();
    Key("Up");
    EXPECT_NOTES((std::vector<DateNote>{Changed(2003, 1, 16)}));
    // A tap on the separator selects the nearest field.
    Tap(picker, POINT{day.second + 2, Client().bottom / 2});
    EXPECT_EQ(Highlight(), day);
    // Without the focus nothing is highlighted.
    SetFocus(Parent());
    Pump();
    EXPECT_EQ(Highlight().first, -1);
}

// F4 and Alt+Down both send DTN_DROPDOWN and open the calendar. The Down of Alt+Down must not also
// step the selected month.
TEST_F(DateTimePickerTest, KeysDropTheCalendarDown)
{
    for (const char* key : {"F4", "Alt+Down"}) {
        SCOPED_TRACE(key);
        MakePicker();
        SetFocus(picker);
        notes.clear();
        Key(key);
        EXPECT_NOTES((std::vector<DateNote>{kDropDown}));
        EXPECT_TRUE(IsWindow(Calendar()));
        EXPECT_EQ(ValueText(), "2003-01-15 12:00:00") << "Down did not step the month";
        DestroyWindow(picker);
    }
    MakePicker();
    SetFocus(picker);
    notes.clear();
    Key("Alt+Up");
    EXPECT_NOTES((std::vector<DateNote>{})) << "Alt+Up only closes an open calendar";
    EXPECT_EQ(ValueText(), "2003-01-15 12:00:00") << "nor does it step the field";
}

TEST_F(DateTimePickerTest, TheArrowDropsDownACalendarOnTheValue)
{
    MakePicker();
    Tap(picker, Arrow());
    // The tap first gives the picker the focus and then drops the calendar down. The calendar's
    // selection starts on the picker's date.
    EXPECT_NOTES((std::vector<DateNote>{kSetFocus, kDropDown}));
    HWND calendar = Calendar();
    ASSERT_TRUE(IsWindow(calendar));
    EXPECT_TRUE(IsWindowVisible(calendar));
    SYSTEMTIME shown{};
    SendMessageW(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
    EXPECT_EQ(DateText(shown).substr(0, 10), "2003-01-15");
    RECT below{}, popup{};
    GetWindowRect(picker, &below);
    // The calendar sits in a popup window, its parent, placed directly below the picker and
    // aligned with its left edge.
    GetWindowRect(GetParent(calendar), &popup);
    EXPECT_EQ(popup.top, below.bottom);
    EXPECT_EQ(popup.left, below.left);
    // While the calendar is open the picker holds the mouse capture and keeps the keyboard focus,
    // so keys go to it.
    EXPECT_EQ(GetCapture(), picker);
    EXPECT_EQ(GetFocus(), picker);
    // While dropped down, Enter and Escape also get DLGC_WANTMESSAGE, so a dialog hands them to
    // the picker. Tab does not, so it still moves the focus.
    for (WPARAM key : {VK_RETURN, VK_ESCAPE, VK_TAB}) {
        MSG msg{picker, WM_KEYDOWN, key, 0, 0, {}};
        EXPECT_EQ(SendMessageW(picker, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg)),
                  DLGC_WANTARROWS | DLGC_WANTCHARS | (key == VK_TAB ? 0 : DLGC_WANTMESSAGE));
    }
    // A tap on a day takes it, keeps the time of day and closes the calendar.
    notes.clear();
    // DTN_DATETIMECHANGE comes before DTN_CLOSEUP. The 12:00 time of day is kept, the calendar
    // window is destroyed and the capture is released.
    Tap(calendar, Centre(CellOf(calendar, Date(2003, 1, 20))));
    EXPECT_NOTES((std::vector<DateNote>{Changed(2003, 1, 20), kCloseUp}));
    EXPECT_EQ(ValueText(), "2003-01-20 12:00:00");
    EXPECT_FALSE(IsWindow(calendar));
    EXPECT_EQ(Calendar(), HWND());
    EXPECT_EQ(GetCapture(), HWND());
    EXPECT_EQ(TextUtf8(), "1/20/2003");
}

struct DropDownCase {
    const char* name;
    std::function<void(DateTimePickerTest&)> act;
    std::vector<DateNote> expected;
    const char* valueAfter;
};

// Re-exposes the protected helpers so that the case lambdas, which receive a DateTimePickerTest&,
// can call them after a cast.
class DropDownTest : public DateTimePickerTest {
public:
    using DateTimePickerTest::Arrow;
    using DateTimePickerTest::Calendar;
    using DateTimePickerTest::Input;
    using DateTimePickerTest::Parent;
    using DateTimePickerTest::Tap;
    HWND Picker() const { return picker; }
};

TEST_F(DropDownTest, TheCalendarClosesOnAPickEscapeOrATapOutside)
{
    // The static_cast is valid only because every act is called with this fixture, which is a
    // DropDownTest.
    auto test = [](DateTimePickerTest& t) -> DropDownTest& { return static_cast<DropDownTest&>(t); };
    // Right moves the calendar's selection one day (16) and Down one week (23). Enter on the day
    // already held sends only the close-up. The title's next button browses to February without
    // closing. When the focus leaves or the picker is destroyed, DTN_CLOSEUP comes before
    // NM_KILLFOCUS.
    const DropDownCase cases[] = {
        {"Escape", [&](DateTimePickerTest& t) { test(t).Input("Escape"); }, {kCloseUp}, "2003-01-15 12:00:00"},
        {"keys move the calendar's selection and Enter picks",
         [&](DateTimePickerTest& t) { test(t).Input("Right Down Enter"); },
         {Changed(2003, 1, 23), kCloseUp}, "2003-01-23 12:00:00"},
        {"picking the same day changes nothing", [&](DateTimePickerTest& t) { test(t).Input("Enter"); }, {kCloseUp},
         "2003-01-15 12:00:00"},
        {"a tap outside",
         [&](DateTimePickerTest& t) { test(t).Tap(test(t).Picker(), POINT{200, 250}); },
         {kCloseUp}, "2003-01-15 12:00:00"},
        {"a tap on the arrow again",
         [&](DateTimePickerTest& t) { test(t).Tap(test(t).Picker(), test(t).Arrow()); },
         {kCloseUp}, "2003-01-15 12:00:00"},
        {"F4", [&](DateTimePickerTest& t) { test(t).Input("F4"); }, {kCloseUp}, "2003-01-15 12:00:00"},
        {"the calendar's arrow browses without closing",
         [&](DateTimePickerTest& t) {
             HWND calendar = test(t).Calendar();
             test(t).Tap(calendar, Centre(AreaOf(calendar, MCHT_TITLEBTNNEXT)));
             test(t).Tap(calendar, Centre(CellOf(calendar, Date(2003, 2, 3))));
         },
         {Changed(2003, 2, 3), kCloseUp}, "2003-02-03 12:00:00"},
        {"the focus leaving", [&](DateTimePickerTest& t) { SetFocus(test(t).Parent()); }, {kCloseUp, kKillFocus},
         "2003-01-15 12:00:00"},
        {"the picker going", [&](DateTimePickerTest& t) { DestroyWindow(test(t).Picker()); }, {kCloseUp, kKillFocus},
         "gone"},
    };
    for (const DropDownCase& each : cases) {
        SCOPED_TRACE(each.name);
        MakePicker();
        Tap(picker, Arrow());
        HWND calendar = Calendar();
        ASSERT_TRUE(IsWindow(calendar));
        // The recorder is cleared after the calendar opens, so the check below sees only messages
        // caused by the act.
        usertest::MessageRecorder::Instance().Clear();
        notes.clear();
        each.act(*this);
        Pump();
        EXPECT_NOTES(each.expected);
        EXPECT_EQ(ValueText(), each.valueAfter);
        EXPECT_FALSE(IsWindow(calendar));
        // Whatever closed the calendar, the picker must have released the capture it took on
        // opening.
        EXPECT_NE(GetCapture(), picker);
        // Nothing of the closing tap reached the window under it.
        for (const auto& message : usertest::MessageRecorder::Instance().Messages())
            EXPECT_NE(message.message, static_cast<UINT>(WM_LBUTTONDOWN));
        // The "picker going" case has already destroyed it.
        if (IsWindow(picker))
            DestroyWindow(picker);
    }
}

TEST_F(DateTimePickerTest, ACalendarThatWouldLeaveTheScreenOpensAbove)
{
    // The picker's bottom at 300 on the 320-pixel screen leaves no room below for the calendar.
    // DTS_RIGHTALIGN lines the popup's right edge up with the picker's, but never past the
    // 240-pixel screen width.
    picker = Create(DATETIMEPICK_CLASSW, WS_CHILD | WS_VISIBLE | DTS_RIGHTALIGN, RECT{100, 280, 230, 300});
    Tap(picker, Arrow());
    HWND calendar = Calendar();
    ASSERT_TRUE(IsWindow(calendar));
    RECT field{}, popup{};
    GetWindowRect(picker, &field);
    GetWindowRect(GetParent(calendar), &popup);
    EXPECT_EQ(popup.bottom, field.top);
    EXPECT_EQ(popup.right, std::min<LONG>(field.right, 240));
    EXPECT_GE(popup.left, 0);
}

// The parent may set up the calendar on DTN_DROPDOWN and read the value on DTN_CLOSEUP.
TEST_F(DateTimePickerTest, TheParentSeesTheCalendarOnDropDownAndTheNewValueOnCloseUp)
{
    MakePicker();
    HWND during = HWND();
    std::string atCloseUp;
    usertest::MessageRecorder& recorder = usertest::MessageRecorder::Instance();
    // The previous reply is saved and called first, so whatever it already did for each message
    // still happens.
    auto record = recorder.reply;
    recorder.reply = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) -> LRESULT {
        record(hwnd, message, wParam, lParam, handled);
        if (message != WM_NOTIFY)
            return 0;
        UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        if (code == DTN_DROPDOWN) {
            during = Calendar();
            // The calendar already exists when DTN_DROPDOWN arrives, and a colour set on it then
            // must still hold afterwards.
            SendMessageW(during, MCM_SETCOLOR, MCSC_TITLEBK, RGB(0, 128, 0));
        } else if (code == DTN_CLOSEUP) {
            atCloseUp = ValueText();
        }
        return 0;
    };
    // Set before the calendar exists, this colour must be applied to the calendar when it is
    // created.
    SendMessageW(picker, DTM_SETMCCOLOR, MCSC_MONTHBK, RGB(255, 255, 225));
    Tap(picker, Arrow());
    ASSERT_TRUE(IsWindow(during));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(during, MCM_GETCOLOR, MCSC_TITLEBK, 0)), RGB(0, 128, 0));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(during, MCM_GETCOLOR, MCSC_MONTHBK, 0)), RGB(255, 255, 225));
    // Left moves the calendar's selection to the 14th and Enter picks it. By DTN_CLOSEUP the
    // picker already holds the new value.
    Input("Left Enter");
    EXPECT_EQ(atCloseUp, "2003-01-14 12:00:00");
}

TEST_F(DateTimePickerTest, APickerWithoutADateDropsDownOnTodayAndTakesTheDayPicked)
{
    MakePicker(DTS_SHOWNONE);
    // The clock gives the day the calendar opens on. The 12:00 time of day from MakePicker
    // survives the time without a date and is joined to the day picked.
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    Tap(picker, Arrow());
    SYSTEMTIME shown{};
    SendMessageW(Calendar(), MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
    EXPECT_EQ(DateText(shown).substr(0, 10), "2026-12-16");
    notes.clear();
    Input("Enter");
    EXPECT_NOTES((std::vector<DateNote>{Changed(2026, 12, 16), kCloseUp}));
    EXPECT_EQ(ValueText(), "2026-12-16 12:00:00");
}

TEST_F(DateTimePickerTest, TheParentMayDestroyThePickerWhenTheValueChanges)
{
    MakePicker();
    usertest::MessageRecorder& recorder = usertest::MessageRecorder::Instance();
    auto record = recorder.reply;
    // The parent destroys the picker inside its own DTN_DATETIMECHANGE. Afterwards the window must
    // be gone and the capture taken for the calendar released.
    recorder.reply = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) -> LRESULT {
        record(hwnd, message, wParam, lParam, handled);
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == DTN_DATETIMECHANGE)
            DestroyWindow(reinterpret_cast<const NMHDR*>(lParam)->hwndFrom);
        return 0;
    };
    Tap(picker, Arrow());
    Input("Right Enter");
    EXPECT_FALSE(IsWindow(picker));
    EXPECT_EQ(GetCapture(), HWND());
    MakePicker();
    SetFocus(picker);
    // Typing into the month also sends the change, so the picker is destroyed here too.
    Input("'5'");
    EXPECT_FALSE(IsWindow(picker));
}

TEST_F(DateTimePickerTest, UpDownArrowsStepTheSelectedField)
{
    MakePicker(DTS_UPDOWN);
    RECT client = Client();
    // With DTS_UPDOWN the right edge holds up and down buttons. The upper one steps the selected
    // month up, the lower one steps it back, and no calendar or capture results.
    Tap(picker, POINT{client.right - 4, 3});
    EXPECT_NOTES((std::vector<DateNote>{kSetFocus, Changed(2003, 2, 15)}));
    notes.clear();
    Tap(picker, POINT{client.right - 4, client.bottom - 3});
    EXPECT_NOTES((std::vector<DateNote>{Changed(2003, 1, 15)}));
    EXPECT_EQ(Calendar(), HWND());
    EXPECT_EQ(GetCapture(), HWND());
    Input("F4 Alt+Down");
    EXPECT_EQ(Calendar(), HWND()) << "an up-down picker has no calendar";
}

TEST_F(DateTimePickerTest, LooksSelectionGreyTextCheckBoxAndButton)
{
    MakePicker(DTS_SHOWNONE);
    RECT client = Client();
    // The drop-down button has the face colour at the right edge.
    EXPECT_EQ(ClientPixel(picker, POINT{client.right - 3, 3}), kFace);
    // The check box is ticked: dark pixels inside it.
    auto darkest = [&](RECT area) {
        // Starts at 255 and keeps the smallest low byte of any pixel in the area, so a smaller
        // result means a darker pixel was found.
        DWORD result = 255;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                result = std::min(result, ClientPixel(picker, POINT{x, y}) & 0xFF);
        return result;
    };
    int middle = client.bottom / 2;
    // A small area inside the check box: ticked shows a dark mark, and empty stays near white.
    RECT inside{5, middle - 3, 10, middle + 3};
    EXPECT_LT(darkest(inside), 0x40u);
    // Unfocused: black text, no selection.
    RECT text{20, 0, client.right - 16, client.bottom};
    EXPECT_LT(darkest(text), 0x30u);
    EXPECT_EQ(Highlight().first, -1);
    SetFocus(picker);
    Pump();
    // The first field's highlight starts right of the check box.
    EXPECT_GT(Highlight().first, 15) << "right of the check box";
    // Without a date: the box is empty and the text grey.
    Key("Space");
    EXPECT_GT(darkest(inside), 0xF0u);
    DWORD grey = darkest(text);
    EXPECT_GE(grey, 0x70u);
    EXPECT_LE(grey, 0x90u);
    EXPECT_EQ(Highlight().first, -1);
}

}  // namespace
