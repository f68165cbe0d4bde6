// Pop-up menus tracked by TrackPopupMenu(Ex): the owner's messages and their order, keys,
// the stylus, placement, and the look of an open menu.
#include "MenuDriver.h"

#include "core/LastError.h"
#include "entry/ScriptSession.h"
#include "testing/ScriptParser.h"
#include "gdi/Surface.h"
#include "user/DisplayLink.h"
#include "user/Input.h"

#include <gtest/gtest.h>

using usertest::Expected;
using usertest::InjectKey;
using usertest::InjectTap;
using usertest::InjectText;
using usertest::ItemCentre;
using usertest::MenuDriver;
using usertest::MessageRecorder;
using usertest::Pump;
using Step = std::function<void()>;

namespace {

// Every test tracks the same File pop-up for one top-level owner at 0..240 by 0..320, steering it
// with steps that a MenuDriver runs while the menu is open.
class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Input::Reset();
        Pump();
        owner = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 240, 320});
        SetFocus(owner);
        // The cases below trace File as Open 100, a separator, Save greyed, Wrap 102, More as a
        // sub-menu at position 4 holding 110 and 111, and Exit 103.
        bar = LoadMenuW(HINSTANCE(), MAKEINTRESOURCEW(1));
        file = GetSubMenu(bar, 0);
        more = GetSubMenu(file, 4);
        Pump();
        // Messages from creating the owner are dropped, and from here on only the menu-loop
        // messages listed are recorded.
        recorder.Clear();
        recorder.Only({WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND});
    }
    void TearDown() override
    {
        // Clears the modal-loop hook, so a later TrackPopupMenu with no driver runs without one,
        // as HeadlessWithoutAHookTheMenuClosesAtOnce expects.
        platform::SetModalLoopHook(nullptr);
        DestroyMenu(bar);
        recorder.Only({});
        recorder.Reset();
        Pump();
    }
    // Returns the chosen command with TPM_RETURNCMD, otherwise TrackPopupMenu's success flag;
    // Overran reports a menu still open after the driver's last step.
    int Track(UINT flags, std::vector<Step> steps, int x = 20, int y = 30)
    {
        MenuDriver driver(std::move(steps));
        int result = TrackPopupMenu(file, flags, x, y, 0, owner, nullptr);
        EXPECT_FALSE(driver.Overran()) << "the menu stayed open after the last step";
        return result;
    }
    // Steps are deferred: the key or tap is injected only when the driver runs the step, while the
    // menu is up.
    static Step Key(UINT key) { return [key] { InjectKey(key); }; }
    static Step Tap(const char16_t* label) { return [label] { InjectTap(ItemCentre(label)); }; }

    MessageRecorder& recorder = MessageRecorder::Instance();
    HWND owner;
    HMENU bar;
    HMENU file;
    HMENU more;
};

TEST_F(PopupMenuTest, OwnerHearsOfTheMenuAndGetsTheCommandAfterItCloses)
{
    // Down selects Open and Enter chooses it; without TPM_RETURNCMD the call returns nonzero
    // instead of the command.
    EXPECT_TRUE(Track(0, {Key(VK_DOWN), Key(VK_RETURN)}));
    // The command is posted: it has not arrived when the call returns.
    std::vector<Expected> during = {
        {0, WM_ENTERMENULOOP, true, TRUE, 0},
        {0, WM_INITMENU, true, file.value, 0},
        {0, WM_INITMENUPOPUP, true, file.value, MAKELPARAM(0, 0)},
        {0, WM_EXITMENULOOP, true, TRUE, 0},
    };
    EXPECT_MESSAGES(during);
    Pump();
    // The command 100 arrives only after Pump, with 0 in the high word of wParam.
    during.push_back({0, WM_COMMAND, true, MAKEWPARAM(100, 0), 0});
    EXPECT_MESSAGES(during);
    EXPECT_EQ(GetFocus(), owner);
}

