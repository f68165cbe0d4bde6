// The frame's bands and status bar: the list between them, the status bar shown and hidden,
// the view combo box, the menus of the two screen sizes, and the bands' arrangement kept
// across starts, damaged values left for the built-in arrangement.
#include "frame/tests/FrameTestSupport.h"

#include "commctrl/CommCtrl.h"
#include "commctrl/CommandBands.h"
#include "commctrl/CommandBar.h"
#include "commctrl/StatusBar.h"
#include "display/Display.h"
#include "frame/MainFrame.h"
#include "resources/vkres/ResourceIds.h"
#include "tasklist/TaskListView.h"
#include "testing/ClockForTests.h"
#include "testing/MessageRecorder.h"
#include "testing/PngFile.h"
#include "text/KanjiControls.h"
#include "user/Input.h"
#include "user/User.h"

#include <memory>

namespace {

void ResizeScreen(int width, int height)
{
    platform::Input::Connect();
    platform::Display& display = platform::Display::Instance();
    display.ResizeScreen(width, height);
    platform::InputEvent resize;
    resize.type = platform::InputEvent::Type::Resize;
    resize.width = width;
    resize.height = height;
    display.Inject(resize);
    usertest::Pump();
}

void Stylus(platform::InputEvent::Type type, int x, int y)
{
    platform::InputEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    platform::Display::Instance().Inject(event);
    usertest::Pump();
}

// A drag from one point to another in steps, with a look at the screen halfway.
void Drag(POINT from, POINT to, const char* screenshot = nullptr)
{
    using Type = platform::InputEvent::Type;
    Stylus(Type::StylusDown, from.x, from.y);
    for (int step = 1; step <= 4; ++step) {
        Stylus(Type::StylusMove, from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
        if (step == 3 && screenshot) {
            const char* dir = std::getenv("VARNOCK_TEST_DIR");
            std::string error;
            EXPECT_TRUE(platform::WritePng(platform::Display::Instance().Screen(),
                                           std::string(dir ? dir : ".") + "/" + screenshot, error))
                << error;
        }
    }
    Stylus(Type::StylusUp, to.x, to.y);
}

class FrameBandsTest : public frametest::FrameTest {
protected:
    void TearDown() override
    {
        CloseFrame();
        if (platform::Display::Instance().Width() != 240)
            ResizeScreen(240, 320);
        FrameTest::TearDown();
    }
    void Restart()
    {
        CloseFrame();
        Start();
    }
    HWND Bands() { return frame->CommandBandsWindow(); }
    int Index(UINT id) { return static_cast<int>(SendMessageW(Bands(), RB_IDTOINDEX, id, 0)); }
    HWND Bar(UINT id) { return CommandBands_GetCommandBar(Bands(), static_cast<UINT>(Index(id))); }
    COMMANDBANDSRESTOREINFO Arrangement(UINT id)
    {
        COMMANDBANDSRESTOREINFO info{};
        info.cbSize = sizeof info;
        CommandBands_GetRestoreInformation(Bands(), static_cast<UINT>(Index(id)), &info);
        return info;
    }
    RECT ListRect()
    {
        RECT rect{};
        GetWindowRect(frame->TaskList()->ListWindow(), &rect);
        return rect;
    }
    std::u16string StatusPart(int part)
    {
        WCHAR text[64] = {};
        SendMessageW(frame->StatusWindow(), SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
        return text;
    }
};

}  // namespace

TEST_F(FrameBandsTest, TheListLiesBetweenTheBandsAndTheStatusBar)
{
    Start();
    ASSERT_TRUE(Bands());
    ASSERT_TRUE(frame->StatusWindow());
    RECT status{};
    GetWindowRect(frame->StatusWindow(), &status);
    RECT list = ListRect();
    EXPECT_EQ(list.top, static_cast<LONG>(CommandBands_Height(Bands())));
    EXPECT_EQ(list.bottom, status.top);
    EXPECT_EQ(status.bottom, 320);
    EXPECT_EQ(StatusPart(0), u"0/0");
    int edges[2] = {};
    EXPECT_EQ(SendMessageW(frame->StatusWindow(), SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges)), 2);
    EXPECT_EQ(edges[0], 70);
}

// Hiding the status bar gives its room to the list; showing it again shows the last texts
// at once. The choice is kept for the next start.
TEST_F(FrameBandsTest, HidingTheStatusBarGivesItsRoomToTheList)
{
    Start();
    Command(IDM_VIEW_DUE_TODAY);
    Command(IDM_TOGGLE_STATUS_BAR);
    EXPECT_FALSE(frame->StatusWindow());
    EXPECT_EQ(ListRect().bottom, 320);
    Command(IDM_TOGGLE_STATUS_BAR);
    ASSERT_TRUE(frame->StatusWindow());
    EXPECT_LT(ListRect().bottom, 320);
    EXPECT_EQ(StatusPart(0), u"0/0");
    EXPECT_EQ(StatusPart(1), u"Due on 12/16/2026");
    Command(IDM_TOGGLE_STATUS_BAR);
    Restart();
    EXPECT_FALSE(frame->StatusWindow());
    EXPECT_EQ(ReadNumber(u"ShowStatusBar"), 0);
}

// After a reset the status bar stays as it is until the next start, which shows it.
TEST_F(FrameBandsTest, ResetShowsTheStatusBarAgainAtTheNextStart)
{
    Start();
    Command(IDM_TOGGLE_STATUS_BAR);
    Command(IDM_RESET_DEFAULTS);
    EXPECT_FALSE(frame->StatusWindow());
    Restart();
    EXPECT_TRUE(frame->StatusWindow());
}

// Combo item 0 shows view 2 (completion filter off); the menu's "All" puts the combo on
// item 0 but shows view 1.
TEST_F(FrameBandsTest, TheViewComboShowsItsViews)
{
    Start();
    HWND combo = frame->ViewCombo();
    ASSERT_TRUE(combo);
    EXPECT_EQ(GetDlgCtrlID(combo), 1020);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
    struct Case {
        int item;
        const char16_t* restriction;
    };
    const Case cases[] = {{1, u"[Complete]=0"}, {2, u"[Complete]=1"}, {0, u""}};
    for (const Case& c : cases) {
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(c.item), 0);
        SendMessageW(frame->Window(), WM_COMMAND, MAKEWPARAM(1020, CBN_SELCHANGE),
                     static_cast<LPARAM>(combo.value));
        EXPECT_EQ(std::u16string(frame->TaskList()->Restriction().Text()), c.restriction) << c.item;
    }
    Command(IDM_VIEW_DUE_TODAY);
    Command(IDM_VIEW_COMPLETED);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    Command(IDM_VIEW_ALL);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(std::u16string(frame->TaskList()->Restriction().Text()), u"") << "view 1 clears the date part too";
}

