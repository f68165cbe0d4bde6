// The toolbar: buttons and their states, images from bitmap strips, commands on taps,
// tooltips on tap-and-hold, its place in the parent and its looks.
#include "BarLog.h"

#include "commctrl/ToolTip.h"
#include "commctrl/Toolbar.h"
#include "user/Input.h"

#include <gtest/gtest.h>

#include <vector>

using bartest::BarLog;
using bartest::Heard;

namespace {

// Colours the pixel probes compare against; kFace is also the background each strip is filled
// with, so image pixels outside the black square read the same as the button face.
constexpr DWORD kFace = 0xC0C0C0;
constexpr DWORD kShadow = 0x808080;
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;
constexpr DWORD kInfo = 0xFFFFE1;
// Child identifier handed to CreateWindowExW through its HMENU argument.
constexpr int kId = 20;

// Seven 16 x 16 images on the strips' light grey, each a black square from 4 to 11 with a
// white dot at 5,5.
HBITMAP MakeStrip(int images = 7)
{
    // Pixels run row by row across the whole strip, which is 16 * images wide; with seven images,
    // pixel 5,5 of image 2 sits at 5 * 112 + 2 * 16 + 5 = 597.
    std::vector<DWORD> pixels(static_cast<size_t>(16 * images * 16), kFace);
    for (int image = 0; image < images; ++image)
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                pixels[static_cast<size_t>(y * 16 * images + image * 16 + x)] = (x == 5 && y == 5) ? kWhite : kBlack;
    return platform::CreateBitmapFromPixels(16 * images, 16, pixels.data());
}

// Fields not set here, such as the string and the data, stay zero from the value initialisation.
TBBUTTON Button(int image, int command, BYTE state = TBSTATE_ENABLED, BYTE style = TBSTYLE_BUTTON)
{
    TBBUTTON button{};
    button.iBitmap = image;
    button.idCommand = command;
    button.fsState = state;
    button.fsStyle = style;
    return button;
}

TBBUTTON Separator()
{
    // With iBitmap 0 a separator takes the toolbar's default width, which is six pixels in the
    // slot table of ButtonsKeepWhatTheyAreGiven.
    return Button(0, 0, TBSTATE_INDETERMINATE, TBSTYLE_SEP);
}

// The program's toolbar band: six buttons, three separators.
std::vector<TBBUTTON> ProgramButtons()
{
    // Buttons sit at indices 0, 2, 4, 5, 6 and 8 with images 0 to 5 in order, and separators sit
    // at 1, 3 and 7; the tests below reach buttons by index through ItemRect and Centre, and by
    // command through State.
    return {Button(0, 40014), Separator(),   Button(1, 40019), Separator(), Button(2, 40060),
            Button(3, 40057), Button(4, 40043), Separator(),   Button(5, 40067)};
}

class ToolbarTest : public ::testing::Test {
protected:
    // Resets stylus input and drains queued messages before the parent exists, so nothing left by
    // an earlier test reaches the new one.
    void SetUp() override
    {
        platform::Input::Reset();
        usertest::Pump();
        log.CreateParent();
    }
    // Capture is released first, since an assertion that fails mid-drag ends the test with capture
    // still held; input is reset again so the next test starts with no stylus state.
    void TearDown() override
    {
        ReleaseCapture();
        log.Reset();
        if (strip)
            DeleteObject(strip);
        platform::Input::Reset();
    }
    // Creates the toolbar, gives it the strip and the nine program buttons, then pumps and clears
    // the log so creation-time messages never count toward a test's expectations. The order
    // matters: TB_BUTTONSTRUCTSIZE must come before adding buttons, because
    // BadInputGivesTheFailureResult shows buttons are refused under another size. TB_SETBITMAPSIZE
    // must come before TB_ADDBITMAP, since the size can no longer change once images are in.
    HWND MakeToolbar(DWORD style = TBSTYLE_FLAT | CCS_NODIVIDER)
    {
        toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, log.parent,
                                  HMENU(static_cast<DWORD>(kId)), HINSTANCE(), nullptr);
        SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        SendMessageW(toolbar, TB_SETBITMAPSIZE, 0, MAKELONG(16, 16));
        strip = MakeStrip();
        TBADDBITMAP added{HINSTANCE(), static_cast<UINT_PTR>(strip.value)};
        EXPECT_EQ(SendMessageW(toolbar, TB_ADDBITMAP, 7, reinterpret_cast<LPARAM>(&added)), 0);
        std::vector<TBBUTTON> buttons = ProgramButtons();
        EXPECT_TRUE(SendMessageW(toolbar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())));
        usertest::Pump();
        log.Clear();
        return toolbar;
    }
    // The message's result is ignored, so an index the toolbar rejects yields an empty rectangle.
    RECT ItemRect(int index)
    {
        RECT rect{};
        SendMessageW(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // Takes an item index with separators counted, while State takes a command identifier.
    POINT Centre(int index) { return bartest::CentreOnScreen(toolbar, ItemRect(index)); }
    // Returns -1 for a command no button has, as the end of StateMessagesChangeOneBitOfTheButton
    // checks.
    LRESULT State(int command) { return SendMessageW(toolbar, TB_GETSTATE, static_cast<WPARAM>(command), 0); }
    // Finds a window of the tooltip class and returns it only while it is shown, so a tip that
    // exists but is hidden counts as none.
    HWND VisibleTip()
    {
        HWND tip = FindWindowW(TOOLTIPS_CLASSW, nullptr);
        return IsWindowVisible(tip) ? tip : HWND();
    }

    // Records what the parent window hears; tests compare its heard list with the messages they
    // expect.
    BarLog log;
    // Set by MakeToolbar, which each test calls first; ItemRect, Centre and State all read it.
    HWND toolbar;
    // Created in MakeToolbar and deleted in TearDown.
    HBITMAP strip;
};

TEST_F(ToolbarTest, ButtonsKeepWhatTheyAreGiven)
{
    MakeToolbar();
    EXPECT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 9);
    TBBUTTON got{};
    ASSERT_TRUE(SendMessageW(toolbar, TB_GETBUTTON, 4, reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(got.iBitmap, 2);
    EXPECT_EQ(got.idCommand, 40060);
    EXPECT_EQ(got.fsState, TBSTATE_ENABLED);
    EXPECT_EQ(got.fsStyle, TBSTYLE_BUTTON);
    EXPECT_EQ(SendMessageW(toolbar, TB_COMMANDTOINDEX, 40067, 0), 8);
    EXPECT_EQ(SendMessageW(toolbar, TB_COMMANDTOINDEX, 12345, 0), -1);
    EXPECT_EQ(SendMessageW(toolbar, TB_GETBUTTONSIZE, 0, 0), MAKELONG(23, 22)) << "the image and its margin";

    // Buttons are 23 wide and separators 6, laid edge to edge: 0 to 23, then 23 to 29, and so on
    // up to 156.
    struct Slot {
        int left;
        int right;
    } slots[] = {{0, 23}, {23, 29}, {29, 52}, {52, 58}, {58, 81}, {81, 104}, {104, 127}, {127, 133}, {133, 156}};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ItemRect(i).left, slots[i].left);
        EXPECT_EQ(ItemRect(i).right, slots[i].right);
    }

    SendMessageW(toolbar, TB_HIDEBUTTON, 40019, TRUE);
    RECT hidden{};
    EXPECT_FALSE(SendMessageW(toolbar, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&hidden)));
    // The 23 pixels of index 2 are gone, so index 4 starts at 58 - 23 = 35.
    EXPECT_EQ(ItemRect(4).left, 35) << "a hidden button takes no room";
    SendMessageW(toolbar, TB_HIDEBUTTON, 40019, FALSE);

    // Inserting at 0 pushes 40014 to index 1, and inserting at 99 appends, giving 11 buttons;
    // after index 0 is deleted, the appended copy sits at index 9.
    TBBUTTON first = Button(6, 40001);
    EXPECT_TRUE(SendMessageW(toolbar, TB_INSERTBUTTONW, 0, reinterpret_cast<LPARAM>(&first)));
    EXPECT_EQ(SendMessageW(toolbar, TB_COMMANDTOINDEX, 40014, 0), 1);
    EXPECT_TRUE(SendMessageW(toolbar, TB_INSERTBUTTONW, 99, reinterpret_cast<LPARAM>(&first)))
        << "past the end appends";
    EXPECT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 11);
    EXPECT_TRUE(SendMessageW(toolbar, TB_DELETEBUTTON, 0, 0));
    EXPECT_TRUE(SendMessageW(toolbar, TB_DELETEBUTTON, 9, 0));
    EXPECT_EQ(SendMessageW(toolbar, TB_COMMANDTOINDEX, 40014, 0), 0);
    EXPECT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 9);
    // None of these messages sends anything to the parent.
    EXPECT_TRUE(log.heard.empty()) << log.Describe();
}

