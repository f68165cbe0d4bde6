// The command bar: its menu bar, combo boxes at button positions, adornments, height and
// visibility, and what it refuses.
#include "BarLog.h"
#include "ProgramBands.h"

#include "commctrl/CommandBar.h"
#include "user/Input.h"
#include "user/MenuBar.h"
#include "user/controls/ComboBox.h"
#include "user/tests/MenuDriver.h"

#include <gtest/gtest.h>

#include <vector>

using bartest::BarLog;
using bartest::Heard;

namespace {

// The value one pixel of the close button's sunken edge must read while it is held down.
constexpr DWORD kShadow = 0x808080;
// Control id given at creation, read back through GetDlgCtrlID.
constexpr int kBarId = 30;

// Builds a menu bar of two popups whose first title is the argument, so two menus can differ in
// width. The item ids are what WM_COMMAND carries: tapping Delete must yield 40019. The caller
// owns the result, so tests push it into menus for TearDown to destroy.
HMENU MakeMenu(const WCHAR* first)
{
    HMENU bar = CreateMenu();
    HMENU task = CreatePopupMenu();
    AppendMenuW(task, MF_STRING, 40014, u"New Task");
    AppendMenuW(task, MF_STRING, 40019, u"Delete");
    HMENU view = CreatePopupMenu();
    AppendMenuW(view, MF_STRING, 40048, u"All Tasks");
    AppendMenuW(bar, MF_POPUP, static_cast<std::uintptr_t>(task.value), first);
    AppendMenuW(bar, MF_POPUP, static_cast<std::uintptr_t>(view.value), u"View");
    return bar;
}

// Carries a menu handle in the name argument of CommandBar_InsertMenubarEx; the tests pass
// HINSTANCE() alongside it.
LPWSTR AsName(HMENU menu)
{
    return reinterpret_cast<LPWSTR>(static_cast<std::uintptr_t>(menu.value));
}

// Walks the bar's direct children in z order and returns the first whose class name equals
// MenuBar::kClassName, or a null HWND. GetClassNameW truncates to 15 characters, so a longer class
// name could never match.
HWND MenuBarOf(HWND bar)
{
    for (HWND child = GetWindow(bar, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        WCHAR name[16] = {};
        GetClassNameW(child, name, 16);
        if (std::u16string_view(name) == platform::MenuBar::kClassName)
            return child;
    }
    return HWND();
}

class CommandBarTest : public ::testing::Test {
protected:
    // Input is reset and pending messages pumped before the parent exists, so nothing left from an
    // earlier test reaches it. The log is cleared after creation, so each test hears only its own
    // messages.
    void SetUp() override
    {
        platform::Input::Reset();
        usertest::Pump();
        log.CreateParent();
        bar = CommandBar_Create(HINSTANCE(), log.parent, kBarId);
        usertest::Pump();
        log.Clear();
    }
    // A modal hook or capture left by a failing menu test is cleared first. The menus are
    // destroyed here because a menu handed to the bar stays the caller's.
    void TearDown() override
    {
        platform::SetModalLoopHook(nullptr);
        ReleaseCapture();
        log.Reset();
        for (HMENU menu : menus)
            DestroyMenu(menu);
        platform::Input::Reset();
    }
    // Adds one button per call, with command ids 100, 101 and so on; tests expect 100 plus a
    // button's index in WM_COMMAND.
    void AddButtons(int count)
    {
        for (int i = 0; i < count; ++i) {
            TBBUTTON button{};
            button.idCommand = 100 + i;
            button.fsState = TBSTATE_ENABLED;
            CommandBar_AddButtons(bar, 1, &button);
        }
    }
    // Rectangle of the item at this index in the bar's client coordinates; stays empty if
    // TB_GETITEMRECT fails.
    RECT ItemRect(int index)
    {
        RECT rect{};
        SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // Maps a child's screen rectangle into the bar's client coordinates, both corners as a
    // two-POINT array, so it can be compared with ItemRect.
    RECT WindowRectIn(HWND child)
    {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(HWND(), bar, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    BarLog log;
    // Replaced by NothingLiesUnderTheAdornments, which destroys and recreates the bar for each
    // case.
    HWND bar;
    std::vector<HMENU> menus;
};

TEST_F(CommandBarTest, ItSitsAtTheTopOfItsParentAndShowsOrHides)
{
    RECT rect{};
    GetWindowRect(bar, &rect);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right - rect.left, 240);
    EXPECT_EQ(CommandBar_Height(bar), 26) << "a 16 x 16 image's button and its margins";
    EXPECT_EQ(GetDlgCtrlID(bar), kBarId);
    EXPECT_TRUE(CommandBar_IsVisible(bar));
    EXPECT_TRUE(CommandBar_Show(bar, FALSE));
    EXPECT_FALSE(CommandBar_IsVisible(bar));
    EXPECT_TRUE(CommandBar_Show(bar, TRUE));
    EXPECT_TRUE(CommandBar_IsVisible(bar));
    EXPECT_TRUE(CommandBar_Destroy(bar));
    EXPECT_FALSE(IsWindow(bar));
}

// The menu bar is inserted at index 0 ahead of two buttons, so the count is 3 and GetMenu finds it
// only at index 0.
TEST_F(CommandBarTest, TheMenuBarSitsInItsButtonAndSendsItsCommandsToTheParent)
{
    AddButtons(2);
    menus.push_back(MakeMenu(u"Task"));
    ASSERT_TRUE(CommandBar_InsertMenubarEx(bar, HINSTANCE(), AsName(menus[0]), 0));
    EXPECT_EQ(CommandBar_GetMenu(bar, 0), menus[0]);
    EXPECT_EQ(CommandBar_GetMenu(bar, 1), HMENU()) << "a button, not the menu bar";
    EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 3);
    HWND menuBar = MenuBarOf(bar);
    ASSERT_NE(menuBar, HWND());
    RECT slot = ItemRect(0);
    RECT placed = WindowRectIn(menuBar);
    EXPECT_EQ(slot.right - slot.left, platform::MenuBar::IdealSize(menuBar).cx) << "as wide as its items";
    EXPECT_EQ(placed.left, slot.left);
    EXPECT_EQ(placed.right, slot.right);
    EXPECT_EQ(ItemRect(1).left, slot.right) << "the buttons follow it";

    RECT task{};
    platform::MenuBar::ItemRect(menuBar, 0, task);
    // The tap on the Task item opens its popup; the driver's scripted step then taps Delete inside
    // it.
    POINT taskAt = bartest::CentreOnScreen(menuBar, task);
    {
        usertest::MenuDriver driver({[] { usertest::InjectTap(usertest::ItemCentre(u"Delete")); }});
        bartest::Tap(taskAt);
        usertest::Pump();
        EXPECT_FALSE(driver.Overran());
    }
    EXPECT_HEARD(log, {{WM_COMMAND, 40019, 0}});

    // A second menu bar takes the first one's place.
    menus.push_back(MakeMenu(u"Tasks"));
    // Inserting again replaces the menu bar rather than adding one, so the count stays 3.
    ASSERT_TRUE(CommandBar_InsertMenubarEx(bar, HINSTANCE(), AsName(menus[1]), 0));
    EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 3);
    EXPECT_EQ(CommandBar_GetMenu(bar, 0), menus[1]);
    EXPECT_TRUE(IsMenu(menus[0])) << "a menu handed in stays the caller's";
    // Lengthening the View item changes the menu bar's ideal width; only CommandBar_DrawMenuBar
    // makes the slot follow it.
    ModifyMenuW(menus[1], 1, MF_BYPOSITION | MF_STRING, 40048, u"All of the tasks here");
    EXPECT_TRUE(CommandBar_DrawMenuBar(bar, 0));
    EXPECT_EQ(ItemRect(0).right - ItemRect(0).left, platform::MenuBar::IdealSize(MenuBarOf(bar)).cx)
        << "redrawn, it takes its new width";
}

// A menu loaded from resources is owned by the bar, unlike one handed in.
TEST_F(CommandBarTest, AMenuOfAModulesResourcesIsTheBarsOwn)
{
    HMODULE module = bartest::ProgramResources();
    ASSERT_TRUE(module);
    EXPECT_FALSE(CommandBar_InsertMenubar(bar, module, 9999, 0)) << "no such menu";
    // The failed load left no placeholder behind.
    EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 0);
    ASSERT_TRUE(CommandBar_InsertMenubar(bar, module, 143, 0));
    HMENU menu = CommandBar_GetMenu(bar, 0);
    EXPECT_TRUE(IsMenu(menu));
    EXPECT_GT(GetMenuItemCount(menu), 1);
    DestroyWindow(bar);
    EXPECT_FALSE(IsMenu(menu)) << "destroyed with the bar";
}

TEST_F(CommandBarTest, AComboBoxTakesAButtonPositionAndTellsTheParent)
{
    AddButtons(3);
    // The scroll bar's width plus 76, so the width check holds whatever the system metric.
    int width = GetSystemMetrics(SM_CXVSCROLL) + 76;
    // Inserted at position 1 of three buttons: the count becomes 4 and the old button 1 moves to
    // index 2.
    HWND combo = CommandBar_InsertComboBox(bar, HINSTANCE(), width, CBS_DROPDOWNLIST | WS_VSCROLL, 1020, 1);
    ASSERT_NE(combo, HWND());
    EXPECT_EQ(GetParent(combo), bar);
    EXPECT_EQ(GetDlgCtrlID(combo), 1020);
    EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 4);
    RECT slot = ItemRect(1);
    RECT placed = WindowRectIn(combo);
    EXPECT_EQ(slot.right - slot.left, width);
    EXPECT_EQ(placed.left, slot.left);
    EXPECT_EQ(placed.right, slot.right);
    EXPECT_GE(placed.top, 0);
    EXPECT_LE(placed.bottom, CommandBar_Height(bar)) << "the closed field fits the bar";
    // Top and bottom gaps may differ by one pixel when the height left over is odd.
    EXPECT_NEAR(placed.top, CommandBar_Height(bar) - placed.bottom, 1) << "centred";
    EXPECT_EQ(ItemRect(2).left, slot.right);

