// The tab control: items and selection by message, the notifications of taps and keys
// (with refusals), the display area, tabs that scroll or wrap, and its looks.
#include "NotifyLog.h"

#include "commctrl/CommCtrl.h"
#include "commctrl/TabControl.h"
#include "testing/PngFile.h"
#include "user/Input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using commctrltest::kAny;
using commctrltest::Note;
using commctrltest::NotifyLog;

namespace {

// Pixel values for the looks test, and the id every tab control in the file is created with.
constexpr DWORD kFace = 0xC0C0C0;
constexpr DWORD kWhite = 0xFFFFFF;
constexpr int kTabId = 7;

// Each test owns one tab control in tab, made as a child of the log's parent. The notifications
// that parent receives are recorded in log.notes.
class TabControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Input::Reset();
        usertest::Pump();
        log.CreateParent();
    }
    void TearDown() override
    {
        ReleaseCapture();
        log.Reset();
        platform::Input::Reset();
    }
    // A tab control 200 x 120 at (10, 10) with the given tabs.
    HWND MakeTabs(const std::vector<std::u16string>& titles, DWORD style = 0, RECT rect = RECT{10, 10, 210, 130})
    {
        tab = CreateWindowExW(0, WC_TABCONTROLW, u"", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, log.parent,
                              HMENU(static_cast<DWORD>(kTabId)), HINSTANCE(), nullptr);
        // Item i gets the parameter 100 + i, so the second tab carries 101. One test reads that
        // value back.
        for (size_t i = 0; i < titles.size(); ++i)
            Insert(static_cast<int>(i), titles[i], static_cast<LPARAM>(100 + i));
        usertest::Pump();
        log.Clear();
        return tab;
    }
    int Insert(int index, const std::u16string& title, LPARAM param = 0)
    {
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        // The title is only borrowed for the insert call, so the control must copy the text.
        item.pszText = const_cast<LPWSTR>(title.c_str());
        item.lParam = param;
        return TabCtrl_InsertItem(tab, index, &item);
    }
    std::u16string Title(int index)
    {
        WCHAR text[32] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 32;
        // "(none)" stands for a failed TCM_GETITEM, so tests can tell a missing index from an
        // empty title.
        return TabCtrl_GetItem(tab, index, &item) ? std::u16string(text) : u"(none)";
    }
    // The middle of a tab on the screen.
    POINT Middle(int index)
    {
        RECT rect{};
        TabCtrl_GetItemRect(tab, index, &rect);
        POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        // Item rectangles are in the control's client coordinates. Taps need screen coordinates.
        ClientToScreen(tab, &middle);
        return middle;
    }
    void TapTab(int index)
    {
        POINT at = Middle(index);
        commctrltest::Tap(at.x, at.y);
    }

    NotifyLog log;
    HWND tab;
};

