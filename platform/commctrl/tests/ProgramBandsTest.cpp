// The program's band set as a whole: how it looks on a tall and on a wide screen, the
// commands its parts send, and its arrangement saved and given back as the program does at
// exit and start.
#include "BarLog.h"
#include "ProgramBands.h"

#include "commctrl/CommandBands.h"
#include "commctrl/CommandBar.h"
#include "commctrl/ToolTip.h"
#include "loader/Resources.h"
#include "resources/vkres/ResourceIds.h"
#include "user/Input.h"
#include "user/MenuBar.h"
#include "user/tests/MenuDriver.h"

#include <gtest/gtest.h>

#include <vector>

using bartest::BarLog;
using bartest::Heard;

namespace {

class ProgramBandsTest : public ::testing::Test {
protected:
    // A missing library fails here, with the hint, rather than later as null handles.
    void SetUp() override
    {
        ASSERT_TRUE(bartest::ProgramResources()) << "VKRESDLL.dll not found; VARNOCK_BIN_DIR unset?";
        platform::Input::Reset();
        usertest::Pump();
    }
    // Runs even when a test stops partway: the hook and capture are dropped, the set and the log
    // are cleared, and the screen goes back to 240x320 if a wide test changed it.
    void TearDown() override
    {
        platform::SetModalLoopHook(nullptr);
        ReleaseCapture();
        bartest::DestroyProgramBands(made);
        log.Reset();
        if (platform::Display::Instance().Screen().Width() != 240)
            bartest::ResizeScreen(240, 320);
        platform::Input::Reset();
    }
    // The screen is resized before the parent and bands exist, so they are built at the size in
    // use; the messages from creation are then cleared from the log.
    void Make(bool wide)
    {
        if (wide)
            bartest::ResizeScreen(640, 480);
        log.CreateParent();
        made = bartest::MakeProgramBands(log.parent, wide);
        usertest::Pump();
        log.Clear();
    }
    // Ids are turned into positions through RB_IDTOINDEX, so the helpers keep naming a band by its
    // id even after it moves.
    int Index(UINT id) { return static_cast<int>(SendMessageW(made.bands, RB_IDTOINDEX, id, 0)); }
    RECT BandRect(UINT id)
    {
        RECT rect{};
        SendMessageW(made.bands, RB_GETRECT, static_cast<WPARAM>(Index(id)), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // A point 5 pixels inside the band's left edge at half its height, converted to screen
    // coordinates for injection.
    POINT Gripper(UINT id)
    {
        RECT rect = BandRect(id);
        POINT point{rect.left + 5, (rect.top + rect.bottom) / 2};
        ClientToScreen(made.bands, &point);
        return point;
    }
    HWND Bar(UINT id) { return CommandBands_GetCommandBar(made.bands, static_cast<UINT>(Index(id))); }
    // The toolbar index counts separators: Button(2) is the entry that sends 40019, and Button(8)
    // is the one that sends 40067.
    POINT Button(int index)
    {
        RECT rect{};
        SendMessageW(Bar(1), TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return bartest::CentreOnScreen(Bar(1), rect);
    }
    // Indexed by id, not by position, so the sets taken before and after a restore compare band by
    // band.
    std::vector<RECT> Rects()
    {
        std::vector<RECT> rects;
        for (UINT id = 0; id < 3; ++id)
            rects.push_back(BandRect(id));
        return rects;
    }

    BarLog log;
    bartest::ProgramBands made{};
};

TEST_F(ProgramBandsTest, OnATallScreenTheMenuShowsAndTheOtherBandsWaitAsImages)
{
    Make(false);
    bartest::AddListAndStatusBar(made, log.parent);
    log.Clear();
    bartest::Screenshot("program-240x320");
    bartest::Closeup("program-240x320-bands", RECT{0, 0, 240, 28}, 3);
    EXPECT_EQ(CommandBands_Height(made.bands), 26u);
    EXPECT_EQ(SendMessageW(made.bands, RB_GETROWCOUNT, 0, 0), 1);
    RECT menu = BandRect(0);
    EXPECT_GT(bartest::InkIn(RECT{0, 4, menu.right, 22}), 30) << "the menu's titles";
    EXPECT_EQ(BandRect(1).right - BandRect(1).left, 11 + 16 + 2) << "gripper and image";
    EXPECT_EQ(BandRect(2).right, 240) << "no adornments";
    EXPECT_FALSE(IsWindowVisible(Bar(1))) << "the buttons wait until their band opens";
    EXPECT_TRUE(IsWindowVisible(Bar(0)));

    // A tap on the buttons' gripper opens their band; its buttons then work.
    bartest::Tap(Gripper(1));
    EXPECT_TRUE(IsWindowVisible(Bar(1)));
    bartest::Screenshot("program-240x320-buttons");
    log.Clear();
    bartest::Tap(Button(0));
    // Button(0) is the first entry, with command 40014.
    EXPECT_HEARD(log, {{WM_COMMAND, 40014, BN_CLICKED}});

    // The menu's band, without a gripper, now shows its image; a tap there brings it back.
    EXPECT_FALSE(IsWindowVisible(Bar(0)));
    // The menu's band shrinks to its image's width of 2+16+2.
    EXPECT_EQ(BandRect(0).right, 2 + 16 + 2);
    bartest::Tap(Gripper(0));
    EXPECT_TRUE(IsWindowVisible(Bar(0)));
    EXPECT_FALSE(IsWindowVisible(Bar(1)));
}

TEST_F(ProgramBandsTest, OnAWideScreenEverythingFitsOneRowWithTheCloseButton)
{
    Make(true);
    bartest::AddListAndStatusBar(made, log.parent);
    log.Clear();
    bartest::Screenshot("program-640x480");
    bartest::Closeup("program-640x480-bands", RECT{0, 0, 640, 28}, 2);
    EXPECT_EQ(CommandBands_Height(made.bands), 26u);
    // These are the 200-pixel widths that Band gave to bands 0 and 1.
    EXPECT_EQ(BandRect(0).right, 200);
    EXPECT_EQ(BandRect(1).right - BandRect(1).left, 200);
    EXPECT_LT(BandRect(2).right, 640 - 18) << "the close button's room";
    EXPECT_TRUE(IsWindowVisible(made.combo));
    EXPECT_EQ(bartest::Pixel(629, 13), 0x000000) << "the close button's cross";

    HWND menuBar = GetWindow(Bar(0), GW_CHILD);
    RECT tools{};
    ASSERT_TRUE(platform::MenuBar::ItemRect(menuBar, 3, tools));
    {
        // The driver's step taps the "Options..." item once the menu under the fourth title opens.
        usertest::MenuDriver driver({[] { usertest::InjectTap(usertest::ItemCentre(u"Options...")); }});
        bartest::Tap(bartest::CentreOnScreen(menuBar, tools));
        usertest::Pump();
        EXPECT_FALSE(driver.Overran()) << driver.StepsRun();
    }
    bartest::Tap(Button(2));
    bartest::Tap(POINT{629, 13});
    // The order follows the taps: the menu item's command with code 0, then the button's with
    // BN_CLICKED, then WM_CLOSE from the close adornment.
    EXPECT_HEARD(log, {{WM_COMMAND, 40068, 0}, {WM_COMMAND, 40019, BN_CLICKED}, {WM_CLOSE}});

    // Pressing and holding the sixth button shows its tooltip, whose text is compared with the
    // string loaded from the same resource id.
    bartest::Press(Button(8));
    bartest::HoldHere(Button(8));
    WCHAR expected[50] = {};
    LoadStringW(bartest::ProgramResources(), IDS_TIP_CATEGORY, expected, 50);
    WCHAR shown[50] = {};
    HWND tip = FindWindowW(TOOLTIPS_CLASSW, nullptr);
    GetWindowTextW(tip, shown, 50);
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(std::u16string(shown), std::u16string(expected)) << "the sixth button's tip";
    // The release comes at y 200, below the bands and off the button.
    bartest::Release(POINT{Button(8).x, 200});
}

TEST_F(ProgramBandsTest, TheSavedArrangementComesBack)
{
    Make(false);
    // The tap on band 1's gripper maximizes it, as fMaximized shows below; dragging band 2's
    // gripper down to y 40 moves it to a second row, giving two rows 26+2+26 high.
    bartest::Tap(Gripper(1));
    bartest::Drag(Gripper(2), POINT{Gripper(2).x, 40});
    EXPECT_EQ(SendMessageW(made.bands, RB_GETROWCOUNT, 0, 0), 2);
    EXPECT_EQ(CommandBands_Height(made.bands), 26u + 2u + 26u);
    auto told = log.Of(WM_NOTIFY);
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const Heard& each) { return each.code == RBN_HEIGHTCHANGE; }))
        << "[" << log.Describe() << "]";
    std::vector<RECT> arranged = Rects();