TEST_F(PopupMenuTest, SubMenusAnnounceThemselvesWithTheirPosition)
{
    // The first Up wraps to Exit, the second reaches More, Right opens it on 110, and Down moves
    // to 111.
    EXPECT_EQ(Track(TPM_RETURNCMD, {Key(VK_UP), Key(VK_UP), Key(VK_RIGHT), Key(VK_DOWN), Key(VK_RETURN)}), 111);
    Pump();
    // The sub-menu's WM_INITMENUPOPUP carries More's position in File, 4, in the low word of
    // lParam.
    EXPECT_MESSAGES((std::vector<Expected>{
        {0, WM_ENTERMENULOOP},
        {0, WM_INITMENU},
        {0, WM_INITMENUPOPUP, true, file.value, MAKELPARAM(0, 0)},
        {0, WM_INITMENUPOPUP, true, more.value, MAKELPARAM(4, 0)},
        {0, WM_EXITMENULOOP},
    }));
}

TEST_F(PopupMenuTest, TheOwnerFollowsTheSelection)
{
    // The last message, with 0xFFFF as flags and no menu, is the Win32 signal that the menu has
    // closed.
    recorder.Only({WM_MENUSELECT});
    Track(TPM_RETURNCMD, {Key(VK_DOWN), Key(VK_UP), Key(VK_UP), Key(VK_RIGHT), Key(VK_ESCAPE), Key(VK_ESCAPE)});
    EXPECT_MESSAGES((std::vector<Expected>{
        {0, WM_MENUSELECT, true, MAKEWPARAM(100, MF_STRING), static_cast<LPARAM>(file.value)},
        {0, WM_MENUSELECT, true, MAKEWPARAM(103, MF_STRING), static_cast<LPARAM>(file.value)},
        {0, WM_MENUSELECT, true, MAKEWPARAM(4, MF_POPUP), static_cast<LPARAM>(file.value)},
        {0, WM_MENUSELECT, true, MAKEWPARAM(110, MF_STRING), static_cast<LPARAM>(more.value)},
        {0, WM_MENUSELECT, true, MAKEWPARAM(0, 0xFFFF), 0},
    }));
}

TEST_F(PopupMenuTest, HeadlessWithoutAHookTheMenuClosesAtOnce)
{
    // With no driver there is nothing to run while the menu is open, so it closes at once with 0
    // but still sends all four notifications.
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 10, 10, 0, owner, nullptr), 0);
    EXPECT_MESSAGES((std::vector<Expected>{
        {0, WM_ENTERMENULOOP}, {0, WM_INITMENU}, {0, WM_INITMENUPOPUP}, {0, WM_EXITMENULOOP}}));
    EXPECT_EQ(GetFocus(), owner);
}

TEST_F(PopupMenuTest, NoNotifyKeepsTheOwnerOutOfIt)
{
    EXPECT_TRUE(Track(TPM_NONOTIFY, {Key(VK_DOWN), Key(VK_RETURN)}));
    Pump();
    // TPM_NONOTIFY drops WM_INITMENU and WM_INITMENUPOPUP, yet the enter and exit loop messages
    // still come.
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_ENTERMENULOOP}, {0, WM_EXITMENULOOP}}));
}

Step Type(const char16_t* text)
{
    return [text] { InjectText(text); };
}

struct KeyCase {
    const char* name;
    std::vector<Step> steps;
    int command;
};

