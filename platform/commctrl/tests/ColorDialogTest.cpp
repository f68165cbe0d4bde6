// The colour dialog: its results by stylus and keys, the custom colours the caller keeps,
// opening the red, green and blue parts, the hook, bad input, the headless rule and its
// looks at both screen sizes.
#include "NotifyLog.h"

#include "commctrl/ColorDialog.h"
#include "testing/KeyStroke.h"
#include "testing/PngFile.h"
#include "user/Input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Step = std::function<void(HWND dialog)>;

// Text entries start with "type " and inject everything after those 5 characters as one text
// event, so "type 12" types "12". Any other name is parsed as a key stroke and sent as the events
// that stroke expands to. The ASSERT only leaves this function on a bad name, and the test goes on
// with nothing sent.
void Key(const std::string& name)
{
    if (name.rfind("type ", 0) == 0) {
        platform::InputEvent text;
        text.type = platform::InputEvent::Type::Text;
        // Each char is widened to one char16_t, so only single-byte text comes through as typed.
        text.text = std::u16string(name.begin() + 5, name.end());
        platform::Display::Instance().Inject(text);
        return;
    }
    platform::KeyStroke stroke;
    std::string error;
    ASSERT_TRUE(platform::ParseKeyStroke(name, stroke, error)) << error;
    for (const platform::InputEvent& event : platform::KeyStrokeEvents(stroke))
        platform::Display::Instance().Inject(event);
}

// Down and up go in at the same point with no pump between them. The dialog's own modal loop
// delivers both, which is why steps can run inside the loop's idle hook.
void TapAt(POINT at)
{
    platform::InputEvent event;
    event.x = at.x;
    event.y = at.y;
    event.type = platform::InputEvent::Type::StylusDown;
    platform::Display::Instance().Inject(event);
    event.type = platform::InputEvent::Type::StylusUp;
    platform::Display::Instance().Inject(event);
}

// The middle of a cell of a grid of 8 columns, on the screen.
POINT CellMiddle(HWND dialog, int grid, int index, int rows)
{
    RECT rect{};
    GetWindowRect(GetDlgItem(dialog, grid), &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // Index 10 in a grid 200 pixels wide is column 2, row 1. Its x is left + 200*2/8 + 200/16 =
    // left + 62.
    int column = index % 8;
    int row = index / 8;
    return POINT{rect.left + width * column / 8 + width / 16, rect.top + height * row / rows + height / (2 * rows)};
}

POINT Middle(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

Step Press(const std::string& key)
{
    return [key](HWND) { Key(key); };
}

Step TapCell(int grid, int index)
{
    // The basic grid holds 8 x 6 = 48 cells and any other grid 8 x 2 = 16, so the row count is
    // chosen from the grid's id.
    return [=](HWND dialog) { TapAt(CellMiddle(dialog, grid, index, grid == COLOR_BOX1 ? 6 : 2)); };
}

Step TapControl(int id)
{
    return [id](HWND dialog) { TapAt(Middle(GetDlgItem(dialog, id))); };
}

class ColorDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Input is reset and the queue emptied before the owner is made, so nothing left by an
        // earlier test reaches the new dialog.
        platform::Input::Reset();
        usertest::Pump();
        owner = usertest::MessageRecorder::Instance().Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 240, 320});
        usertest::Pump();
        // The custom colours start white. Tests that need others overwrite them, and the dialog
        // writes back into this same array through lpCustColors.
        for (COLORREF& each : custom)
            each = RGB(255, 255, 255);
        choose = CHOOSECOLORW{};
        choose.lStructSize = sizeof(CHOOSECOLORW);
        choose.hwndOwner = owner;
        choose.rgbResult = RGB(255, 0, 0);
        choose.lpCustColors = custom;
        choose.Flags = CC_RGBINIT | CC_ANYCOLOR;
    }
    void TearDown() override
    {
        platform::SetModalLoopHook(nullptr);
        usertest::MessageRecorder::Instance().Reset();
        platform::Input::Reset();
    }

    // One step each time the dialog's loop is idle; a dialog still open well after the
    // last step is cancelled.
    BOOL Run(const std::vector<Step>& steps, const Step& atEnd = nullptr)
    {
        size_t round = 0;
        platform::SetModalLoopHook([&](HWND dialog) {
            if (round < steps.size())
                steps[round](dialog);
            else if (round == steps.size() && atEnd)
                atEnd(dialog);
            else if (round > steps.size() + 20)
                EndDialog(dialog, -5);
            // Posting WM_NULL gives the loop a message to handle, so it goes idle again and calls
            // the hook next round. Without it the loop could wait for input that never comes, and
            // the cancel after 20 rounds would never fire.
            if (IsWindow(dialog))
                PostMessageW(dialog, WM_NULL, 0, 0);
            ++round;
        });
        BOOL result = ChooseColorW(&choose);
        platform::SetModalLoopHook(nullptr);
        return result;
    }

    HWND owner;
    COLORREF custom[16];
    CHOOSECOLORW choose;
};