    // Saved as the program saves it at exit...
    COMMANDBANDSRESTOREINFO saved[3];
    // cbSize is set before each call.
    for (UINT id = 0; id < 3; ++id) {
        saved[id].cbSize = sizeof saved[id];
        ASSERT_TRUE(CommandBands_GetRestoreInformation(made.bands, static_cast<UINT>(Index(id)), &saved[id]));
        EXPECT_EQ(saved[id].wID, id);
    }
    EXPECT_TRUE(saved[1].fMaximized);
    EXPECT_TRUE(saved[2].fStyle & RBBS_BREAK);

    // ...and given back at the next start.
    bartest::DestroyProgramBands(made);
    // The fresh set starts on one row, just as it was built.
    made = bartest::MakeProgramBands(log.parent, false);
    EXPECT_EQ(SendMessageW(made.bands, RB_GETROWCOUNT, 0, 0), 1);
    // Each band gets its saved style, which carries RBBS_BREAK, and its saved width, so both rows
    // exist before any band is maximized.
    for (const COMMANDBANDSRESTOREINFO& record : saved) {
        REBARBANDINFOW band{};
        band.cbSize = sizeof band;
        band.fMask = RBBIM_STYLE | RBBIM_SIZE;
        band.fStyle = record.fStyle;
        band.cx = record.cxRestored;
        EXPECT_TRUE(SendMessageW(made.bands, RB_SETBANDINFOW, static_cast<WPARAM>(Index(record.wID)),
                                 reinterpret_cast<LPARAM>(&band)));
    }
    // Maximizing waits until every band has its style and width.
    for (const COMMANDBANDSRESTOREINFO& record : saved)
        if (record.fMaximized)
            SendMessageW(made.bands, RB_MAXIMIZEBAND, static_cast<WPARAM>(Index(record.wID)), TRUE);
    std::vector<RECT> restored = Rects();
    // The bands are compared one by one by id.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(EqualRect(&restored[i], &arranged[i]));
    }
    // 54 is the two-row height, 26+2+26.
    EXPECT_EQ(CommandBands_Height(made.bands), 54u);
}

}  // namespace