// Each row: screen size, the menu bar's number of menus, adornments beside the bands.
TEST_F(FrameBandsTest, TheMenuBarFitsTheScreen)
{
    struct Case {
        int width, height;
        int menus;
        bool closeButton;
    };
    const Case cases[] = {{240, 320, 3, false}, {640, 480, 5, true}};
    for (const Case& c : cases) {
        ResizeScreen(c.width, c.height);
        Restart();
        HMENU menu = CommandBar_GetMenu(Bar(0), 0);
        ASSERT_TRUE(menu) << c.width;
        EXPECT_EQ(GetMenuItemCount(menu), c.menus) << c.width;
        RECT last{};
        SendMessageW(Bands(), RB_GETRECT, static_cast<WPARAM>(Index(2)), reinterpret_cast<LPARAM>(&last));
        EXPECT_EQ(last.right < c.width, c.closeButton) << c.width;
        EXPECT_EQ(ListRect().right, c.width);
    }
}

TEST_F(FrameBandsTest, TheBandsArrangementComesBackAtTheNextStart)
{
    Start();
    SendMessageW(Bands(), RB_MAXIMIZEBAND, static_cast<WPARAM>(Index(2)), 1);
    usertest::Pump();
    COMMANDBANDSRESTOREINFO before[3] = {Arrangement(0), Arrangement(1), Arrangement(2)};
    ASSERT_TRUE(before[2].fMaximized);
    SendMessageW(frame->Window(), WM_CLOSE, 0, 0);
    usertest::Pump();
    EXPECT_EQ(ReadValue(u"CBButton2").size(), sizeof(COMMANDBANDSRESTOREINFO)) << "saved while the bands stood";
    Restart();
    for (UINT id = 0; id < 3; ++id) {
        COMMANDBANDSRESTOREINFO after = Arrangement(id);
        EXPECT_EQ(after.fStyle, before[id].fStyle) << id;
        EXPECT_EQ(after.cxRestored, before[id].cxRestored) << id;
        EXPECT_EQ(after.fMaximized, before[id].fMaximized) << id;
    }
    Command(IDM_RESET_DEFAULTS);
    EXPECT_EQ(Arrangement(2).cxRestored, 100u);
    EXPECT_EQ(Arrangement(0).cxRestored, 200u);
}