    for (const WCHAR* text : {u"All", u"Active", u"Completed"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SetFocus(combo);
    log.Clear();
    // Down on the focused drop-down list moves the selection; exactly one CBN_SELCHANGE must reach
    // the parent, carrying the combo box's id 1020.
    bartest::Key(VK_DOWN);
    std::vector<Heard> picks;
    for (const Heard& each : log.Of(WM_COMMAND))
        if (each.code == CBN_SELCHANGE)
            picks.push_back(each);
    ASSERT_EQ(picks.size(), 1u) << log.Describe();
    EXPECT_EQ(picks[0].id, 1020);

    // Deleting the combo box's position destroys the combo box too.
    EXPECT_TRUE(SendMessageW(bar, TB_DELETEBUTTON, 1, 0));
    EXPECT_FALSE(IsWindow(combo)) << "the combo box goes with its button";

    // The placeholder is the bar's own: a program's refused TBBUTTON size does not matter.
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, 20, 0);
    EXPECT_NE(CommandBar_InsertComboBox(bar, HINSTANCE(), width, CBS_DROPDOWNLIST, 1021, 0), HWND());
    // Three buttons plus the new combo box.
    EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 4);
}

TEST_F(CommandBarTest, TheAdornmentsSitAtTheRightEnd)
{
    AddButtons(2);
    // A nonzero last argument is refused.
    EXPECT_FALSE(CommandBar_AddAdornments(bar, 0, 1)) << "reserved must be 0";
    EXPECT_TRUE(CommandBar_AddAdornments(bar, CMDBAR_HELP, 0));
    usertest::Pump();
    // Close: 18 pixels wide, 2 from the edge, 20 high, centred in the 26-pixel bar.
    POINT close{229, 13};
    POINT help{209, 13};
    bartest::Press(close);
    usertest::Pump();
    // (220, 3) is the close button's top-left corner.
    EXPECT_EQ(bartest::Pixel(220, 3), kShadow) << "pressed, it is sunken";
    bartest::Release(close);
    bartest::Tap(help);
    // Releasing on close yields WM_CLOSE; tapping help yields WM_HELP.
    EXPECT_HEARD(log, {{WM_CLOSE}, {WM_HELP}});
    bartest::Closeup("commandbar-adornments", RECT{180, 0, 240, 26}, 6);
}

