// The date pop-up: where it opens, the date it starts on, the day it hands back, and the
// pop-up without its calendar.
#include "editor/DatePicker.h"

#include "app/tests/UiDriver.h"
#include "commctrl/CommCtrl.h"
#include "commctrl/MonthCal.h"
#include "testing/ClockForTests.h"

#include <gtest/gtest.h>

using uitest::ModalDriver;

namespace {

// Only year, month and day are set; every other field of the SYSTEMTIME stays zero.
SYSTEMTIME Date(int year, int month, int day)
{
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    return date;
}

// Reads the calendar's current selection, which is the day the pop-up shows as chosen.
SYSTEMTIME Selection(HWND calendar)
{
    SYSTEMTIME selected{};
    SendMessageW(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&selected));
    return selected;
}

// The centre of a day's cell, in the calendar's client coordinates, found by hit tests.
POINT DayCell(HWND calendar, int month, int day)
{
    RECT client{};
    GetClientRect(calendar, &client);
    // Scans the client area in 2-pixel steps with hit tests. A cell matches only when both its
    // month and its day match, so a day of a neighbouring month shown in the grid is not taken.
    for (int y = 1; y < client.bottom; y += 2) {
        for (int x = 1; x < client.right; x += 2) {
            MCHITTESTINFO info{sizeof info, {x, y}, 0, {}};
            UINT hit = static_cast<UINT>(SendMessageW(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
            if (hit == MCHT_CALENDARDATE && info.st.wMonth == month && info.st.wDay == day)
                return POINT{x + 3, y + 3};
        }
    }
    // Records a failure without stopping the test; the tap then goes to the calendar's corner.
    ADD_FAILURE() << "no cell for day " << day;
    return POINT{0, 0};
}

HWND CalendarOf(HWND popup)
{
    // The calendar is the pop-up's first child window.
    return GetWindow(popup, GW_CHILD);
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class DatePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears input state left by an earlier test before any window exists.
        platform::Input::Reset();
        // ICC_DATE_CLASSES registers the month calendar class that the pop-up creates.
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&init));
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = HostProc;
        windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        windowClass.lpszClassName = u"PickerHost";
        RegisterClassW(&windowClass);
        // The task list's place on the screen: below the command bar, above the status bar.
        list = CreateWindowExW(0, u"PickerHost", u"", WS_VISIBLE | WS_BORDER, 0, 26, 240, 274, HWND(), HMENU(),
                               HINSTANCE(), nullptr);
        uitest::Pump();
    }
    void TearDown() override
    {
        DestroyWindow(list);
        uitest::Pump();
        platform::Input::Reset();
    }

    // The calendar's minimum size plus the pop-up's border: the pop-up's size.
    SIZE PopupSize()
    {
        // A throwaway calendar gives the minimum size. Adding 2 allows for the pop-up's 1-pixel
        // border on each side.
        HWND calendar = CreateWindowExW(0, MONTHCAL_CLASSW, u"", WS_CHILD, 0, 0, 200, 200, list, HMENU(), HINSTANCE(),
                                        nullptr);
        RECT minimum{};
        SendMessageW(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&minimum));
        DestroyWindow(calendar);
        return SIZE{minimum.right + 2, minimum.bottom + 2};
    }

    // Fixes "today" at 16 December 2026, the day an unset date opens on.
    platform::ClockForTests clock{2026, 12, 16, 9, 30};
    HWND list{};
};

}  // namespace

TEST_F(DatePickerTest, ADueDateOpensOnItsDayAndATapPicksAnother)
{
    SYSTEMTIME shown{};
    RECT popupRect{}, calendarRect{};
    std::u16string caption = u"?";
    // The driver runs this handler once the modal pop-up is up. It records what the pop-up shows
    // and then taps 20 January to close it.
    ModalDriver driver({[&](HWND popup) {
        HWND calendar = CalendarOf(popup);
        ASSERT_TRUE(calendar);
        shown = Selection(calendar);
        caption = uitest::WindowText(popup);
        GetWindowRect(popup, &popupRect);
        GetWindowRect(calendar, &calendarRect);
        uitest::Tap(calendar, DayCell(calendar, 1, 20));
    }});
    DatePicker picker(HINSTANCE(), list);
    // Run returns 1 when a day was picked. The point and the 0 (left-handed) place the pop-up at
    // the stylus.
    EXPECT_EQ(picker.Run(Date(2003, 1, 15), POINT{20, 60}, 0), 1);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(shown.wYear, 2003);
    EXPECT_EQ(shown.wMonth, 1);
    EXPECT_EQ(shown.wDay, 15);
    EXPECT_EQ(caption, u"") << "no title";
    SIZE size = PopupSize();
    EXPECT_EQ(popupRect.right - popupRect.left, size.cx);
    EXPECT_EQ(popupRect.bottom - popupRect.top, size.cy);
    EXPECT_EQ(calendarRect.left, popupRect.left + 1) << "the calendar fills the pop-up inside its border";
    EXPECT_EQ(calendarRect.bottom, popupRect.bottom - 1);
    EXPECT_EQ(picker.Result().wYear, 2003);
    EXPECT_EQ(picker.Result().wMonth, 1);
    EXPECT_EQ(picker.Result().wDay, 20);
}

