/*
 * Fixture for the date and calendar control tests. SetUp registers the date classes and makes a
 * recorder parent whose reply turns each WM_NOTIFY into a DateNote appended to notes. Create makes
 * a child of that parent and clears notes, so only later notifications count. The input helpers
 * build stylus, key and text events, inject them through the display and then pump, so the control
 * has handled them before the test checks. CellOf and AreaOf find calendar regions by probing
 * MCM_HITTEST, and Describe and PrintTo format notes for failure messages.
 */
#include "commctrl/tests/DateControlTest.h"

#include <cstdio>

using platform::InputEvent;
using usertest::MessageRecorder;
using usertest::Pump;

namespace commctrltest {

namespace {

// "?" for any other code, so an unexpected notification still prints.
const char* CodeName(UINT code)
{
    switch (code) {
    case MCN_SELCHANGE:
        return "MCN_SELCHANGE";
    case MCN_SELECT:
        return "MCN_SELECT";
    case DTN_DATETIMECHANGE:
        return "DTN_DATETIMECHANGE";
    case DTN_DROPDOWN:
        return "DTN_DROPDOWN";
    case DTN_CLOSEUP:
        return "DTN_CLOSEUP";
    case NM_SETFOCUS:
        return "NM_SETFOCUS";
    case NM_KILLFOCUS:
        return "NM_KILLFOCUS";
    default:
        return "?";
    }
}

// Reads what a notification carries into a note.
DateNote NoteOf(const NMHDR& header)
{
    // Only the code is always filled. Both MCN_ codes give the start of the selection;
    // DTN_DATETIMECHANGE gives its flags, and a date only when they are GDT_VALID.
    DateNote note{header.code};
    if (header.code == MCN_SELCHANGE || header.code == MCN_SELECT) {
        // Valid because NMSELCHANGE begins with its NMHDR.
        const auto& change = reinterpret_cast<const NMSELCHANGE&>(header);
        note.year = change.stSelStart.wYear;
        note.month = change.stSelStart.wMonth;
        note.day = change.stSelStart.wDay;
    } else if (header.code == DTN_DATETIMECHANGE) {
        const auto& change = reinterpret_cast<const NMDATETIMECHANGE&>(header);
        note.flags = change.dwFlags;
        if (change.dwFlags == GDT_VALID) {
            note.year = change.st.wYear;
            note.month = change.st.wMonth;
            note.day = change.st.wDay;
        }
    }
    return note;
}

}  // namespace

// One indented line per note, so a failing comparison shows the whole sequence.
std::string Describe(const std::vector<DateNote>& notes)
{
    std::string text;
    for (const DateNote& note : notes) {
        // snprintf truncates a line that would exceed 96 bytes rather than writing past it.
        char line[96];
        std::snprintf(line, sizeof line, "  %s %04d-%02d-%02d flags=%u\n", CodeName(note.code), note.year, note.month,
                      note.day, note.flags);
        text += line;
    }
    return text;
}

// gtest finds this by argument-dependent lookup to print a DateNote; it describes a one-element
// list.
void PrintTo(const DateNote& note, std::ostream* out)
{
    *out << Describe({note});
}

// The date comes from a round trip through a day number instead of setting its fields directly.
// The time is set afterwards, and milliseconds stay zero from value-initialisation.
SYSTEMTIME Date(int year, int month, int day, int hour, int minute, int second)
{
    SYSTEMTIME date{};
    platform::DateFromDayNumber(platform::DayNumber(year, month, day), &date);
    date.wHour = static_cast<WORD>(hour);
    date.wMinute = static_cast<WORD>(minute);
    date.wSecond = static_cast<WORD>(second);
    return date;
}

// Fixed-width date and time; weekday and milliseconds are left out.
std::string DateText(const SYSTEMTIME& date)
{
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.wYear, date.wMonth, date.wDay, date.wHour,
                  date.wMinute, date.wSecond);
    return text;
}

void DateControlTest::SetUp()
{
    platform::Input::Reset();
    Pump();
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&init));
    MessageRecorder& recorder = MessageRecorder::Instance();
    // Notes go into this fixture's notes. Every message gets 0, and a WM_NOTIFY with a null lParam
    // is not recorded.
    recorder.reply = [this](HWND, UINT message, WPARAM, LPARAM lParam, bool*) -> LRESULT {
        if (message == WM_NOTIFY && lParam)
            notes.push_back(NoteOf(*reinterpret_cast<const NMHDR*>(lParam)));
        return 0;
    };
    parent_ = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 240, 320});
    Pump();
}

void DateControlTest::TearDown()
{
    ReleaseCapture();
    MessageRecorder::Instance().Reset();
    platform::Input::Reset();
}