// Buttons and hosted windows that would reach under the adornments are left out: the
// adornments' strip shows only the face, a tap there chooses no button, and a combo box
// that does not fit is hidden until there is room for it.
TEST_F(CommandBarTest, NothingLiesUnderTheAdornments)
{
    // One layout that puts the last item across the adornments' edge.
    struct FitCase {
        const char* name;
        int buttons;
        int comboWidth;  // 0: none
    };
    const FitCase cases[] = {{"a button across the edge", 10, 0}, {"a combo box across the edge", 7, 60}};
    for (const FitCase& each : cases) {
        SCOPED_TRACE(each.name);
        DestroyWindow(bar);
        bar = CommandBar_Create(HINSTANCE(), log.parent, kBarId);
        AddButtons(each.buttons);
        HWND combo;
        if (each.comboWidth)
            combo = CommandBar_InsertComboBox(bar, HINSTANCE(), each.comboWidth, CBS_DROPDOWNLIST, 1021, each.buttons);
        ASSERT_TRUE(CommandBar_AddAdornments(bar, 0, 0));
        usertest::Pump();
        // The combo box is appended after the buttons, at index buttons; without it the last item
        // is buttons - 1.
        RECT last = ItemRect(each.buttons - (each.comboWidth ? 0 : 1));
        RECT client{};
        GetClientRect(bar, &client);
        const int edge = 218;  // the close button's 18 pixels, its gaps and margin
        ASSERT_LT(last.left, edge);
        ASSERT_GT(last.right, edge) << "the case puts the last item across the adornments' edge";
        // Every third column from just inside the last item up to the edge, at half height, must
        // read the face value.
        for (int x = last.left + 1; x < edge; x += 3)
            EXPECT_EQ(bartest::Pixel(x, client.bottom / 2), 0xC0C0C0u) << "nothing drawn at " << x;
        if (combo) {
            EXPECT_FALSE(IsWindowVisible(combo));
            // Removing the first button moves everything left by one button, leaving room for the
            // combo box.
            SendMessageW(bar, TB_DELETEBUTTON, 0, 0);
            EXPECT_TRUE(IsWindowVisible(combo)) << "shown when there is room for it";
        } else {
            log.Clear();
            // A tap on the hidden part of the last button must choose nothing. The expected log
            // holds only the following tap on the button before it: 108 for ten buttons.
            bartest::Tap(POINT{(last.left + edge) / 2, client.bottom / 2});
            RECT before = ItemRect(each.buttons - 2);
            bartest::Tap(POINT{(before.left + before.right) / 2, client.bottom / 2});
            EXPECT_HEARD(log, {{WM_COMMAND, 100 + each.buttons - 2, 0}});
        }
    }
}