TEST_F(TabControlTest, ItemsAreInsertedReadChangedAndDeleted)
{
    // The control holds View and General, and inserting the first tab chose it.
    MakeTabs({u"View", u"General"});
    EXPECT_EQ(TabCtrl_GetItemCount(tab), 2);
    EXPECT_EQ(TabCtrl_GetCurSel(tab), 0) << "the first tab of an empty control is chosen";
    // There are 2 items, so index 9 is clamped and "Sort" lands at index 2.
    EXPECT_EQ(Insert(9, u"Sort"), 2) << "an index past the end appends";
    EXPECT_EQ(Insert(0, u"Fonts"), 0);
    EXPECT_EQ(Insert(-1, u"Bad"), -1);
    // Inserting "Fonts" at 0 shifts View from 0 to 1, and the selection index moves with it. The
    // order is now Fonts, View, General, Sort.
    EXPECT_EQ(TabCtrl_GetCurSel(tab), 1) << "the selection follows its item";
    EXPECT_EQ(Title(0), u"Fonts");
    EXPECT_EQ(Title(1), u"View");
    EXPECT_EQ(Title(3), u"Sort");
    EXPECT_EQ(Title(4), u"(none)");

    // TCIF_PARAM is in the mask with lParam still zero, so setting the state also overwrites the
    // item's parameter.
    TCITEMW item{};
    item.mask = TCIF_PARAM | TCIF_STATE;
    item.dwStateMask = TCIS_HIGHLIGHTED;
    item.dwState = TCIS_HIGHLIGHTED;
    EXPECT_TRUE(TabCtrl_SetItem(tab, 1, &item));
    item = TCITEMW{};
    item.mask = TCIF_PARAM | TCIF_STATE;
    item.dwStateMask = 0xFF;
    EXPECT_TRUE(TabCtrl_GetItem(tab, 1, &item));
    EXPECT_EQ(item.lParam, 0) << "the parameter was set to 0 with the state";
    EXPECT_EQ(item.dwState, TCIS_HIGHLIGHTED);
    item.mask = TCIF_PARAM;
    // Index 2 is General, which was inserted second by MakeTabs and so keeps 100 + 1.
    TabCtrl_GetItem(tab, 2, &item);
    EXPECT_EQ(item.lParam, 101);

    EXPECT_FALSE(TabCtrl_DeleteItem(tab, 4));
    // Deleting Fonts moves the chosen View from 1 to 0. Deleting View itself then leaves no
    // selection.
    EXPECT_TRUE(TabCtrl_DeleteItem(tab, 0));
    EXPECT_EQ(TabCtrl_GetCurSel(tab), 0) << "the selection follows its item";
    EXPECT_TRUE(TabCtrl_DeleteItem(tab, 0));
    EXPECT_EQ(TabCtrl_GetCurSel(tab), -1) << "the chosen tab's deletion leaves none chosen";
    EXPECT_TRUE(TabCtrl_DeleteAllItems(tab));
    EXPECT_EQ(TabCtrl_GetItemCount(tab), 0);
    EXPECT_TRUE(log.notes.empty()) << log.Describe();
}

TEST_F(TabControlTest, BadInputGivesTheDocumentedFailures)
{
    MakeTabs({u"One"});
    // Each null item or rectangle pointer is rejected with the failure value that message uses: -1
    // for insert and hit test, FALSE or 0 for the rest.
    EXPECT_EQ(SendMessageW(tab, TCM_INSERTITEMW, 0, 0), -1);
    EXPECT_EQ(SendMessageW(tab, TCM_GETITEMW, 0, 0), FALSE);
    EXPECT_EQ(SendMessageW(tab, TCM_SETITEMW, 0, 0), FALSE);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = nullptr;
    item.cchTextMax = 10;
    EXPECT_TRUE(TabCtrl_GetItem(tab, 0, &item)) << "no buffer: nothing copied";
    EXPECT_TRUE(TabCtrl_SetItem(tab, 0, &item)) << "no text: an empty title";
    EXPECT_EQ(Title(0), u"");
    EXPECT_EQ(SendMessageW(tab, TCM_GETITEMRECT, 0, 0), FALSE);
    RECT rect{};
    EXPECT_FALSE(TabCtrl_GetItemRect(tab, 5, &rect));
    EXPECT_EQ(SendMessageW(tab, TCM_HITTEST, 0, 0), -1);
    EXPECT_EQ(SendMessageW(tab, TCM_ADJUSTRECT, TRUE, 0), 0);
    // Out-of-range indices return -1 and leave the selection on tab 0.
    EXPECT_EQ(TabCtrl_SetCurSel(tab, 3), -1);
    EXPECT_EQ(TabCtrl_SetCurSel(tab, -2), -1);
    EXPECT_EQ(TabCtrl_GetCurSel(tab), 0);
    EXPECT_EQ(SendMessageW(tab, TCM_SETITEMEXTRA, 8, 0), FALSE);
    EXPECT_EQ(SendMessageW(tab, TCM_REMOVEIMAGE, 0, 0), 0) << "no image list";
}

