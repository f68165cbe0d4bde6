// The menu bar: pop-ups below their items by tap, Left and Right between them, Alt and
// F10, the owner's messages; and, on request, screenshots of open menus for review.
#include "MenuDriver.h"

#include "gdi/Surface.h"
#include "testing/PngFile.h"
#include "user/DisplayLink.h"
#include "user/Input.h"
#include "user/MenuBar.h"

#include <gtest/gtest.h>

#include <cstdlib>

using platform::MenuBar;
using usertest::Expected;
using usertest::InjectKey;
using usertest::InjectTap;
using usertest::ItemCentre;
using usertest::MenuDriver;
using usertest::MessageRecorder;
using usertest::Pump;
using Step = std::function<void()>;

namespace {

// Each test gets a fresh 240 by 320 owner with a 22-pixel-high bar across its top, built on menu
// resource 1. The recorder keeps only the menu-loop messages and WM_COMMAND, so the tests can
// compare short, exact sequences.
class MenuBarTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Input state is reset and the queue is pumped before the owner exists, so input or
        // messages left by an earlier test cannot reach it.
        platform::Input::Reset();
        Pump();
        owner = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 240, 320});
        menu = LoadMenuW(HINSTANCE(), MAKEINTRESOURCEW(1));
        bar = MenuBar::Create(owner, RECT{0, 0, 240, 22}, 50, menu);
        SetFocus(owner);
        Pump();
        // Clearing after the set-up pump drops the creation and focus messages. The filter set
        // next then applies only to what the test itself causes.
        recorder.Clear();
        recorder.Only({WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND});
    }
    void TearDown() override
    {
        // A hook still set at this point would run inside the next test's modal loops, so it is
        // removed before anything is destroyed.
        platform::SetModalLoopHook(nullptr);
        DestroyWindow(bar);
        DestroyMenu(menu);
        // An empty filter keeps every message again, so the next test starts without this
        // fixture's filter.
        recorder.Only({});
        recorder.Reset();
        Pump();
    }
    // ItemRect gives the item in bar coordinates, and InjectTap needs screen coordinates. For
    // example, an item spanning x 0 to 40 and y 0 to 22 of a bar at the screen origin gives the
    // point 20, 11.
    POINT BarItemCentre(int index) const
    {
        RECT rect{};
        MenuBar::ItemRect(bar, index, rect);
        // The RECT is read as two POINTs, left-top and right-bottom, so both corners are mapped in
        // one call.
        MapWindowPoints(bar, HWND(), reinterpret_cast<POINT*>(&rect), 2);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // Runs input that opens the bar, with the steps for the open menu.
    void Run(const std::function<void()>& opening, std::vector<Step> steps)
    {
        // The driver is built before the opening input because its hook is what feeds the steps
        // once the menu loop starts. Its destructor clears the hook when Run returns.
        MenuDriver driver(std::move(steps));
        opening();
        // This pump delivers the opening input, so the bar enters its menu loop and the steps run
        // from within it.
        Pump();
        // Overran is set when the loop asked for another step after the list ran out. In that case
        // the driver has already cancelled the menu.
        EXPECT_FALSE(driver.Overran()) << "the menu stayed open after the last step";
        // The second pump delivers what the menu's end left in the queue, so the recorder holds it
        // before the test checks it.
        Pump();
    }
    // The position is looked up only when the step runs, so it uses the bar's layout at that
    // moment, for example after a resize.
    Step TapBar(int index) const
    {
        return [this, index] { InjectTap(BarItemCentre(index)); };
    }
    static Step Key(UINT key) { return [key] { InjectKey(key); }; }

    MessageRecorder& recorder = MessageRecorder::Instance();
    HWND owner;
    HWND bar;
    HMENU menu;
};

TEST_F(MenuBarTest, ATapOpensThePopupBelowItsItemAndRightMovesOn)
{
    RECT popup{};
    RECT item{};
    COLORREF sunken = 0;
    // The first step runs while the first pop-up is open. It records the pop-up's screen
    // rectangle, the item's rectangle and the item's top-left pixel. Right then moves to the
    // second pop-up, and Down and Return choose an item in it.
    Run(TapBar(0), {[&] {
                        GetWindowRect(platform::MenuTracker::Current()->OpenWindows().at(0), &popup);
                        MenuBar::ItemRect(bar, 0, item);
                        sunken = platform::ColorFromPixel(platform::DisplayLink::Screen()->Pixel(item.left, item.top));
                    },
                    Key(VK_RIGHT), Key(VK_DOWN), Key(VK_RETURN)});
    EXPECT_EQ(popup.left, item.left);
    EXPECT_EQ(popup.top, item.bottom);
    EXPECT_EQ(sunken, RGB(128, 128, 128)) << "the open item is drawn sunken";
    // After the menu has ended, the same pixel must be back to the face colour.
    EXPECT_EQ(platform::ColorFromPixel(platform::DisplayLink::Screen()->Pixel(item.left, item.top)), RGB(192, 192, 192));
    HMENU file = GetSubMenu(menu, 0);
    HMENU edit = GetSubMenu(menu, 1);
    // The expected sequence is one loop entry and one WM_INITMENU for the bar's menu. Each pop-up
    // opened then gets a WM_INITMENUPOPUP with its bar index in the low word of lParam (0, then
    // 1). The loop exit comes next, and the chosen command 200 arrives only after the exit.
    EXPECT_MESSAGES((std::vector<Expected>{
        {0, WM_ENTERMENULOOP, true, FALSE, 0},
        {0, WM_INITMENU, true, menu.value, 0},
        {0, WM_INITMENUPOPUP, true, file.value, MAKELPARAM(0, 0)},
        {0, WM_INITMENUPOPUP, true, edit.value, MAKELPARAM(1, 0)},
        {0, WM_EXITMENULOOP, true, FALSE, 0},
        {0, WM_COMMAND, true, MAKEWPARAM(200, 0), 0},
    }));
}