struct ResultCase {
    const char* name;
    DWORD flags;
    std::vector<Step> steps;
    BOOL result;
    COLORREF color;
};

TEST_F(ColorDialogTest, TheChosenColour)
{
    const ResultCase cases[] = {
        {"OK keeps the starting colour", CC_RGBINIT, {Press("Enter")}, TRUE, RGB(255, 0, 0)},
        {"without CC_RGBINIT it starts from black", 0, {Press("Enter")}, TRUE, RGB(0, 0, 0)},
        {"Cancel leaves rgbResult alone", CC_RGBINIT, {TapCell(COLOR_BOX1, 0), Press("Escape")}, FALSE,
         RGB(255, 0, 0)},
        {"a tap on a basic colour", CC_RGBINIT, {TapCell(COLOR_BOX1, 28), TapControl(IDOK)}, TRUE, RGB(0, 0, 255)},
        {"arrows move through the basic colours", CC_RGBINIT, {Press("Right"), Press("Down"), Press("Enter")}, TRUE,
         RGB(255, 128, 64)},
        {"the parts typed in", CC_RGBINIT | CC_ANYCOLOR,
         {Press("Tab"), Press("Tab"), Press("type 12"), Press("Tab"), Press("type 34"), Press("Tab"), Press("type 56"),
          Press("Enter")},
         TRUE, RGB(12, 34, 56)},
        {"a part above 255 is 255", CC_RGBINIT | CC_FULLOPEN,
         {Press("Tab"), Press("Tab"), Press("Tab"), Press("type 999"), Press("Enter")}, TRUE, RGB(255, 255, 0)},
        {"an emptied part is 0", CC_RGBINIT | CC_FULLOPEN, {Press("Tab"), Press("Tab"), Press("Back"), Press("Enter")},
         TRUE, RGB(0, 0, 0)},
        {"Define Custom Colors opens the parts", CC_RGBINIT,
         {TapControl(COLOR_MIX), Press("type 7"), Press("Enter")}, TRUE, RGB(7, 0, 0)},
    };
    // Each case rewrites Flags and rgbResult because the previous case's dialog may have changed
    // rgbResult. custom keeps whatever the earlier cases put there.
    for (const ResultCase& each : cases) {
        SCOPED_TRACE(each.name);
        choose.Flags = each.flags;
        choose.rgbResult = RGB(255, 0, 0);
        EXPECT_EQ(Run(each.steps), each.result);
        EXPECT_EQ(choose.rgbResult, each.color);
        // The extended error is 0 for a cancel as well as for OK, so FALSE with 0 means the user
        // cancelled, not that the call failed.
        EXPECT_EQ(CommDlgExtendedError(), 0u);
    }
}

TEST_F(ColorDialogTest, CustomColoursAreTheCallersAndAddFillsThemInTurn)
{
    for (COLORREF& each : custom)
        each = RGB(9, 9, 9);
    custom[3] = RGB(1, 2, 3);
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    choose.rgbResult = RGB(1, 2, 3);
    // -2 marks "never read", so a step that did not run cannot pass for a real cell index.
    int initialCell = -2;
    EXPECT_EQ(Run({[&](HWND dialog) {
                       // The query goes in on the first idle round, before any tap, so it reports
                       // the custom cell picked when the dialog opened. The starting colour RGB(1,
                       // 2, 3) sits only in cell 3.
                       initialCell = static_cast<int>(SendDlgItemMessageW(dialog, COLOR_CUSTOM1, WM_USER + 5, 0, 0));
                   },
                   TapCell(COLOR_BOX1, 47), TapControl(COLOR_ADD), TapControl(COLOR_ADD), TapCell(COLOR_CUSTOM1, 9),
                   TapCell(COLOR_BOX1, 0), TapControl(COLOR_ADD), TapCell(COLOR_CUSTOM1, 4), Press("Escape")}),
              FALSE);
    EXPECT_EQ(initialCell, 3) << "the starting colour is chosen among the custom colours";
    // Tapping basic cell 47 chooses white, and the two Adds write it into custom cells 3 and 4.
    // Tapping custom cell 9 makes it the next Add's target, and basic cell 0 then fills it.
    EXPECT_EQ(custom[3], RGB(255, 255, 255)) << "Add puts the colour into the chosen custom cell";
    EXPECT_EQ(custom[4], RGB(255, 255, 255)) << "and the next Add into the one after it";
    EXPECT_EQ(custom[9], RGB(255, 128, 128)) << "a custom cell tapped is the next one filled";
    EXPECT_EQ(custom[0], RGB(9, 9, 9)) << "the others stay";
    // The custom colours changed above stay changed even though the dialog was cancelled; only
    // rgbResult is left alone.
    EXPECT_EQ(choose.rgbResult, RGB(1, 2, 3)) << "cancelled";

    choose.Flags = CC_RGBINIT;
    // The array changed by the first dialog is passed again, so this run reads cell 9's new colour
    // from the caller's memory.
    EXPECT_EQ(Run({TapCell(COLOR_CUSTOM1, 9), Press("Enter")}), TRUE);
    EXPECT_EQ(choose.rgbResult, RGB(255, 128, 128)) << "the caller's custom colours come back in";
}