TEST_F(TabControlTest, MessagesChooseWithOrWithoutNotifications)
{
    MakeTabs({u"A", u"B", u"C"});
    // The previous selection is returned, so clearing after choosing 2 gives back 2.
    EXPECT_EQ(TabCtrl_SetCurSel(tab, 2), 0) << "answers the old selection";
    EXPECT_EQ(TabCtrl_SetCurSel(tab, -1), 2) << "-1 clears it";
    EXPECT_EQ(TabCtrl_GetCurSel(tab), -1);
    EXPECT_TRUE(log.notes.empty()) << "TCM_SETCURSEL sends nothing";
    TabCtrl_SetCurFocus(tab, 1);
    // TCM_SETCURFOCUS notifies, unlike TCM_SETCURSEL. TCN_SELCHANGING carries the old selection,
    // -1 since it was cleared, and TCN_SELCHANGE carries the new one.
    EXPECT_NOTES(log, (std::vector<Note>{{TCN_SELCHANGING, 'T', -1}, {TCN_SELCHANGE, 'T', 1}}));
    EXPECT_EQ(TabCtrl_GetCurFocus(tab), 1);
}

// One tap scenario: the tab tapped, whether the parent refuses TCN_SELCHANGING, the selection left
// afterwards, and the notifications expected in order.
struct TapCase {
    const char* name;
    int tapped;
    bool refuse;
    int selectedAfter;
    std::vector<Note> expected;
};

TEST_F(TabControlTest, ATapChoosesATabUnlessTheParentRefuses)
{
    // Each case starts from fresh tabs with tab 0 chosen. A refusal still sends NM_CLICK, but with
    // the old index and no TCN_SELCHANGE. Tapping the chosen tab sends only NM_CLICK.
    const TapCase cases[] = {
        {"another tab", 2, false, 2,
         {{TCN_SELCHANGING, 'T', 0}, {TCN_SELCHANGE, 'T', 2}, {NM_CLICK, 'T', 2}}},
        {"refused", 1, true, 0, {{TCN_SELCHANGING, 'T', 0}, {NM_CLICK, 'T', 0}}},
        {"the chosen tab again", 0, false, 0, {{NM_CLICK, 'T', 0}}},
    };
    for (const TapCase& each : cases) {
        SCOPED_TRACE(each.name);
        MakeTabs({u"View", u"General", u"Sort"});
        log.Answer(TCN_SELCHANGING, each.refuse ? TRUE : FALSE);
        TapTab(each.tapped);
        EXPECT_NOTES(log, each.expected);
        EXPECT_EQ(TabCtrl_GetCurSel(tab), each.selectedAfter);
        EXPECT_EQ(GetFocus(), tab) << "a tap gives the control the focus";
        // The log outlives the control, so the refusal answer is reset before the next case builds
        // new tabs.
        DestroyWindow(tab);
        log.Answer(TCN_SELCHANGING, FALSE);
    }
}

TEST_F(TabControlTest, ATapOutsideTheTabsDoesNothing)
{
    MakeTabs({u"View", u"General"}, TCS_FOCUSNEVER);
    // Using the (10, 10) origin taken elsewhere in this file, the first point lies in the tab row
    // to the right of both short titles, and the second lies in the display area. Neither touches
    // a tab.
    commctrltest::Tap(200, 12);
    commctrltest::Tap(100, 100);
    EXPECT_TRUE(log.notes.empty()) << log.Describe();
    TapTab(1);
    EXPECT_NE(GetFocus(), tab) << "TCS_FOCUSNEVER";
    EXPECT_EQ(TabCtrl_GetCurSel(tab), 1);
}

// One key press: the key and the selection before and after it.
struct KeyCase {
    UINT key;
    int before;
    int after;
};