// The id travels in the HMENU argument as the child id; notifications sent during creation are
// pumped and then dropped.
HWND DateControlTest::Create(const WCHAR* className, DWORD style, RECT rect, int id)
{
    HWND hwnd = CreateWindowExW(0, className, u"", style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent_, HMENU(static_cast<DWORD>(id)), HINSTANCE(), nullptr);
    Pump();
    notes.clear();
    return hwnd;
}

void DateControlTest::Inject(const std::vector<InputEvent>& events)
{
    for (const InputEvent& event : events)
        platform::Display::Instance().Inject(event);
    Pump();
}

// Down and up land at the same screen point in one injection.
void DateControlTest::Tap(HWND hwnd, POINT client)
{
    ClientToScreen(hwnd, &client);
    InputEvent down;
    down.type = InputEvent::Type::StylusDown;
    down.x = client.x;
    down.y = client.y;
    InputEvent up = down;
    up.type = InputEvent::Type::StylusUp;
    Inject({down, up});
}

// A single move, straight to the end point, between down and up.
void DateControlTest::Drag(HWND hwnd, POINT from, POINT to)
{
    ClientToScreen(hwnd, &from);
    ClientToScreen(hwnd, &to);
    InputEvent down;
    down.type = InputEvent::Type::StylusDown;
    down.x = from.x;
    down.y = from.y;
    InputEvent move = down;
    move.type = InputEvent::Type::StylusMove;
    move.x = to.x;
    move.y = to.y;
    InputEvent up = move;
    up.type = InputEvent::Type::StylusUp;
    Inject({down, move, up});
}

// A name that fails to parse fails the test with the parser's message; ASSERT returns only from
// this helper, so the caller runs on.
void DateControlTest::Key(const char* name)
{
    platform::KeyStroke stroke;
    std::string error;
    ASSERT_TRUE(platform::ParseKeyStroke(name, stroke, error)) << error;
    Inject(platform::KeyStrokeEvents(stroke));
}

void DateControlTest::Type(const char16_t* text)
{
    InputEvent event;
    event.type = InputEvent::Type::Text;
    event.text = text;
    Inject({event});
}

DWORD DateControlTest::ScreenPixel(int x, int y)
{
    return platform::Display::Instance().Screen().Pixel(x, y);
}

// Converts client coordinates to screen, then reads the display's screen.
DWORD DateControlTest::ClientPixel(HWND hwnd, POINT client)
{
    ClientToScreen(hwnd, &client);
    return ScreenPixel(client.x, client.y);
}

namespace {

// The rectangle of the calendar's area whose points pass the test: found on a coarse grid,
// then widened pixel by pixel (every area of the calendar is a rectangle). Empty when none.
template <class Test>
RECT FindArea(HWND calendar, Test passes)
{
    // Probes MCM_HITTEST at one client point and hands its code and date to the test.
    auto hit = [&](int x, int y) {
        MCHITTESTINFO info{sizeof info, {x, y}, 0, {}};
        UINT code = static_cast<UINT>(SendMessageW(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
        return passes(code, info.st);
    };
    RECT client{};
    GetClientRect(calendar, &client);
    // Coarse grid every third pixel from 1, so an area narrower than 3 pixels can fall between
    // samples.
    for (int y = 1; y < client.bottom; y += 3) {
        for (int x = 1; x < client.right; x += 3) {
            if (!hit(x, y))
                continue;
            RECT found{x, y, x + 1, y + 1};
            // Widening follows only the first hit's row and column, which gives the whole area
            // only because each area is a rectangle.
            while (found.left > 0 && hit(found.left - 1, y))
                --found.left;
            while (found.right < client.right && hit(found.right, y))
                ++found.right;
            while (found.top > 0 && hit(x, found.top - 1))
                --found.top;
            while (found.bottom < client.bottom && hit(x, found.bottom))
                ++found.bottom;
            // The first hit in row-major order ends the search.
            return found;
        }
    }
    return RECT{};
}

}  // namespace

RECT DateControlTest::CellOf(HWND calendar, const SYSTEMTIME& date)
{
    // All MCHT_CALENDARDATE bits must be set and year, month and day must match; the time is
    // ignored.
    return FindArea(calendar, [&](UINT hit, const SYSTEMTIME& st) {
        return (hit & MCHT_CALENDARDATE) == MCHT_CALENDARDATE && st.wYear == date.wYear && st.wMonth == date.wMonth &&
               st.wDay == date.wDay;
    });
}

RECT DateControlTest::AreaOf(HWND calendar, UINT wanted)
{
    // Exact equality, so a hit code with extra flag bits does not match.
    return FindArea(calendar, [&](UINT hit, const SYSTEMTIME&) { return hit == wanted; });
}

// Integer halves: {10, 20, 15, 25} gives (12, 22).
POINT DateControlTest::Centre(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace commctrltest