TEST_F(ToolbarTest, StateMessagesChangeOneBitOfTheButton)
{
    MakeToolbar();
    struct Case {
        const char* name;
        UINT set;
        UINT ask;
        BYTE bit;
    } cases[] = {
        {"enabled", TB_ENABLEBUTTON, TB_ISBUTTONENABLED, TBSTATE_ENABLED},
        {"checked", TB_CHECKBUTTON, TB_ISBUTTONCHECKED, TBSTATE_CHECKED},
        {"pressed", TB_PRESSBUTTON, TB_ISBUTTONPRESSED, TBSTATE_PRESSED},
        {"hidden", TB_HIDEBUTTON, TB_ISBUTTONHIDDEN, TBSTATE_HIDDEN},
        {"indeterminate", TB_INDETERMINATE, TB_ISBUTTONINDETERMINATE, TBSTATE_INDETERMINATE},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Every case starts from TBSTATE_ENABLED, which the TB_SETSTATE at the loop's end
        // restores, so before | bit sets just the tested flag; for "enabled" the bit is already
        // set, and clearing it leaves 0.
        BYTE before = static_cast<BYTE>(State(40057));
        // The flag travels in the low word of lParam; the unknown-command check below passes a
        // plain TRUE, which has the same low word.
        EXPECT_TRUE(SendMessageW(toolbar, each.set, 40057, MAKELONG(TRUE, 0)));
        EXPECT_TRUE(SendMessageW(toolbar, each.ask, 40057, 0));
        EXPECT_EQ(State(40057), before | each.bit);
        EXPECT_TRUE(SendMessageW(toolbar, each.set, 40057, MAKELONG(FALSE, 0)));
        EXPECT_FALSE(SendMessageW(toolbar, each.ask, 40057, 0));
        EXPECT_EQ(State(40057), before & ~each.bit);
        EXPECT_EQ(State(40043), TBSTATE_ENABLED) << "the neighbour is untouched";
        EXPECT_FALSE(SendMessageW(toolbar, each.set, 777, TRUE)) << "no such command";
        // Asking about an unknown command gives -1, not FALSE.
        EXPECT_EQ(SendMessageW(toolbar, each.ask, 777, 0), -1);
        SendMessageW(toolbar, TB_SETSTATE, 40057, MAKELONG(TBSTATE_ENABLED, 0));
    }
    // TB_SETSTATE replaces the whole state, so the button loses TBSTATE_ENABLED and reads back as
    // TBSTATE_CHECKED alone.
    EXPECT_TRUE(SendMessageW(toolbar, TB_SETSTATE, 40060, MAKELONG(TBSTATE_CHECKED, 0)));
    EXPECT_EQ(State(40060), TBSTATE_CHECKED);
    EXPECT_FALSE(SendMessageW(toolbar, TB_SETSTATE, 777, MAKELONG(TBSTATE_CHECKED, 0)));
    EXPECT_EQ(State(777), -1);
}