TEST_F(ColorDialogTest, WhatShowsBeforeTheDialogIsOpened)
{
    struct OpenCase {
        DWORD flags;
        bool partsShown;
        bool defineEnabled;
    };
    const OpenCase cases[] = {
        {CC_RGBINIT, false, true},
        {CC_RGBINIT | CC_PREVENTFULLOPEN, false, false},
        {CC_RGBINIT | CC_FULLOPEN, true, false},
        {CC_ANYCOLOR, true, false},
    };
    for (const OpenCase& each : cases) {
        SCOPED_TRACE(each.flags);
        choose.Flags = each.flags;
        bool partsShown = false;
        bool defineEnabled = false;
        RECT window{};
        // With no steps, atEnd runs on the very first idle round, so visibility and size are read
        // before any input.
        Run({}, [&](HWND dialog) {
            partsShown = IsWindowVisible(GetDlgItem(dialog, COLOR_RED)) && IsWindowVisible(GetDlgItem(dialog, COLOR_ADD));
            defineEnabled = IsWindowVisible(GetDlgItem(dialog, COLOR_MIX)) && IsWindowEnabled(GetDlgItem(dialog, COLOR_MIX));
            GetWindowRect(dialog, &window);
            EndDialog(dialog, FALSE);
        });
        EXPECT_EQ(partsShown, each.partsShown);
        EXPECT_EQ(defineEnabled, each.defineEnabled);
        // The owner made in SetUp is 240 x 320, so the dialog must fit inside that and take its
        // full width.
        EXPECT_GE(window.top, 0);
        EXPECT_LE(window.bottom, 320) << "fits the handheld's screen";
        EXPECT_EQ(window.right - window.left, 240);
    }
}

UINT_PTR gHookInit = 0;
int gHookCommands = 0;

// Keeps its own data in the dialog's DWL_USER, as a hook may in any dialog.
UINT_PTR Hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam of WM_INITDIALOG is kept so the test can compare it with the structure's address.
    if (message == WM_INITDIALOG) {
        gHookInit = static_cast<UINT_PTR>(lParam);
        SetWindowLongPtrW(dialog, DWL_USER, 0x5A5A5A5A);
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
        return ++gHookCommands == 1 ? 1 : 0;
    return 0;
}

TEST_F(ColorDialogTest, TheHookSeesTheDialogFirst)
{
    choose.Flags = CC_RGBINIT | CC_ENABLEHOOK;
    choose.lpfnHook = Hook;
    gHookInit = 0;
    gHookCommands = 0;
    EXPECT_EQ(Run({Press("Enter"), Press("Enter")}), TRUE);
    EXPECT_EQ(gHookInit, reinterpret_cast<UINT_PTR>(&choose)) << "WM_INITDIALOG brings the structure";
    EXPECT_EQ(gHookCommands, 2) << "the first OK was kept from the dialog by the hook";
    // The hook overwrote DWL_USER during WM_INITDIALOG. A correct rgbResult after that shows the
    // dialog does not read its state from there.
    EXPECT_EQ(choose.rgbResult, RGB(255, 0, 0)) << "the dialog's state is its own, not in DWL_USER";
}