TEST_F(PopupMenuTest, KeysMoveChooseAndClose)
{
    // For example "greyed item and separator skipped": the first Down selects Open, the second
    // passes the separator and greyed Save and lands on Wrap, so 102.
    const KeyCase cases[] = {
        {"first item", {Key(VK_DOWN), Key(VK_RETURN)}, 100},
        {"greyed item and separator skipped", {Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN)}, 102},
        {"up wraps to the last", {Key(VK_UP), Key(VK_RETURN)}, 103},
        {"down wraps to the first", {Key(VK_UP), Key(VK_DOWN), Key(VK_RETURN)}, 100},
        {"right opens the sub-menu", {Key(VK_UP), Key(VK_UP), Key(VK_RIGHT), Key(VK_RETURN)}, 110},
        {"enter opens the sub-menu", {Key(VK_UP), Key(VK_UP), Key(VK_RETURN), Key(VK_DOWN), Key(VK_RETURN)}, 111},
        {"left closes the sub-menu",
         {Key(VK_UP), Key(VK_UP), Key(VK_RIGHT), Key(VK_LEFT), Key(VK_DOWN), Key(VK_RETURN)}, 103},
        {"escape closes the sub-menu",
         {Key(VK_UP), Key(VK_UP), Key(VK_RIGHT), Key(VK_ESCAPE), Key(VK_UP), Key(VK_RETURN)}, 102},
        {"escape cancels", {Key(VK_DOWN), Key(VK_ESCAPE)}, 0},
        {"alt cancels", {Key(VK_MENU)}, 0},
        {"enter without a selection does nothing", {Key(VK_RETURN), Key(VK_ESCAPE)}, 0},
        {"mnemonic chooses", {Type(u"x")}, 103},
        {"mnemonic opens a sub-menu", {Type(u"m"), Type(u"e")}, 111},
        {"mnemonic of a greyed item does nothing", {Type(u"s"), Key(VK_ESCAPE)}, 0},
    };
    // Each case opens the menu afresh with TPM_RETURNCMD, so nothing should be posted, which the
    // loop below checks.
    for (const KeyCase& each : cases) {
        EXPECT_EQ(Track(TPM_RETURNCMD, each.steps), each.command) << each.name;
        Pump();
    }
    // TPM_RETURNCMD: no WM_COMMAND was posted.
    for (const auto& message : recorder.Messages())
        EXPECT_NE(message.message, WM_COMMAND);
}

TEST_F(PopupMenuTest, TapsChooseGreyedItemsDoNothingAndATapOutsideCancels)
{
    // The child sits under (200,300), where the cancelling tap lands, so any button message
    // reaching it would be recorded.
    HWND below = recorder.Create(1, WS_CHILD | WS_VISIBLE, owner, RECT{150, 250, 240, 320});
    recorder.Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_COMMAND});
    EXPECT_EQ(Track(TPM_RETURNCMD, {Tap(u"Wrap")}), 102);
    // Tapping More opens the sub-menu, and Second is then tapped in it for 111.
    EXPECT_EQ(Track(TPM_RETURNCMD, {Tap(u"More"), Tap(u"Second")}), 111);
    // The greyed item keeps the menu open; the tap outside closes it and goes no further.
    EXPECT_EQ(Track(TPM_RETURNCMD, {Tap(u"Save"), [] { InjectTap(POINT{200, 300}); }}), 0);
    Pump();
    EXPECT_TRUE(recorder.Messages().empty()) << recorder.Describe();
    // Without TPM_RETURNCMD the tap's command is posted.
    EXPECT_TRUE(Track(0, {Tap(u"Exit")}));
    Pump();
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_COMMAND, true, MAKEWPARAM(103, 0), 0}}));
    DestroyWindow(below);
}

TEST_F(PopupMenuTest, ATapOnThePressThatOpenedItDoesNotChoose)
{
    // The release of the tap-and-hold that opened the menu lands on an item: nothing is chosen.
    platform::InputEvent down;
    // The stylus is already down at 40,40 when the menu opens at 30,30, so the release falls on
    // Open's row; the expected 0 shows it chose nothing and Escape then cancelled.
    down.type = platform::InputEvent::Type::StylusDown;
    down.x = 40;
    down.y = 40;
    platform::Display::Instance().Inject(down);
    Pump();
    EXPECT_EQ(Track(TPM_RETURNCMD,
                    {[] {
                         platform::InputEvent up;
                         up.type = platform::InputEvent::Type::StylusUp;
                         up.x = 40;
                         up.y = 40;
                         platform::Display::Instance().Inject(up);
                     },
                     Key(VK_ESCAPE)},
                    30, 30),
              0);
}

struct PlaceCase {
    UINT flags;
    int x, y;
    // Expected left and top, as functions of the menu's size.
    int (*left)(int x, int width);
    int (*top)(int y, int height);
};