// An unset date, given here as 4501-01-01, opens on today.
TEST_F(DatePickerTest, AnUnsetDateLeavesTheCalendarOnTodayAndEnterPicksIt)
{
    SYSTEMTIME shown{};
    ModalDriver driver({[&](HWND popup) {
        shown = Selection(CalendarOf(popup));
        uitest::Key("Escape");  // the pop-up has no buttons: Escape does not close it
    },
                        [&](HWND popup) {
                            EXPECT_TRUE(IsWindowVisible(popup));
                            uitest::Key("Right");
                            uitest::Key("Enter");
                        }});
    DatePicker picker(HINSTANCE(), list);
    EXPECT_EQ(picker.Run(Date(4501, 1, 1), POINT{20, 60}, 0), 1);
    EXPECT_EQ(shown.wYear, 2026);
    EXPECT_EQ(shown.wMonth, 12);
    EXPECT_EQ(shown.wDay, 16);
    EXPECT_EQ(picker.Result().wYear, 2026);
    EXPECT_EQ(picker.Result().wMonth, 12);
    EXPECT_EQ(picker.Result().wDay, 17);
}

// One placement to check: the tap point, whether the user is right-handed, and the expected
// top-left corner.
struct PlacementCase {
    const char* name;
    POINT tap;
    int rightHanded;
    // Expected top-left: -1 in a field means "the list's edge less the pop-up's size".
    int x;
    int y;
};

TEST_F(DatePickerTest, OpensAtTheStylusAndIsPushedBackInsideTheListAtRightAndBottom)
{
    SIZE size = PopupSize();
    const PlacementCase cases[] = {
        {"at the point", {10, 60}, 0, 10, 60},
        {"left of the point for the right-handed", {230, 60}, 1, 230 - size.cx, 60},
        {"right-handed near the left edge opens at 0", {50, 60}, 1, 0, 60},
        {"pushed back at the right", {200, 60}, 0, -1, 60},
        {"pushed back at the bottom", {10, 290}, 0, 10, -1},
        {"not pushed back at the top", {10, 5}, 0, 10, 5},
    };
    for (const PlacementCase& each : cases) {
        SCOPED_TRACE(each.name);
        RECT placed{};
        ModalDriver driver({[&](HWND popup) {
            GetWindowRect(popup, &placed);
            uitest::Key("Enter");
        }});
        DatePicker picker(HINSTANCE(), list);
        EXPECT_EQ(picker.Run(Date(2026, 12, 1), each.tap, each.rightHanded), 1);
        EXPECT_EQ(placed.left, each.x < 0 ? 240 - size.cx : each.x);
        EXPECT_EQ(placed.top, each.y < 0 ? 300 - size.cy : each.y);
    }
}

TEST_F(DatePickerTest, WithoutItsCalendarThePopupSaysSoAndClosesWithTheDateUnchanged)
{
    // Unregistering the month calendar class makes the calendar's creation fail.
    ASSERT_TRUE(UnregisterClassW(MONTHCAL_CLASSW, HINSTANCE()));
    std::u16string text, caption = u"?";
    // The handler receives the error message box. Its text is read from the static control with
    // identifier 0xFFFF.
    ModalDriver driver({[&](HWND box) {
        caption = uitest::WindowText(box);
        text = uitest::WindowText(GetDlgItem(box, 0xFFFF));
        uitest::Key("Enter");
    }});
    DatePicker picker(HINSTANCE(), list);
    // Run returns 0 and Result keeps the date it was given.
    EXPECT_EQ(picker.Run(Date(2003, 1, 15), POINT{20, 60}, 0), 0);
    EXPECT_EQ(text, u"NULL == m_hwndMonthCal");
    EXPECT_EQ(caption, u"Error") << "a box without caption is titled as the platform titles it";
    EXPECT_EQ(picker.Result().wDay, 15);
    // Registers the class again so later tests can create calendars.
    platform::RegisterMonthCalClass();
}

TEST_F(DatePickerTest, LooksLikeACalendarAtTheStylusOnBothScreens)
{
    const struct {
        int width, height;
        const char* file;
    } screens[] = {{240, 320, "datepicker-240x320.png"}, {640, 480, "datepicker-640x480.png"}};
    // The list is resized for each screen, keeping 26 pixels above and 20 below. Its pop-up is
    // then placed at the same stylus point, right-handed.
    for (const auto& screen : screens) {
        uitest::ResizeScreen(screen.width, screen.height);
        MoveWindow(list, 0, 26, screen.width, screen.height - 46, TRUE);
        uitest::Pump();
        RECT placed{};
        ModalDriver driver({[&](HWND popup) {
            GetWindowRect(popup, &placed);
            // Lets the pop-up paint before the screenshot and the pixel checks.
            uitest::Pump();
            UpdateWindow(popup);
            uitest::Screenshot(screen.file);
            // The title bar of the calendar is navy, its days on white.
            EXPECT_EQ(uitest::ScreenPixel(placed.left + 26, placed.top + 8), 0x000080u);
            EXPECT_EQ(uitest::ScreenPixel(placed.left, placed.top + 40), 0x000000u) << "the border";
            uitest::Key("Enter");
        }});
        DatePicker picker(HINSTANCE(), list);
        EXPECT_EQ(picker.Run(Date(2026, 12, 24), POINT{200, 90}, 1), 1);
        // Right-handed, the pop-up's right edge is at the stylus x of 200.
        EXPECT_EQ(placed.right, 200);
    }
    // Restores the default screen for the tests that follow.
    uitest::ResizeScreen(240, 320);
    uitest::Pump();
}