// Each row damages the saved arrangement of the view combo's band; the built-in one stays.
TEST_F(FrameBandsTest, DamagedArrangementsLeaveTheBuiltInOne)
{
    Start();
    COMMANDBANDSRESTOREINFO builtIn[3] = {Arrangement(0), Arrangement(1), Arrangement(2)};
    frame.reset();
    usertest::Pump();
    UnregisterClassW(u"Varnock", HINSTANCE());
    COMMANDBANDSRESTOREINFO good{sizeof good, 2, RBBS_GRIPPERALWAYS | RBBS_BREAK, 150, 0};
    struct Case {
        const char* what;
        DWORD type;
        DWORD size;
        COMMANDBANDSRESTOREINFO info;
    };
    const Case cases[] = {
        {"too short", REG_BINARY, 12, good},
        {"a number", REG_DWORD, 4, good},
        {"wrong record size", REG_BINARY, 20, {64, 2, RBBS_GRIPPERALWAYS, 150, 0}},
        {"no such band", REG_BINARY, 20, {20, 9, RBBS_GRIPPERALWAYS, 150, 1}},
    };
    for (const Case& c : cases) {
        WriteValue(u"CBMenu", REG_BINARY, &builtIn[0], 20);
        WriteValue(u"CBButton", REG_BINARY, &builtIn[1], 20);
        WriteValue(u"CBButton2", c.type, &c.info, c.size);
        Start();
        for (UINT id = 0; id < 3; ++id) {
            EXPECT_EQ(Arrangement(id).cxRestored, builtIn[id].cxRestored) << c.what;
            EXPECT_EQ(Arrangement(id).fStyle, builtIn[id].fStyle) << c.what;
        }
        frame.reset();
        usertest::Pump();
        UnregisterClassW(u"Varnock", HINSTANCE());
    }
    // A style that would hide the band is not taken; the width is.
    COMMANDBANDSRESTOREINFO hiding = good;
    hiding.fStyle |= RBBS_HIDDEN;
    WriteValue(u"CBButton2", REG_BINARY, &hiding, 20);
    Start();
    EXPECT_EQ(Arrangement(2).fStyle & RBBS_HIDDEN, 0u);
    EXPECT_EQ(Arrangement(2).cxRestored, 150u);
}

// Dragging the subject header to the front and widening the due date column by its edge:
// the column model follows, and both come back at the next start.
TEST_F(FrameBandsTest, HeaderDragsAndResizesByTheStylusAreKept)
{
    TaskStore store{HWND(), resources};
    ASSERT_TRUE(store.Open());
    for (const char16_t* subject : {u"Buy milk", u"Call the bank", u"Pay rent"}) {
        TaskRecord record;
        record.Subject = subject;
        ASSERT_TRUE(store.CreateTask(record));
    }
    Start();
    platform::Input::Connect();
    EXPECT_EQ(frame->StatusText(0), WString(u"3/3"));
    EXPECT_EQ(StatusPart(0), u"3/3");
    int top = ListRect().top;
    // Completion 12, importance 12, due date 32, then the subject.
    Drag(POINT{100, top + 10}, POINT{4, top + 10}, "frame-header-drag.png");
    EXPECT_EQ(frame->TaskList()->Columns()->TypeAtSlot(0), kColumnSubject);
    int dueEdge = 0;
    for (int slot = 0; frame->TaskList()->Columns()->TypeAtSlot(slot) != kColumnDueDate; ++slot)
        dueEdge += frame->TaskList()->Columns()->WidthOf(frame->TaskList()->Columns()->TypeAtSlot(slot));
    dueEdge += frame->TaskList()->Columns()->WidthOf(kColumnDueDate);
    Drag(POINT{dueEdge, top + 10}, POINT{dueEdge + 40, top + 10});
    EXPECT_EQ(frame->TaskList()->Columns()->WidthOf(kColumnDueDate), 72);
    Restart();
    EXPECT_EQ(frame->TaskList()->Columns()->TypeAtSlot(0), kColumnSubject);
    EXPECT_EQ(frame->TaskList()->Columns()->WidthOf(kColumnDueDate), 72);
}