TEST_F(PopupMenuTest, AlignmentFlagsPlaceTheMenuAndItStaysOnScreen)
{
    // For example TPM_CENTERALIGN at x 120 puts the left edge at 120 minus half the width; the
    // last two cases would run past 240 by 320 or below zero, so they are clamped to the screen.
    const PlaceCase cases[] = {
        {TPM_LEFTALIGN | TPM_TOPALIGN, 20, 30, [](int x, int) { return x; }, [](int y, int) { return y; }},
        {TPM_CENTERALIGN, 120, 30, [](int x, int w) { return x - w / 2; }, [](int y, int) { return y; }},
        {TPM_RIGHTALIGN, 200, 30, [](int x, int w) { return x - w; }, [](int y, int) { return y; }},
        {TPM_VCENTERALIGN, 20, 150, [](int x, int) { return x; }, [](int y, int h) { return y - h / 2; }},
        {TPM_BOTTOMALIGN, 20, 300, [](int x, int) { return x; }, [](int y, int h) { return y - h; }},
        {0, 235, 315, [](int, int w) { return 240 - w; }, [](int, int h) { return 320 - h; }},
        {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, 5, 5, [](int, int) { return 0; }, [](int, int) { return 0; }},
    };
    for (const PlaceCase& each : cases) {
        RECT rect{};
        // The rectangle must be read inside a step, since the menu window exists only while
        // tracking.
        Track(TPM_RETURNCMD | each.flags,
              {[&] { GetWindowRect(platform::MenuTracker::Current()->OpenWindows().at(0), &rect); }, Key(VK_ESCAPE)},
              each.x, each.y);
        int width = rect.right - rect.left;
        int height = rect.bottom - rect.top;
        EXPECT_GT(width, 40);
        // Two 3-pixel edges, five 17-pixel items and a 7-pixel separator: 6 + 85 + 7 = 98.
        EXPECT_EQ(height, 2 * 3 + 5 * 17 + 7) << "five items and a separator";
        EXPECT_EQ(rect.left, each.left(each.x, width)) << each.flags << " at " << each.x;
        EXPECT_EQ(rect.top, each.top(each.y, height)) << each.flags << " at " << each.y;
    }
}

TEST_F(PopupMenuTest, SubMenusOpenBesideTheirItem)
{
    // At x 10 the sub-menu fits on the right; at 180 there is no room, so it must open to the
    // left.
    for (int x : {10, 180}) {
        RECT parent{};
        RECT child{};
        RECT item{};
        Track(TPM_RETURNCMD,
              {Tap(u"More"),
               [&] {
                   auto windows = platform::MenuTracker::Current()->OpenWindows();
                   ASSERT_EQ(windows.size(), 2u);
                   GetWindowRect(windows[0], &parent);
                   GetWindowRect(windows[1], &child);
                   platform::MenuTracker::Current()->FindItem(u"More", item);
               },
               Key(VK_ESCAPE), Key(VK_ESCAPE)},
              x, 40);
        // The sub-menu starts 3 pixels above More, which lines its first item up with More, and it
        // overlaps its parent by 3 on the side it opens.
        EXPECT_EQ(child.top, item.top - 3) << x;
        if (x == 10)
            EXPECT_EQ(child.left, parent.right - 3);
        else
            EXPECT_EQ(child.right, parent.left + 3);
    }
}