TEST_F(CommandBarTest, BadInputGivesTheFailureResult)
{
    // A real window that is not a command bar.
    HWND notBar = log.parent;
    menus.push_back(MakeMenu(u"Task"));
    EXPECT_EQ(CommandBar_Create(HINSTANCE(), HWND(), 1), HWND()) << "no parent";
    EXPECT_FALSE(CommandBar_Show(notBar, TRUE));
    EXPECT_EQ(CommandBar_AddBitmap(notBar, HINSTANCE(), 1, 1, 16, 16), -1);
    EXPECT_EQ(CommandBar_AddBitmap(bar, HINSTANCE(), 1, 1, 16, 16), -1) << "no such bitmap";
    EXPECT_EQ(CommandBar_InsertComboBox(notBar, HINSTANCE(), 80, CBS_DROPDOWNLIST, 5, 0), HWND());
    EXPECT_EQ(CommandBar_InsertComboBox(bar, HINSTANCE(), 0, CBS_DROPDOWNLIST, 5, 0), HWND()) << "no width";
    EXPECT_FALSE(CommandBar_InsertMenubarEx(notBar, HINSTANCE(), AsName(menus[0]), 0));
    EXPECT_FALSE(CommandBar_InsertMenubarEx(bar, HINSTANCE(), AsName(HMENU(0x7FFF0003u)), 0)) << "a stale menu";
    EXPECT_FALSE(CommandBar_InsertMenubarEx(bar, bartest::ProgramResources(), nullptr, 0));
    EXPECT_FALSE(CommandBar_InsertMenubar(notBar, HINSTANCE(), 1, 0));
    EXPECT_EQ(CommandBar_GetMenu(bar, 0), HMENU());
    EXPECT_EQ(CommandBar_GetMenu(notBar, 0), HMENU());
    EXPECT_FALSE(CommandBar_DrawMenuBar(bar, 0));
    EXPECT_FALSE(CommandBar_AddAdornments(notBar, 0, 0));
    EXPECT_EQ(CommandBar_Height(notBar), 0);
    EXPECT_EQ(CommandBar_Height(HWND()), 0);
    // None of the failed calls left a placeholder in the bar.
    EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 0);
}

}  // namespace