TEST_F(ToolbarTest, BadInputGivesTheFailureResult)
{
    MakeToolbar();
    TBBUTTON button = Button(0, 5);
    TBADDBITMAP noBitmap{HINSTANCE(), 0};
    TBADDBITMAP staleBitmap{HINSTANCE(), 0x7FFF0001};
    const LPWSTR* noTips = nullptr;
    RECT rect{};
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    } cases[] = {
        {"add without buttons", TB_ADDBUTTONSW, 2, 0, FALSE},
        {"add a negative count", TB_ADDBUTTONSW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&button), FALSE},
        {"insert without a button", TB_INSERTBUTTONW, 0, 0, FALSE},
        {"delete past the end", TB_DELETEBUTTON, 9, 0, FALSE},
        {"delete before the start", TB_DELETEBUTTON, static_cast<WPARAM>(-1), 0, FALSE},
        {"get without a button", TB_GETBUTTON, 0, 0, FALSE},
        {"get past the end", TB_GETBUTTON, 9, reinterpret_cast<LPARAM>(&button), FALSE},
        {"rectangle without a rectangle", TB_GETITEMRECT, 0, 0, FALSE},
        {"rectangle past the end", TB_GETITEMRECT, 9, reinterpret_cast<LPARAM>(&rect), FALSE},
        {"rectangle of no command", TB_GETRECT, 777, reinterpret_cast<LPARAM>(&rect), FALSE},
        {"bitmap without a description", TB_ADDBITMAP, 1, 0, -1},
        {"bitmap of no images", TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&noBitmap), -1},
        {"bitmap without a bitmap", TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&noBitmap), -1},
        {"a stale bitmap", TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&staleBitmap), -1},
        {"a bitmap of a module that has none", TB_ADDBITMAP, 1, 0, -1},
        {"tips without texts", TB_SETTOOLTIPS, 3, reinterpret_cast<LPARAM>(noTips), FALSE},
        {"no bitmap size", TB_SETBITMAPSIZE, 0, MAKELONG(0, 16), FALSE},
        {"another bitmap size once images are in", TB_SETBITMAPSIZE, 0, MAKELONG(20, 20), FALSE},
        {"no button size", TB_SETBUTTONSIZE, 0, MAKELONG(-4, 16), FALSE},
        {"a command for no button", TB_SETCMDID, 9, 1, FALSE},
        {"the image of no command", TB_GETBITMAP, 777, 0, -1},
        {"the image of no command changed", TB_CHANGEBITMAP, 777, 1, FALSE},
    };
    // Each bad call must return its failure value: FALSE for most messages, and -1 for the bitmap
    // and image queries.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(SendMessageW(toolbar, each.message, each.wParam, each.lParam), each.expected);
    }
    // The count is still the nine from MakeToolbar, so no failed call added or removed a button.
    EXPECT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 9);

    // Counts and widths beyond reason stay harmless.
    TBADDBITMAP again{HINSTANCE(), static_cast<UINT_PTR>(strip.value)};
    EXPECT_EQ(SendMessageW(toolbar, TB_ADDBITMAP, 0x7FFFFFFF, reinterpret_cast<LPARAM>(&again)), 7)
        << "the strip's seven images, no more";
    TBBUTTON wide = Separator();
    wide.iBitmap = 0x7FFFFFFF;
    // Inserted at 0, the separator is 0x7FFFFFFF wide; if adding up the widths overflowed, the
    // next item's left edge would land at or below zero.
    EXPECT_TRUE(SendMessageW(toolbar, TB_INSERTBUTTONW, 0, reinterpret_cast<LPARAM>(&wide)));
    EXPECT_GT(ItemRect(1).left, 0);
    // Deleting it brings back the nine program buttons before the struct-size checks below.
    EXPECT_TRUE(SendMessageW(toolbar, TB_DELETEBUTTON, 0, 0));

    // A program built for another TBBUTTON layout (the handheld's 20 bytes) is refused.
    SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, 20, 0);
    EXPECT_FALSE(SendMessageW(toolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)));
    EXPECT_FALSE(SendMessageW(toolbar, TB_INSERTBUTTONW, 0, reinterpret_cast<LPARAM>(&button)));
    // Both refusals leave the count at nine.
    EXPECT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 9);
    EXPECT_TRUE(log.heard.empty()) << log.Describe();
}

