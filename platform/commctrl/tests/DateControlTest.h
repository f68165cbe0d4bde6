// What the month calendar and date-time picker tests share: a parent window that records
// the notifications it receives, a fixed clock, and input injected by stylus and keys.
#pragma once

#include "commctrl/CommCtrl.h"
#include "commctrl/DateTimePick.h"
#include "display/Display.h"
#include "testing/ClockForTests.h"
#include "testing/KeyStroke.h"
#include "testing/MessageRecorder.h"
#include "user/Input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace commctrltest {

// A notification as the parent saw it: its code and, for the calendar's and the picker's
// notifications, the date it carried (and the picker's GDT_ flag).
struct DateNote {
    UINT code;
    int year = 0;
    int month = 0;
    int day = 0;
    DWORD flags = 0;

    bool operator==(const DateNote& other) const
    {
        return code == other.code && year == other.year && month == other.month && day == other.day &&
               flags == other.flags;
    }
};

std::string Describe(const std::vector<DateNote>& notes);
void PrintTo(const DateNote& note, std::ostream* out);

SYSTEMTIME Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
std::string DateText(const SYSTEMTIME& date);

class DateControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The parent is a top-level window filling the 240x320 screen.
    HWND Parent() const { return parent_; }
    HWND Create(const WCHAR* className, DWORD style, RECT rect, int id = 100);

    // Input by screen points, keys by their script names ("PageUp", "Shift+Tab"), text.
    void Tap(HWND hwnd, POINT client);
    void Drag(HWND hwnd, POINT from, POINT to);
    void Key(const char* name);
    void Type(const char16_t* text);

    static DWORD ScreenPixel(int x, int y);
    static DWORD ClientPixel(HWND hwnd, POINT client);

    // The calendar's parts, found through MCM_HITTEST: the centre and bounds of a day's
    // cell or of a hit-test area.
    static RECT CellOf(HWND calendar, const SYSTEMTIME& date);
    static RECT AreaOf(HWND calendar, UINT hit);
    static POINT Centre(const RECT& rect);

    std::vector<DateNote> notes;
    platform::ClockForTests clock{2026, 12, 16, 9, 30};

private:
    void Inject(const std::vector<platform::InputEvent>& events);
    HWND parent_;
};

}  // namespace commctrltest

#define EXPECT_NOTES(expected) \
    EXPECT_EQ(notes, (expected)) << "expected:\n" << commctrltest::Describe(expected) << "got:\n" << commctrltest::Describe(notes)