TEST_F(PopupMenuTest, AnOpenMenuLooksLikeTheHandheldsMenus)
{
    using platform::ColorFromPixel;
    auto pixel = [](int x, int y) { return ColorFromPixel(platform::DisplayLink::Screen()->Pixel(x, y)); };
    HWND popup;
    RECT menu{}, wrap{}, save{}, open{}, moreItem{};
    int blackInCheck = 0, blackInArrow = 0, greyInSave = 0, whiteInSave = 0, blackInSave = 0;
    auto probe = [&] {
        auto* tracker = platform::MenuTracker::Current();
        popup = tracker->OpenWindows().at(0);
        GetWindowRect(popup, &menu);
        tracker->FindItem(u"Wrap", wrap);
        tracker->FindItem(u"Save", save);
        tracker->FindItem(u"Open", open);
        tracker->FindItem(u"More", moreItem);
        // Wrap's check mark is looked for in the first 15 columns of its row, and More's triangle
        // in the last 14 columns of its row.
        for (int y = wrap.top; y < wrap.bottom; ++y)
            for (int x = wrap.left; x < wrap.left + 15; ++x)
                blackInCheck += pixel(x, y) == RGB(0, 0, 0);
        for (int y = moreItem.top; y < moreItem.bottom; ++y)
            for (int x = moreItem.right - 14; x < moreItem.right; ++x)
                blackInArrow += pixel(x, y) == RGB(0, 0, 0);
        // A greyed label is grey with a white emboss and no black ink.
        for (int y = save.top; y < save.bottom; ++y)
            for (int x = save.left; x < save.right; ++x) {
                greyInSave += pixel(x, y) == RGB(128, 128, 128);
                whiteInSave += pixel(x, y) == RGB(255, 255, 255);
                blackInSave += pixel(x, y) == RGB(0, 0, 0);
            }
    };
    COLORREF selected = 0;
    COLORREF face = 0;
    COLORREF corner = 0;
    // probe runs before any selection; after Down selects Open, the next step reads the selection
    // colour inside Open's row, the menu face near its bottom left, and the black outer corner.
    Track(TPM_RETURNCMD,
          {probe, Key(VK_DOWN),
           [&] {
               selected = pixel(open.right - 2, open.top + 1);
               face = pixel(menu.left + 3, menu.bottom - 4);
               corner = pixel(menu.right - 1, menu.bottom - 1);
           },
           Key(VK_ESCAPE)});
    EXPECT_EQ(selected, RGB(0, 0, 128));
    EXPECT_EQ(face, RGB(192, 192, 192));
    EXPECT_EQ(corner, RGB(0, 0, 0));
    EXPECT_FALSE(IsWindow(popup)) << "the menu is gone once closed";
    EXPECT_GT(blackInCheck, 6) << "the check mark";
    EXPECT_GT(blackInArrow, 8) << "the sub-menu triangle";
    EXPECT_GT(greyInSave, 6) << "greyed text";
    EXPECT_GT(whiteInSave, 6) << "its white emboss";
    EXPECT_EQ(blackInSave, 0);
}

TEST_F(PopupMenuTest, TheDefaultItemIsBold)
{
    using platform::ColorFromPixel;
    // Counts black pixels in Exit's row while the menu is open.
    auto inkOfExit = [this] {
        int ink = 0;
        auto count = [&ink] {
            RECT item{};
            platform::MenuTracker::Current()->FindItem(u"Exit", item);
            for (int y = item.top; y < item.bottom; ++y)
                for (int x = item.left; x < item.right; ++x)
                    ink += ColorFromPixel(platform::DisplayLink::Screen()->Pixel(x, y)) == RGB(0, 0, 0);
        };
        Track(TPM_RETURNCMD, {count, Key(VK_ESCAPE)});
        return ink;
    };
    int plain = inkOfExit();
    // FALSE names the item by command, 103, which is Exit.
    ASSERT_TRUE(SetMenuDefaultItem(file, 103, FALSE));
    int bold = inkOfExit();
    EXPECT_GT(plain, 10);
    // Bold must add over a fifth of the ink: with plain at 50, bold needs more than 60.
    EXPECT_GT(bold, plain + plain / 5) << "the default item's label is drawn in bold";
}

TEST_F(PopupMenuTest, BadArgumentsAndNestedTrackingFail)
{
    HMENU stale = CreatePopupMenu();
    DestroyMenu(stale);
    EXPECT_FALSE(TrackPopupMenu(stale, 0, 0, 0, 0, owner, nullptr));
    EXPECT_FALSE(TrackPopupMenu(file, 0, 0, 0, 0, HWND(), nullptr));
    BOOL nested = TRUE;
    DWORD error = 0;
    Track(TPM_RETURNCMD, {[&] {
                              // Called from a step, this runs while File is still being tracked.
                              nested = TrackPopupMenu(more, 0, 0, 0, 0, owner, nullptr);
                              error = GetLastError();
                          },
                          Key(VK_ESCAPE)});
    EXPECT_FALSE(nested);
    EXPECT_EQ(error, ERROR_POPUP_ALREADY_ACTIVE);
}