// A tap on bar item i is stored as -1 - i, so -1 is item 0 and -3 is item 2. Steps are factories
// that take the fixture, because TapBar needs the fixture's this, which the case table cannot
// capture.
struct BarCase {
    const char* name;
    std::vector<int> opening;  // VK_MENU / F10 keys, or -1 - index for a tap on a bar item
    std::vector<std::function<Step(MenuBarTest*)>> steps;
    int command;  // 0: none
};

TEST_F(MenuBarTest, TapsAndKeysOnTheBar)
{
    // tapItem resolves the label's position only when the step runs, so it finds the item in
    // whichever menu is open at that moment.
    auto key = [](UINT k) { return [k](MenuBarTest*) { return Step([k] { InjectKey(k); }); }; };
    auto tapBar = [](int index) { return [index](MenuBarTest* test) { return test->TapBar(index); }; };
    auto tapItem = [](const char16_t* label) {
        return [label](MenuBarTest*) { return Step([label] { InjectTap(ItemCentre(label)); }); };
    };
    // A case with no steps expects the opening alone to produce its command without leaving a menu
    // open. A driver that overran would be reported by Run.
    const BarCase cases[] = {
        {"tap another bar item switches", {-1}, {tapBar(1), tapItem(u"Undo")}, 200},
        {"tap the open item closes", {-1}, {tapBar(0)}, 0},
        {"tap outside closes", {-1}, {[](MenuBarTest*) { return Step([] { InjectTap(POINT{200, 300}); }); }}, 0},
        {"a command on the bar", {-3}, {}, 300},
        {"left wraps past the command", {-1}, {key(VK_LEFT), key(VK_DOWN), key(VK_RETURN)}, 200},
        {"alt alone opens the first pop-up", {VK_MENU}, {key(VK_RETURN)}, 100},
        {"F10 opens the first pop-up", {VK_F10}, {key(VK_DOWN), key(VK_RETURN)}, 102},
        {"a sub-menu, then right moves along the bar", {VK_F10}, {key(VK_UP), key(VK_UP), key(VK_RIGHT), key(VK_RIGHT),
                                                                key(VK_RETURN)}, 200},
        {"escape closes", {VK_MENU}, {key(VK_ESCAPE)}, 0},
    };
    for (const BarCase& each : cases) {
        // The record is cleared for each case, so the command read below comes from this case
        // only.
        recorder.Clear();
        std::vector<Step> steps;
        for (const auto& make : each.steps)
            steps.push_back(make(this));
        Run(
            [&] {
                // Openings are decoded here: -1 taps BarItemCentre(0), -3 taps BarItemCentre(2),
                // and any other value is injected as a virtual key.
                for (int opening : each.opening) {
                    if (opening < 0)
                        InjectTap(BarItemCentre(-1 - opening));
                    else
                        InjectKey(static_cast<UINT>(opening));
                }
            },
            steps);
        // The last WM_COMMAND wins. If none arrived, command stays 0, which matches the cases that
        // expect no command.
        int command = 0;
        for (const auto& message : recorder.Messages())
            if (message.message == WM_COMMAND)
                command = LOWORD(message.wParam);
        EXPECT_EQ(command, each.command) << each.name;
    }
}

TEST_F(MenuBarTest, AltHeldForATapIsAModifier)
{
    // Only the key-down is injected at first, so Alt is still held while the tap below happens.
    platform::InputEvent event;
    event.type = platform::InputEvent::Type::KeyDown;
    event.key = VK_MENU;
    platform::Display::Instance().Inject(event);
    Pump();
    // The point 100, 200 lies inside the owner, below the 22-pixel bar.
    InjectTap(POINT{100, 200});
    Pump();
    event.type = platform::InputEvent::Type::KeyUp;
    platform::Display::Instance().Inject(event);
    // The driver has no steps. If the Alt release opened a menu anyway, its first round would
    // cancel the menu, and the menu messages would show up in the record.
    MenuDriver driver({});
    Pump();
    EXPECT_TRUE(recorder.Messages().empty()) << recorder.Describe();
    // Alt with another key is a modifier too.
    Run([] { InjectKey(VK_MENU); }, {Key(VK_ESCAPE)});
    // A plain Alt press does enter the menu loop, so the empty record above comes from the held
    // Alt and not from a recorder that saw nothing.
    EXPECT_FALSE(recorder.Messages().empty());
}