TEST_F(ToolbarTest, ATapReleasedOverAButtonSendsItsCommand)
{
    MakeToolbar();
    // The button at index 2 stays disabled for the whole table, so the "disabled button" case taps
    // it.
    SendMessageW(toolbar, TB_ENABLEBUTTON, 40019, FALSE);
    struct Case {
        const char* name;
        std::function<void()> input;
        std::vector<Heard> expected;
    } cases[] = {
        {"a tap", [&] { bartest::Tap(Centre(0)); }, {{WM_COMMAND, 40014, BN_CLICKED}}},
        {"a disabled button", [&] { bartest::Tap(Centre(2)); }, {}},
        {"a separator", [&] { bartest::Tap(Centre(3)); }, {}},
        {"beyond the buttons", [&] { bartest::Tap(POINT{200, Centre(0).y}); }, {}},
        {"released elsewhere", [&] { bartest::Drag(Centre(4), Centre(5)); }, {}},
        {"off and back again", [&] {
             // Pressing, sliding off, sliding back onto index 8 and releasing there still sends
             // 40067, because only where the stylus lifts decides.
             bartest::Press(Centre(8));
             bartest::MoveTo(POINT{Centre(8).x, 200});
             bartest::MoveTo(Centre(8));
             bartest::Release(Centre(8));
         }, {{WM_COMMAND, 40067, BN_CLICKED}}},
        {"a double tap", [&] { bartest::DoubleTap(Centre(6)); },
         {{WM_COMMAND, 40043, BN_CLICKED}, {WM_COMMAND, 40043, BN_CLICKED}}},
    };
    // The "beyond the buttons" case uses x = 200, which lies past the last item, since that item
    // ends at 156.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The log is cleared per case so each expectation sees only that case's input.
        log.Clear();
        each.input();
        EXPECT_HEARD(log, each.expected);
        // After every gesture, capture must be released and index 4 (command 40060), where the
        // drag starts, must not be left pressed.
        EXPECT_EQ(GetCapture(), HWND());
        EXPECT_FALSE(SendMessageW(toolbar, TB_ISBUTTONPRESSED, 40060, 0));
    }
}