TEST_F(ColorDialogTest, BadInputIsRefusedWithItsError)
{
    struct BadCase {
        const char* name;
        std::function<void(CHOOSECOLORW&)> spoil;
        DWORD error;
    };
    const BadCase cases[] = {
        {"wrong size", [](CHOOSECOLORW& c) { c.lStructSize = 36; }, CDERR_STRUCTSIZE},
        {"no custom colours", [](CHOOSECOLORW& c) { c.lpCustColors = nullptr; }, CDERR_INITIALIZATION},
        {"a hook flag without a hook", [](CHOOSECOLORW& c) { c.Flags |= CC_ENABLEHOOK; }, CDERR_NOHOOK},
        {"a template", [](CHOOSECOLORW& c) { c.Flags |= CC_ENABLETEMPLATE; }, CDERR_NOTEMPLATE},
    };
    for (const BadCase& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case spoils a copy, so later cases start from the sound structure set up in SetUp.
        CHOOSECOLORW bad = choose;
        each.spoil(bad);
        EXPECT_FALSE(ChooseColorW(&bad));
        EXPECT_EQ(CommDlgExtendedError(), each.error);
        // A refused call leaves rgbResult at the RGB(255, 0, 0) that SetUp stored.
        EXPECT_EQ(bad.rgbResult, RGB(255, 0, 0));
    }
    EXPECT_FALSE(ChooseColorW(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

TEST_F(ColorDialogTest, HeadlessWithNothingDrivingItTheDialogIsAnsweredWithOk)
{
    // No modal loop hook is set here. In that state ChooseColorW answers the dialog at once and
    // reports this on stderr, which the capture compares word for word.
    choose.rgbResult = RGB(0, 128, 0);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(ChooseColorW(&choose));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Color: dialog answered 1\n");
    EXPECT_EQ(choose.rgbResult, RGB(0, 128, 0));
}

DWORD Screen(COLORREF color)
{
    // Converts a COLORREF into the pixel form the screen reads return, so the two can be compared
    // with EXPECT_EQ.
    return platform::PixelFromColor(color);
}

TEST_F(ColorDialogTest, Looks)
{
    custom[1] = RGB(0, 0, 128);
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    choose.rgbResult = RGB(0, 128, 128);
    auto shoot = [](const char* name) {
        // Screenshots are written only when VARNOCK_TEST_DIR is set; otherwise shoot does nothing
        // and the test still checks pixels.
        if (const char* dir = std::getenv("VARNOCK_TEST_DIR")) {
            std::string error;
            EXPECT_TRUE(platform::WritePng(platform::Display::Instance().Screen(), std::string(dir) + "/" + name, error))
                << error;
        }
    };
    DWORD cell = 0;
    DWORD customCell = 0;
    DWORD preview = 0;
    DWORD frame = 0;
    // The first step only pumps, so the dialog's pending painting is done before atEnd reads
    // pixels. atEnd also calls UpdateWindow to flush anything still invalid.
    Run({[](HWND) { usertest::Pump(); }}, [&](HWND dialog) {
        UpdateWindow(dialog);
        POINT middle = CellMiddle(dialog, COLOR_BOX1, 47, 6);
        cell = commctrltest::ScreenPixel(middle.x, middle.y);
        middle = CellMiddle(dialog, COLOR_CUSTOM1, 1, 2);
        customCell = commctrltest::ScreenPixel(middle.x, middle.y);
        middle = Middle(GetDlgItem(dialog, COLOR_CURRENT));
        preview = commctrltest::ScreenPixel(middle.x, middle.y);
        RECT grid{};
        GetWindowRect(GetDlgItem(dialog, COLOR_BOX1), &grid);
        int width = grid.right - grid.left;
        int height = grid.bottom - grid.top;
        // The probe is 3/8 across the grid, on the left edge of column 3, and 4 pixels below the
        // top of row 2. That is where the frame of the chosen cell is drawn.
        frame = commctrltest::ScreenPixel(grid.left + width * 3 / 8, grid.top + height * 2 / 6 + 4) ;
        shoot("colordialog-240x320.png");
        EndDialog(dialog, FALSE);
    });
    EXPECT_EQ(cell, Screen(RGB(255, 255, 255))) << "the last basic colour";
    EXPECT_EQ(customCell, Screen(RGB(0, 0, 128))) << "the caller's custom colour";
    EXPECT_EQ(preview, Screen(RGB(0, 128, 128))) << "the current colour";
    EXPECT_EQ(frame, 0u) << "the chosen cell (teal, row 3, column 4) framed in black";

    platform::InputEvent resize;
    resize.type = platform::InputEvent::Type::Resize;
    resize.width = 640;
    resize.height = 480;
    // The screen grows to 640 x 480 for the second dialog and is set back to 240 x 320 before the
    // expectation, so later tests get the handheld size even if this check fails.
    platform::Display::Instance().Inject(resize);
    usertest::Pump();
    choose.Flags = CC_RGBINIT;
    RECT window{};
    Run({[](HWND) { usertest::Pump(); }}, [&](HWND dialog) {
        UpdateWindow(dialog);
        GetWindowRect(dialog, &window);
        shoot("colordialog-640x480.png");
        EndDialog(dialog, FALSE);
    });
    resize.width = 240;
    resize.height = 320;
    platform::Display::Instance().Inject(resize);
    usertest::Pump();
    // A dialog centred on a wider screen has left = (640 - width) / 2; for a 240-wide dialog that
    // is 200.
    EXPECT_EQ(window.left, (640 - (window.right - window.left)) / 2) << "centred on a larger screen";
}

}  // namespace