// The owner may destroy the bar while one of its menus is open (a frame that rebuilds its
// bands); the menu still ends and tells the bar, which must not be freed under it.
TEST_F(MenuBarTest, ABarDestroyedWhileItsMenuIsOpenLetsTheMenuEnd)
{
    struct Opening {
        const char* name;
        std::function<void()> open;
    };
    const Opening openings[] = {
        {"by a tap", [this] { InjectTap(BarItemCentre(0)); }},
        {"by Alt", [] { InjectKey(VK_MENU); }},
    };
    for (const Opening& each : openings) {
        SCOPED_TRACE(each.name);
        // The first step destroys the bar from inside its own menu loop. Escape then has to end
        // the menu with no bar left.
        Run(each.open, {[this] { DestroyWindow(bar); }, Key(VK_ESCAPE)});
        EXPECT_FALSE(IsWindow(bar));
        EXPECT_EQ(platform::MenuTracker::Current(), nullptr);
        // A new bar is made for the next opening, and for TearDown, which destroys bar.
        bar = MenuBar::Create(owner, RECT{0, 0, 240, 22}, 50, menu);
        SetFocus(owner);
        Pump();
    }
}

// With VARNOCK_SCREENSHOT_DIR set, writes the open menus as PNG files for a look.
TEST_F(MenuBarTest, ScreenshotsForReview)
{
    const char* directory = std::getenv("VARNOCK_SCREENSHOT_DIR");
    // Without the directory variable the test is skipped, so normal runs write no files.
    if (!directory)
        GTEST_SKIP() << "VARNOCK_SCREENSHOT_DIR is not set";
    // Each shot step writes the whole screen to a PNG file in the directory. A failed write
    // reports the error text.
    auto shot = [directory](const char* name) {
        return Step([directory, name] {
            std::string error;
            EXPECT_TRUE(platform::WritePng(*platform::DisplayLink::Screen(), std::string(directory) + "/" + name, error))
                << error;
        });
    };
    Run(TapBar(0), {Key(VK_UP), Key(VK_UP), Key(VK_RIGHT), shot("menu-bar-240x320.png"), Key(VK_ESCAPE),
                    Key(VK_ESCAPE)});
    HMENU file = GetSubMenu(menu, 0);
    // The driver must exist before TrackPopupMenu because that call runs its own modal loop, which
    // the hook feeds. With TPM_RETURNCMD the chosen command is returned rather than sent, and it
    // is ignored here.
    MenuDriver driver({Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), shot("popup-240x320.png"),
                       Key(VK_ESCAPE), Key(VK_ESCAPE)});
    TrackPopupMenu(file, TPM_RETURNCMD, 60, 120, 0, owner, nullptr);

    // The resize event goes to the display, and the pump makes the new screen size take effect
    // before the owner is moved.
    auto resize = [](int width, int height) {
        platform::InputEvent event;
        event.type = platform::InputEvent::Type::Resize;
        event.width = width;
        event.height = height;
        platform::Display::Instance().Inject(event);
        Pump();
    };
    resize(640, 480);
    MoveWindow(owner, 0, 0, 640, 480, TRUE);
    Run(TapBar(1), {shot("menu-bar-640x480.png"), Key(VK_ESCAPE)});
    MenuDriver wide({Key(VK_UP), Key(VK_UP), Key(VK_RIGHT), shot("popup-640x480.png"), Key(VK_ESCAPE), Key(VK_ESCAPE)});
    // The pop-up is opened near the bottom-right corner of the 640 by 480 screen.
    TrackPopupMenu(file, TPM_RETURNCMD, 600, 400, 0, owner, nullptr);
    // The screen is set back to 240 by 320, the size the other tests' coordinates assume.
    resize(240, 320);
}

}  // namespace

// GetMenuState gives a pop-up's item count in its high byte: eight items must not read as
// a separator, or a tap on such a bar item would open nothing.
TEST_F(MenuBarTest, ATapOpensAPopupOfEightItems)
{
    HMENU eight = CreatePopupMenu();
    // The menu gets eight string items with ids 400 to 407.
    for (UINT i = 0; i < 8; ++i)
        AppendMenuW(eight, MF_STRING, 400 + i, u"Item");
    HMENU wide = CreateMenu();
    // For an MF_POPUP item, the id argument carries the pop-up's handle.
    AppendMenuW(wide, MF_POPUP, static_cast<UINT_PTR>(eight.value), u"Eight");
    MenuBar::SetMenu(bar, wide);
    bool opened = false;
    Run(TapBar(0), {[&] { opened = platform::MenuTracker::Current() != nullptr; }, Key(VK_ESCAPE)});
    EXPECT_TRUE(opened);
    // The original menu is put back before wide is destroyed, so the bar does not keep a destroyed
    // menu and TearDown's DestroyMenu(menu) still applies to the bar's menu.
    MenuBar::SetMenu(bar, menu);
    DestroyMenu(wide);
}