TEST_F(ToolbarTest, TheCommandNamesTheToolbarAndGoesToTheNotifyWindow)
{
    MakeToolbar();
    // A second window from the message recorder, filtered to WM_COMMAND, serves as the new notify
    // window.
    HWND other = usertest::MessageRecorder::Instance().Create(5, WS_VISIBLE, HWND(), RECT{0, 200, 100, 300});
    usertest::MessageRecorder::Instance().Only({WM_COMMAND});
    usertest::MessageRecorder::Instance().Clear();
    bartest::Tap(Centre(0));
    // Keeps only the messages the recorder logged for the second window.
    auto received = [&] {
        std::vector<usertest::Recorded> some;
        for (const usertest::Recorded& each : usertest::MessageRecorder::Instance().Messages())
            if (each.hwnd == other)
                some.push_back(each);
        return some;
    };
    // Before TB_SETPARENT the tap's command goes to the parent alone.
    ASSERT_EQ(log.heard.size(), 1u);
    EXPECT_TRUE(received().empty());

    // TB_SETPARENT returns the previous notify window, here the parent.
    EXPECT_EQ(SendMessageW(toolbar, TB_SETPARENT, static_cast<WPARAM>(other.value), 0),
              static_cast<LRESULT>(log.parent.value));
    log.Clear();
    bartest::Tap(Centre(0));
    EXPECT_TRUE(log.heard.empty()) << log.Describe();
    std::vector<usertest::Recorded> messages = received();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].hwnd, other);
    // wParam packs the command in the low word and BN_CLICKED in the high word; lParam carries the
    // toolbar's handle even though the receiving window is not its parent.
    EXPECT_EQ(messages[0].wParam, MAKEWPARAM(40014, BN_CLICKED));
    EXPECT_EQ(messages[0].lParam, static_cast<LPARAM>(toolbar.value));
}

TEST_F(ToolbarTest, CheckButtonsToggleAndGroupsKeepOneChecked)
{
    MakeToolbar();
    // Appended after the nine program buttons, these land at indices 9 to 13: the lone check
    // button at 9, a separator at 10, and the group at 11, 12 and 13 with commands 2, 3 and 4.
    std::vector<TBBUTTON> checks = {Button(0, 1, TBSTATE_ENABLED, TBSTYLE_CHECK), Separator(),
                                    Button(1, 2, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP),
                                    Button(2, 3, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP),
                                    Button(3, 4, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP)};
    SendMessageW(toolbar, TB_ADDBUTTONSW, checks.size(), reinterpret_cast<LPARAM>(checks.data()));
    auto checked = [&](int command) { return SendMessageW(toolbar, TB_ISBUTTONCHECKED, command, 0) == TRUE; };
    bartest::Tap(Centre(9));
    EXPECT_TRUE(checked(1));
    bartest::Tap(Centre(9));
    EXPECT_FALSE(checked(1)) << "a lone check button toggles";
    bartest::Tap(Centre(11));
    EXPECT_TRUE(checked(2));
    bartest::Tap(Centre(12));
    EXPECT_FALSE(checked(2)) << "one of a group at a time";
    EXPECT_TRUE(checked(3));
    bartest::Tap(Centre(12));
    EXPECT_TRUE(checked(3)) << "a group button stays checked";
    SendMessageW(toolbar, TB_CHECKBUTTON, 4, TRUE);
    EXPECT_FALSE(checked(3)) << "checked by message, too";
    // Five taps give five commands; TB_CHECKBUTTON sends none.
    EXPECT_EQ(log.Of(WM_COMMAND).size(), 5u);
}