TEST_F(PopupMenuTest, AnOwnerThatDestroysTheMenuWhileItOpensEndsIt)
{
    HMENU doomed = CreatePopupMenu();
    AppendMenuW(doomed, MF_STRING, 1, u"One");
    // The menu is destroyed during the owner's WM_INITMENUPOPUP; *handled stays false so default
    // handling goes on.
    recorder.reply = [&](HWND, UINT message, WPARAM, LPARAM, bool* handled) -> LRESULT {
        if (message == WM_INITMENUPOPUP)
            DestroyMenu(doomed);
        *handled = false;
        return 0;
    };
    // The driver has no steps, so the 0 can only come from the menu ending itself.
    MenuDriver driver({});
    EXPECT_EQ(TrackPopupMenu(doomed, TPM_RETURNCMD, 10, 10, 0, owner, nullptr), 0);
    // Cleared because the reply captures local variables by reference.
    recorder.reply = nullptr;
}

TEST_F(PopupMenuTest, ItemsChangedWhileTheMenuOpensAreShown)
{
    // The owner greys and checks by position in WM_INITMENUPOPUP, as the task list does.
    recorder.reply = [&](HWND, UINT message, WPARAM wParam, LPARAM, bool* handled) -> LRESULT {
        // Only File's WM_INITMENUPOPUP is acted on, found by the handle in wParam.
        if (message == WM_INITMENUPOPUP && HMENU(static_cast<DWORD>(wParam)) == file) {
            EnableMenuItem(file, 0, MF_BYPOSITION | MF_GRAYED);
            EnableMenuItem(file, 3, MF_BYPOSITION | MF_GRAYED);
        }
        *handled = false;
        return 0;
    };
    // With Open and Wrap greyed, the first Down skips to More and the second reaches Exit, 103.
    EXPECT_EQ(Track(TPM_RETURNCMD, {Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN)}), 103);
    recorder.reply = nullptr;
}

}  // namespace

namespace {

// A script that taps or types while the program's menu is open drives the menu; the menu is
// opened by the program's own message, as a list's tap-and-hold would.
TEST_F(PopupMenuTest, ScriptsDriveAnOpenMenu)
{
    struct Case {
        const char* script;
        UINT command;
    };
    // Menu at 20,30: edge 3, then Open 17, separator 7, Save, Wrap, More 17 each: Exit at 108..125.
    const Case cases[] = {
        {"idle\ntap 40 116\n", 103},
        {"idle\nkey Down\nkey Down\nkey Enter\n", 102},
        {"idle\ntap 200 300\n", 0},
    };
    for (const Case& each : cases) {
        std::vector<platform::ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(platform::ParseScript(each.script, "menu", commands, error)) << error;
        // 99 is no answer TrackPopupMenu gives here, so a case that never opened the menu fails
        // rather than passing as 0.
        UINT chosen = 99;
        recorder.reply = [&](HWND hwnd, UINT message, WPARAM, LPARAM, bool* handled) -> LRESULT {
            *handled = message == WM_USER;
            if (message == WM_USER) {
                // 40,116 lies in Exit's row for 103; Down twice skips greyed Save to Wrap for 102;
                // 200,300 is outside the menu for 0.
                chosen = static_cast<UINT>(TrackPopupMenu(file, TPM_RETURNCMD, 20, 30, 0, hwnd, nullptr));
                PostQuitMessage(0);
            }
            return 0;
        };
        {
            // Scoped so each case's session goes away before the next is installed.
            platform::ScriptSession session("menu", commands, false, true);
            session.Install();
            PostMessageW(owner, WM_USER, 0, 0);
            MSG msg;
            // The menu runs inside DispatchMessageW; the loop ends on the WM_QUIT that
            // PostQuitMessage queues.
            while (GetMessageW(&msg, HWND(), 0, 0) > 0)
                DispatchMessageW(&msg);
            EXPECT_FALSE(session.Failed()) << session.Error();
        }
        recorder.reply = nullptr;
        EXPECT_EQ(chosen, each.command) << each.script;
    }
}

}  // namespace