TEST_F(TabControlTest, KeysChooseTheNeighbouringTabsAfterTcnKeydown)
{
    MakeTabs({u"A", u"B", u"C", u"D"});
    SetFocus(tab);
    // The cases chain, each starting where the last ended. Right, Down, Left, End, Home and Up
    // move within tabs 0 to 3. Right on the last tab, Up on the first, and a letter change
    // nothing, so only TCN_KEYDOWN is expected for them.
    const KeyCase cases[] = {
        {VK_RIGHT, 0, 1}, {VK_DOWN, 1, 2}, {VK_LEFT, 2, 1}, {VK_END, 1, 3},
        {VK_RIGHT, 3, 3}, {VK_HOME, 3, 0}, {VK_UP, 0, 0}, {'X', 0, 0},
    };
    for (const KeyCase& each : cases) {
        SCOPED_TRACE(each.key);
        log.Clear();
        commctrltest::PressKey(each.key);
        std::vector<Note> expected{{TCN_KEYDOWN, 'T', each.before}};
        expected.back().key = each.key;
        // TCN_KEYDOWN is always sent first. The selection pair follows only when the key moves the
        // selection.
        if (each.after != each.before) {
            expected.push_back({TCN_SELCHANGING, 'T', each.before});
            expected.push_back({TCN_SELCHANGE, 'T', each.after});
        }
        EXPECT_NOTES(log, expected);
    }
    EXPECT_EQ(SendMessageW(tab, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(TabControlTest, TheDisplayAreaLiesBelowTheTabsInsideTheFrame)
{
    MakeTabs({u"View", u"General"});
    RECT client{};
    GetClientRect(tab, &client);
    RECT display = client;
    TabCtrl_AdjustRect(tab, FALSE, &display);
    RECT item{};
    TabCtrl_GetItemRect(tab, 0, &item);
    EXPECT_GT(display.top, item.bottom);
    EXPECT_GT(display.left, 0);
    EXPECT_LT(display.right, client.right);
    EXPECT_LT(display.bottom, client.bottom);
    RECT back = display;
    // Adjusting with TRUE reverses the FALSE adjustment exactly, giving back the client rectangle.
    TabCtrl_AdjustRect(tab, TRUE, &back);
    EXPECT_EQ(back.left, client.left);
    EXPECT_EQ(back.top, client.top);
    EXPECT_EQ(back.right, client.right);
    EXPECT_EQ(back.bottom, client.bottom);
    EXPECT_LT(item.right - item.left, 80) << "a tab as wide as its title";

    TCHITTESTINFO hit{};
    hit.pt = POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    EXPECT_EQ(TabCtrl_HitTest(tab, &hit), 0);
    EXPECT_EQ(hit.flags, TCHT_ONITEMLABEL);
    hit.pt = POINT{100, 100};
    EXPECT_EQ(TabCtrl_HitTest(tab, &hit), -1);
    EXPECT_EQ(hit.flags, TCHT_NOWHERE);
}

TEST_F(TabControlTest, SizesAndPaddingSetTheTabs)
{
    MakeTabs({u"A", u"Longer title"}, TCS_FIXEDWIDTH);
    // The result packs the old width and height. Both are expected to be 0 here.
    EXPECT_EQ(SendMessageW(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(60, 24)), MAKELRESULT(0, 0));
    RECT first{};
    RECT second{};
    TabCtrl_GetItemRect(tab, 0, &first);
    TabCtrl_GetItemRect(tab, 1, &second);
    EXPECT_EQ(first.right - first.left, 60);
    EXPECT_EQ(second.right - second.left, 60);
    EXPECT_EQ(first.bottom - first.top, 24);
    // Dropping TCS_FIXEDWIDTH and clearing the item size lets tabs size to their titles again. The
    // minimum width then widens the one-letter "A" tab to 50.
    SetWindowLongW(tab, GWL_STYLE, WS_CHILD | WS_VISIBLE);
    SendMessageW(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(0, 0));
    EXPECT_EQ(SendMessageW(tab, TCM_SETMINTABWIDTH, 0, 50), -1);
    TabCtrl_GetItemRect(tab, 0, &first);
    EXPECT_EQ(first.right - first.left, 50) << "the minimum width";
    SendMessageW(tab, TCM_SETPADDING, 0, MAKELPARAM(20, 3));
    TabCtrl_GetItemRect(tab, 1, &second);
    RECT wider = second;
    SendMessageW(tab, TCM_SETPADDING, 0, MAKELPARAM(6, 3));
    TabCtrl_GetItemRect(tab, 1, &second);
    // Horizontal padding counts on both sides, so going from 20 to 6 removes 14 per side: 28 in
    // all.
    EXPECT_EQ((wider.right - wider.left) - (second.right - second.left), 28) << "14 more on each side";
}

TEST_F(TabControlTest, TabsThatDoNotFitScrollWithTheArrows)
{
    MakeTabs({u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"});
    RECT client{};
    GetClientRect(tab, &client);
    RECT first{};
    RECT last{};
    TabCtrl_GetItemRect(tab, 0, &first);
    TabCtrl_GetItemRect(tab, 5, &last);
    EXPECT_GT(last.right, client.right) << "the last tab lies beyond the right edge";
    EXPECT_EQ(TabCtrl_GetRowCount(tab), 1);

    // The point sits 4 pixels inside the control's right edge, in the row of tabs, where the right
    // scroll arrow is. The added 10 is the control's (10, 10) position.
    POINT rightArrow{10 + client.right - 4, 10 + first.top + 4};
    commctrltest::Tap(rightArrow.x, rightArrow.y);
    RECT moved{};
    TabCtrl_GetItemRect(tab, 1, &moved);
    EXPECT_EQ(moved.left, first.left) << "the second tab now comes first";
    EXPECT_TRUE(log.notes.empty()) << "scrolling chooses nothing";
    EXPECT_EQ(TabCtrl_GetCurSel(tab), 0);
    // The left arrow is taken to sit 16 pixels left of the right one, which matches the 16-pixel
    // margin the test checks after VK_END.
    commctrltest::Tap(rightArrow.x - 16, rightArrow.y);
    TabCtrl_GetItemRect(tab, 0, &moved);
    EXPECT_EQ(moved.left, first.left) << "the left arrow scrolls back";

    SetFocus(tab);
    commctrltest::PressKey(VK_END);
    TabCtrl_GetItemRect(tab, 5, &last);
    // Choosing the last tab by key scrolls the row until that tab ends left of the arrow buttons.
    EXPECT_LE(last.right, client.right - 16) << "the chosen tab is brought into sight, left of the arrows";
    EXPECT_GE(last.left, 0);
}

TEST_F(TabControlTest, MultilineTabsWrapAndTheChosenRowMovesNextToThePage)
{
    MakeTabs({u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"}, TCS_MULTILINE);
    RECT client{};
    GetClientRect(tab, &client);
    int rows = TabCtrl_GetRowCount(tab);
    EXPECT_GE(rows, 2);
    LONG lowest = 0;
    // Every wrapped tab must fit within the client width. The lowest bottom edge marks the row
    // next to the display area.
    for (int i = 0; i < 6; ++i) {
        RECT rect{};
        TabCtrl_GetItemRect(tab, i, &rect);
        EXPECT_GE(rect.left, 0);
        EXPECT_LE(rect.right, client.right);
        lowest = std::max(lowest, rect.bottom);
    }
    RECT chosen{};
    TabCtrl_GetItemRect(tab, 0, &chosen);
    EXPECT_EQ(chosen.bottom, lowest) << "the chosen tab's row lies next to the display area";
    RECT display = client;
    TabCtrl_AdjustRect(tab, FALSE, &display);
    EXPECT_GT(display.top, lowest);

    RECT lastRow{};
    TabCtrl_GetItemRect(tab, 5, &lastRow);
    ASSERT_LT(lastRow.bottom, lowest) << "the last tab is on another row";
    TapTab(5);
    TabCtrl_GetItemRect(tab, 5, &lastRow);
    EXPECT_EQ(lastRow.bottom, lowest) << "its row moved down when it was chosen";
    TabCtrl_GetItemRect(tab, 0, &chosen);
    EXPECT_LT(chosen.bottom, lowest);
    LONG rowEnd = 0;
    // The widest right edge among the tabs on the chosen tab's row shows whether that row was
    // stretched. The expected value is 2 pixels short of the client edge.
    for (int i = 0; i < 6; ++i) {
        RECT rect{};
        TabCtrl_GetItemRect(tab, i, &rect);
        if (rect.top == chosen.top)
            rowEnd = std::max(rowEnd, rect.right);
    }
    EXPECT_EQ(rowEnd, client.right - 2) << "each row is stretched across";
}

TEST_F(TabControlTest, TheChosenTabStandsOutAndOpensIntoThePage)
{
    MakeTabs({u"View", u"General"});
    usertest::Pump();
    RECT chosen{};
    RECT other{};
    TabCtrl_GetItemRect(tab, 0, &chosen);
    TabCtrl_GetItemRect(tab, 1, &other);
    // The control was created at (10, 10), and the screen checks below assume that is where its
    // client origin appears.
    POINT origin{10, 10};
    int middleOther = origin.x + (other.left + other.right) / 2;
    int middleChosen = origin.x + (chosen.left + chosen.right) / 2;
    DWORD light = platform::PixelFromColor(GetSysColor(COLOR_3DLIGHT));
    // The chosen tab is 2 pixels taller than the others, so the light colour shows 2 pixels above
    // its top edge. The same spot over the other tab is still background.
    EXPECT_EQ(commctrltest::ScreenPixel(middleChosen, origin.y + chosen.top - 2), light) << "raised two pixels";
    EXPECT_EQ(commctrltest::ScreenPixel(middleOther, origin.y + other.top - 2), kFace) << "the other is lower";
    EXPECT_EQ(commctrltest::ScreenPixel(middleOther, origin.y + other.top), light);
    EXPECT_EQ(commctrltest::ScreenPixel(middleOther, origin.y + other.bottom), light)
        << "the page's frame runs under the other tab";
    EXPECT_EQ(commctrltest::ScreenPixel(middleChosen, origin.y + other.bottom), kFace)
        << "and is open under the chosen one";
    EXPECT_EQ(commctrltest::ScreenPixel(origin.x + 1, origin.y + 60), kWhite) << "the frame's inner light line";
    EXPECT_EQ(commctrltest::ScreenPixel(origin.x + 199, origin.y + 60), 0x000000u) << "its dark right edge";
    int ink = 0;
    // Pixels inside the chosen tab, inset from its border, count as ink when their low byte is
    // below 0x60. More than 10 must show up for the title.
    for (int y = origin.y + chosen.top + 2; y < origin.y + chosen.bottom - 2; ++y)
        for (int x = origin.x + chosen.left + 3; x < origin.x + chosen.right - 3; ++x)
            ink += (commctrltest::ScreenPixel(x, y) & 0xFF) < 0x60 ? 1 : 0;
    EXPECT_GT(ink, 10) << "the title in black";
    // Only when the directory variable is set, a screenshot is written that also shows a wrapped
    // and a scrolling control. Inserting at index 10 appends, as the past-the-end insert shows
    // above.
    if (const char* dir = std::getenv("VARNOCK_TEST_DIR")) {
        HWND wrapped = CreateWindowExW(0, WC_TABCONTROLW, u"", WS_CHILD | WS_VISIBLE | TCS_MULTILINE, 10, 140, 200, 80,
                                       log.parent, HMENU(8u), HINSTANCE(), nullptr);
        HWND scrolled = CreateWindowExW(0, WC_TABCONTROLW, u"", WS_CHILD | WS_VISIBLE, 10, 230, 200, 80, log.parent,
                                        HMENU(9u), HINSTANCE(), nullptr);
        for (HWND each : {wrapped, scrolled}) {
            for (const char16_t* title : {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday"}) {
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = const_cast<LPWSTR>(title);
                TabCtrl_InsertItem(each, 10, &item);
            }
            TabCtrl_SetCurSel(each, 1);
        }
        SetFocus(tab);
        usertest::Pump();
        std::string error;
        EXPECT_TRUE(platform::WritePng(platform::Display::Instance().Screen(), std::string(dir) + "/tabcontrol.png",
                                       error))
            << error;
    }
}

}  // namespace