TEST_F(ToolbarTest, ATapAndHoldShowsTheButtonsTipUntilTheStylusLifts)
{
    MakeToolbar();
    const WCHAR* texts[] = {u"New Task", u"Delete Task", u"Due by Today", u"Due Within a Week", u"Due Today",
                            u"Category"};
    // Six texts for six buttons, with separators skipped, so index 2 (the second button) gets the
    // second text and index 8 gets the sixth.
    EXPECT_TRUE(SendMessageW(toolbar, TB_SETTOOLTIPS, 6, reinterpret_cast<LPARAM>(texts)));
    bartest::Press(Centre(2));
    EXPECT_EQ(VisibleTip(), HWND()) << "not before the hold";
    bartest::HoldHere(Centre(2));
    HWND tip = VisibleTip();
    ASSERT_NE(tip, HWND());
    WCHAR text[32] = {};
    GetWindowTextW(tip, text, 32);
    EXPECT_EQ(std::u16string(text), u"Delete Task") << "the second button's tip: separators have none";
    RECT tipRect{};
    GetWindowRect(tip, &tipRect);
    RECT button = ItemRect(2);
    // Maps the item rectangle to screen coordinates so it can be compared with the tip's window
    // rectangle.
    MapWindowPoints(toolbar, HWND(), reinterpret_cast<POINT*>(&button), 2);
    EXPECT_GT(tipRect.top, button.bottom) << "below the button";
    EXPECT_EQ(tipRect.left, button.left);
    // Pumped so the tip has painted before its pixels are read.
    usertest::Pump();
    EXPECT_EQ(bartest::Pixel(tipRect.left, tipRect.top), kBlack) << "a black frame";
    EXPECT_EQ(bartest::Pixel(tipRect.right - 2, tipRect.top + 1), kInfo) << "the tooltip colour";
    EXPECT_GT(bartest::InkIn(tipRect), 20) << "the text";
    bartest::Closeup("toolbar-tip", RECT{0, 0, 120, tipRect.bottom + 2}, 4);
    EXPECT_EQ(GetActiveWindow(), log.parent) << "the tip takes no activation";
    EXPECT_TRUE(log.heard.empty()) << log.Describe();

    // Moving off the button reads the tip without the command.
    bartest::MoveTo(POINT{Centre(2).x, 150});
    // Lifting away from the button hides the tip and sends no command.
    bartest::Release(POINT{Centre(2).x, 150});
    EXPECT_EQ(VisibleTip(), HWND());
    EXPECT_TRUE(log.heard.empty()) << log.Describe();

    // Hold presses, waits and releases, as the command and the hidden tip afterwards show, so the
    // tip's text is read through FindWindowW because VisibleTip would already return no window.
    bartest::Hold(Centre(8));
    GetWindowTextW(FindWindowW(TOOLTIPS_CLASSW, nullptr), text, 32);
    EXPECT_EQ(std::u16string(text), u"Category");
    // Released over the button, the command counts.
    EXPECT_HEARD(log, {{WM_COMMAND, 40067, BN_CLICKED}});
    EXPECT_EQ(VisibleTip(), HWND());

    // With one text, only the first button has a tip, which leaves index 8 without one.
    SendMessageW(toolbar, TB_SETTOOLTIPS, 1, reinterpret_cast<LPARAM>(texts));
    log.Clear();
    bartest::Press(Centre(8));
    bartest::HoldHere(Centre(8));
    EXPECT_EQ(VisibleTip(), HWND()) << "a button without a tip shows none";
    bartest::Release(Centre(8));
}

TEST_F(ToolbarTest, ItSitsAtTheParentsTopAsHighAsItsButtons)
{
    // Without CCS_NODIVIDER the toolbar draws its divider, which adds the 2 at the top of the
    // expected height.
    MakeToolbar(TBSTYLE_FLAT);
    RECT rect{};
    GetWindowRect(toolbar, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    // The toolbar is expected to stretch across the parent's 240-pixel width.
    EXPECT_EQ(rect.right, 240);
    EXPECT_EQ(rect.bottom, 2 + 22 + 4) << "divider, button and margins";
    // The position and size passed to MoveWindow do not stick: the toolbar goes back to the top
    // and stays 28 high.
    MoveWindow(toolbar, 10, 100, 50, 50, TRUE);
    GetWindowRect(toolbar, &rect);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.bottom, 28);
    // Items begin below the 2-pixel divider and a 2-pixel margin.
    EXPECT_EQ(ItemRect(0).top, 2 + 2);
    usertest::Pump();
    // A dark row 0 above a light row 1 makes the etched divider.
    EXPECT_EQ(bartest::Pixel(100, 0), kShadow) << "the divider is etched";
    EXPECT_EQ(bartest::Pixel(100, 1), kWhite);
}

TEST_F(ToolbarTest, FlatButtonsSinkWhenPressedAndSeparatorsAreEtched)
{
    MakeToolbar();
    SendMessageW(toolbar, TB_PRESSBUTTON, 40060, TRUE);
    SendMessageW(toolbar, TB_CHECKBUTTON, 40057, TRUE);
    SendMessageW(toolbar, TB_ENABLEBUTTON, 40043, FALSE);
    usertest::Pump();
    RECT normal = ItemRect(0);
    RECT pressed = ItemRect(4);
    RECT checked = ItemRect(5);
    RECT disabled = ItemRect(6);
    RECT separator = ItemRect(3);
    // Images sit 3 pixels in from the button's left and top edges, so image pixel x,y lands at
    // left + 3 + x, top + 3 + y.
    int imageTop = normal.top + 3;
    // The pressed probe reads the spot of image pixel 5,5. Unshifted, that would be the white dot,
    // but shifted one pixel down and right it shows image pixel 4,4, which is black. The separator
    // probes straddle its middle: for the separator from 52 to 58, x 54 is dark and x 55 is light.
    struct Probe {
        const char* name;
        int x;
        int y;
        DWORD expected;
    } probes[] = {
        {"a button's corner stays flat", normal.left, normal.top, kFace},
        {"its image", normal.left + 3 + 8, imageTop + 8, kBlack},
        {"beside its image", normal.left + 3 + 1, imageTop + 8, kFace},
        {"a pressed button's top left", pressed.left, pressed.top, kShadow},
        {"its bottom right", pressed.right - 1, pressed.bottom - 1, kWhite},
        {"its image, one pixel lower right", pressed.left + 3 + 4 + 1, imageTop + 4 + 1, kBlack},
        {"a checked button's top left", checked.left, checked.top, kShadow},
        {"a disabled image is grey", disabled.left + 3 + 8, imageTop + 8, kShadow},
        {"with its light shadow", disabled.left + 3 + 12, imageTop + 12, kWhite},
        {"a separator's dark line", (separator.left + separator.right) / 2 - 1, separator.top + 8, kShadow},
        {"and its light line", (separator.left + separator.right) / 2, separator.top + 8, kWhite},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        EXPECT_EQ(bartest::Pixel(probe.x, probe.y), probe.expected);
    }
    // Horizontal neighbours differ by exactly the white-versus-face bits while diagonal ones
    // match, which gives a checkerboard of white and face.
    DWORD dither[] = {bartest::Pixel(checked.left + 1, checked.top + 1), bartest::Pixel(checked.left + 2, checked.top + 1),
                      bartest::Pixel(checked.left + 2, checked.top + 2)};
    EXPECT_EQ(dither[0] ^ dither[1], kWhite ^ kFace) << "a checked face is dithered with white";
    EXPECT_EQ(dither[0], dither[2]);
    bartest::Closeup("toolbar-states", RECT{0, 0, 160, 28}, 4);
}

}  // namespace
