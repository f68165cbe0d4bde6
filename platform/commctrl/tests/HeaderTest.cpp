// The header control: items and their order, layout and hit testing, the notifications of
// taps, resizing and dragging by the stylus, and its looks.
#include "NotifyLog.h"

#include "commctrl/CommCtrl.h"
#include "user/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using commctrltest::MakeBitmap;
using commctrltest::Note;
using commctrltest::NotifyLog;

namespace {

// kFace is the pixel expected inside a raised item, away from its edges and contents; it is
// compared directly with ScreenPixel results.
constexpr DWORD kFace = 0xC0C0C0;
// kShadow is the pixel of the frame drawn around an item while the stylus holds it down.
constexpr DWORD kShadow = 0x808080;

// The light edge follows a system colour, so it is read at run time and turned into the screen's
// pixel form; that lets it be compared directly with what ScreenPixel returns.
DWORD LightEdge()
{
    return platform::PixelFromColor(GetSysColor(COLOR_3DLIGHT));
}

class HeaderTest : public ::testing::Test {
protected:
    // Input is reset and pending messages are pumped before the notify parent is made, so nothing
    // left over from an earlier test reaches the new windows.
    void SetUp() override
    {
        platform::Input::Reset();
        usertest::Pump();
        log.CreateParent();
    }
    void TearDown() override
    {
        // Releasing the capture first ends any drag that a failing test left open. The log and the
        // input state are then reset for the next test.
        ReleaseCapture();
        log.Reset();
        platform::Input::Reset();
    }
    // A header at the top of the screen with items 50, 60 and 70 pixels wide, titled A, B, C.
    HWND MakeHeader(DWORD style = HDS_BUTTONS | HDS_DRAGDROP)
    {
        // The header is child control 9 of the log's parent and is 240 by 20 at the top left. The
        // items come out at x 0–50 for A, 50–110 for B and 110–180 for C, leaving 180–240 empty.
        // The tests below rely on these ranges.
        header = CreateWindowExW(0, WC_HEADERW, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, 240, 20, log.parent,
                                 HMENU(9u), HINSTANCE(), nullptr);
        const WCHAR* titles[] = {u"A", u"B", u"C"};
        const int widths[] = {50, 60, 70};
        for (int i = 0; i < 3; ++i) {
            HDITEMW item{};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM;
            item.pszText = const_cast<LPWSTR>(titles[i]);
            item.cxy = widths[i];
            // Each item carries 10 plus its index as data, so item 1 holds 11.
            item.lParam = 10 + i;
            Header_InsertItem(header, i, &item);
        }
        // Pumping lets the insertions' notifications arrive before the log is cleared, so each
        // test starts with no notes.
        usertest::Pump();
        log.Clear();
        return header;
    }
    // The vector is sized to the item count. Header_GetOrderArray then fills it with item indexes
    // in the left-to-right order in which they are shown.
    std::vector<int> Order()
    {
        std::vector<int> order(static_cast<size_t>(Header_GetItemCount(header)));
        Header_GetOrderArray(header, static_cast<int>(order.size()), order.data());
        return order;
    }
    // Only HDI_WIDTH is asked for, so the returned value is the item's width in pixels.
    int Width(int index)
    {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        Header_GetItem(header, index, &item);
        return item.cxy;
    }
    // The log owns the parent window that receives the header's notifications and records them as
    // notes. Tests also set answers to notifications through it.
    NotifyLog log;
    HWND header;
};

// Reading item 1 back checks every field given at insertion. It also checks the format the control
// derives and the order position, which equals the index when items are only appended.
TEST_F(HeaderTest, ItemsKeepWhatTheyAreGiven)
{
    MakeHeader();
    EXPECT_EQ(Header_GetItemCount(header), 3);
    WCHAR text[8] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM | HDI_FORMAT | HDI_ORDER;
    item.pszText = text;
    item.cchTextMax = 8;
    ASSERT_TRUE(Header_GetItem(header, 1, &item));
    EXPECT_EQ(std::u16string(text), u"B");
    EXPECT_EQ(item.cxy, 60);
    EXPECT_EQ(item.lParam, 11);
    EXPECT_EQ(item.fmt, HDF_STRING) << "a title switches HDF_STRING on";
    EXPECT_EQ(item.iOrder, 1);

    HDITEMW longer{};
    longer.mask = HDI_TEXT | HDI_ORDER;
    longer.pszText = const_cast<LPWSTR>(u"A long title");
    longer.iOrder = 0;
    // Index 99 is past the three items, so the new item goes to index 3. Its iOrder of 0 places it
    // first, giving the order 3, 0, 1, 2.
    EXPECT_EQ(Header_InsertItem(header, 99, &longer), 3) << "past the end appends";
    EXPECT_EQ(Order(), (std::vector<int>{3, 0, 1, 2})) << "at the order asked for";
    // With a 5-character buffer only 4 characters fit before the terminator, so "A long title"
    // comes back as "A lo".
    item.mask = HDI_TEXT;
    item.cchTextMax = 5;
    Header_GetItem(header, 3, &item);
    EXPECT_EQ(std::u16string(text), u"A lo") << "cut to the buffer";

    // Deleting item 0 renumbers every later item down by one. The order 3, 0, 1, 2 loses 0 and
    // becomes 3, 1, 2, which reads 2, 0, 1 after renumbering.
    EXPECT_TRUE(Header_DeleteItem(header, 0));
    EXPECT_EQ(Order(), (std::vector<int>{2, 0, 1})) << "the order follows the deletion";
    // The long-titled item, now index 2, was inserted without HDI_WIDTH, so it spans nothing at x
    // 0. The old item B, now index 0, therefore also starts at 0 and keeps its 60 pixels.
    RECT rect;
    ASSERT_TRUE(Header_GetItemRect(header, 2, &rect));
    EXPECT_EQ(rect.left, 0);
    ASSERT_TRUE(Header_GetItemRect(header, 0, &rect));
    EXPECT_EQ(rect.left, 0 + 0) << "the long title has no width";
    EXPECT_EQ(rect.right, 60);
}

// Each message is sent raw through SendMessageW, so null pointers and out-of-range indexes reach
// the control unchanged. No case may change the items or send a notification.
TEST_F(HeaderTest, BadInputGivesTheFailureResult)
{
    MakeHeader();
    RECT rect;
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    // Expected is the failure result: -1 for messages that return an index and FALSE for ones that
    // return success. For HDM_ORDERTOINDEX it is the out-of-range position itself, 5. The
    // too-small order case passes a count of 2 for three items, with a RECT as its buffer.
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    } cases[] = {
        {"insert without an item", HDM_INSERTITEMW, 0, 0, -1},
        {"get without an item", HDM_GETITEMW, 0, 0, FALSE},
        {"get past the end", HDM_GETITEMW, 3, reinterpret_cast<LPARAM>(&item), FALSE},
        {"get before the start", HDM_GETITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item), FALSE},
        {"set without an item", HDM_SETITEMW, 0, 0, FALSE},
        {"set past the end", HDM_SETITEMW, 7, reinterpret_cast<LPARAM>(&item), FALSE},
        {"delete past the end", HDM_DELETEITEM, 3, 0, FALSE},
        {"layout without a layout", HDM_LAYOUT, 0, 0, FALSE},
        {"hit test without a point", HDM_HITTEST, 0, 0, -1},
        {"rectangle without a rectangle", HDM_GETITEMRECT, 0, 0, FALSE},
        {"rectangle past the end", HDM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rect), FALSE},
        {"order without an array", HDM_GETORDERARRAY, 3, 0, FALSE},
        {"order into too small an array", HDM_GETORDERARRAY, 2, reinterpret_cast<LPARAM>(&rect), FALSE},
        {"order position out of range", HDM_ORDERTOINDEX, 5, 0, 5},
    };
    // SCOPED_TRACE labels any failing expectation with the case name.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(SendMessageW(header, each.message, each.wParam, each.lParam), each.expected);
    }
    // After all the cases the three items are still there and the log holds no notes.
    EXPECT_EQ(Header_GetItemCount(header), 3);
    EXPECT_TRUE(log.notes.empty()) << log.Describe();
}

TEST_F(HeaderTest, AnOrderMustNameEveryItemOnce)
{
    MakeHeader();
    struct Case {
        const char* name;
        std::vector<int> order;
        bool taken;
    } cases[] = {
        {"reversed", {2, 1, 0}, true},
        {"too short", {0, 1}, false},
        {"twice the same", {0, 0, 1}, false},
        {"no such item", {0, 1, 3}, false},
        {"negative", {-1, 0, 1}, false},
        {"rotated", {1, 2, 0}, true},
    };
    // now tracks the order the header should have. A refused array must leave the previous order
    // in place, so now changes only when a case is taken.
    std::vector<int> now = Order();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(Header_SetOrderArray(header, static_cast<int>(each.order.size()), each.order.data()) != FALSE,
                  each.taken);
        if (each.taken)
            now = each.order;
        EXPECT_EQ(Order(), now);
    }
    // A null array is refused even with the right count.
    EXPECT_FALSE(Header_SetOrderArray(header, 3, nullptr));
    // After the last taken case, 1, 2, 0, position 0 shows item 1. So item 1 starts at x 0, and
    // item 0 follows items 1 and 2 at 60 + 70 = 130.
    EXPECT_EQ(Header_OrderToIndex(header, 0), 1);
    RECT rect;
    Header_GetItemRect(header, 1, &rect);
    EXPECT_EQ(rect.left, 0) << "item 1 shows first";
    Header_GetItemRect(header, 0, &rect);
    EXPECT_EQ(rect.left, 130) << "after the 60 and 70 of items 1 and 2";
}

TEST_F(HeaderTest, TheNotifyWindowMayRefuseAChange)
{
    MakeHeader();
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = 80;
    // With no answer set the change goes through, and both HDN_ITEMCHANGINGW and HDN_ITEMCHANGEDW
    // are told with the new width 80.
    EXPECT_TRUE(Header_SetItem(header, 0, &item));
    // Answering TRUE to HDN_ITEMCHANGINGW refuses the change. Header_SetItem returns FALSE, the
    // width stays 80, and no HDN_ITEMCHANGEDW follows the third note.
    log.Answer(HDN_ITEMCHANGINGW, TRUE);
    item.cxy = 90;
    EXPECT_FALSE(Header_SetItem(header, 0, &item));
    EXPECT_EQ(Width(0), 80);
    EXPECT_NOTES(log, (std::vector<Note>{
                          {.code = HDN_ITEMCHANGINGW, .from = 'H', .item = 0, .width = 80},
                          {.code = HDN_ITEMCHANGEDW, .from = 'H', .item = 0, .width = 80},
                          {.code = HDN_ITEMCHANGINGW, .from = 'H', .item = 0, .width = 90},
                      }));
}

TEST_F(HeaderTest, LayoutGivesTheHeightOfTheFontOrNothingWhenHidden)
{
    MakeHeader();
    // The area starts at y 10 and is 200 wide. The header takes its top strip, so the placement
    // keeps y 10 and width 200, and area.top moves down by the header's height.
    RECT area{0, 10, 200, 300};
    WINDOWPOS place{};
    HDLAYOUT layout{&area, &place};
    ASSERT_TRUE(Header_Layout(header, &layout));
    // The height is checked against the system font's text height: it must exceed that height by
    // less than 12 pixels. This leaves room for borders without fixing an exact padding.
    HDC hdc = GetDC(header);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(hdc, &metrics);
    SelectObject(hdc, old);
    ReleaseDC(header, hdc);
    EXPECT_GT(place.cy, metrics.tmHeight);
    EXPECT_LT(place.cy, metrics.tmHeight + 12);
    EXPECT_EQ(place.y, 10);
    EXPECT_EQ(place.cx, 200);
    EXPECT_EQ(area.top, 10 + place.cy) << "the rest of the area lies below";
    // Adding HDS_HIDDEN to the style of the live window is enough. The next layout gives a height
    // of 0 and leaves the area as it was.
    SetWindowLongW(header, GWL_STYLE, GetWindowLongW(header, GWL_STYLE) | HDS_HIDDEN);
    area = RECT{0, 10, 200, 300};
    ASSERT_TRUE(Header_Layout(header, &layout));
    EXPECT_EQ(place.cy, 0);
    EXPECT_EQ(area.top, 10);
}

TEST_F(HeaderTest, HitTestFindsItemsAndDividers)
{
    MakeHeader();
    HDITEMW hidden{};
    hidden.mask = HDI_WIDTH;
    hidden.cxy = 0;
    Header_InsertItem(header, 1, &hidden);  // a hidden item between A and B: items A, hidden, B, C
    struct Case {
        int x, y;
        int item;
        UINT flags;
    } cases[] = {
        {10, 5, 0, HHT_ONHEADER},    {48, 5, 0, HHT_ONDIVIDER},  {51, 5, 1, HHT_ONDIVOPEN},
        {60, 5, 2, HHT_ONHEADER},    {109, 5, 2, HHT_ONDIVIDER}, {200, 5, -1, HHT_NOWHERE},
        {10, 25, -1, HHT_BELOW},     {10, -1, -1, HHT_ABOVE},    {250, 5, -1, HHT_TORIGHT},
    };
    // Item 1 now has zero width at x 50. x 48 is inside A but near its right edge, so it is A's
    // divider. x 51, just past the hidden item, is that item's open divider. x 60 is inside B, and
    // 109 is B's divider. x 200 is past C's end at 180 but inside the 240-wide window, so it hits
    // nowhere, while 250 is right of the window.
    for (const Case& each : cases) {
        SCOPED_TRACE(::testing::Message() << each.x << "," << each.y);
        // The hit test returns the item and also stores it in iItem, with the kind of hit in
        // flags; all three are checked.
        HDHITTESTINFO info{POINT{each.x, each.y}, 0, 0};
        EXPECT_EQ(SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), each.item);
        EXPECT_EQ(info.iItem, each.item);
        EXPECT_EQ(info.flags, each.flags);
    }
}

TEST_F(HeaderTest, ATapClicksTheItemUnderIt)
{
    MakeHeader();
    // With A at 0–50, B at 50–110 and C at 110–180, x 80 falls on item 1, 10 on item 0 and 150 on
    // item 2. The double tap's first tap gives a click before the double click.
    commctrltest::Tap(80, 10);
    commctrltest::Tap(10, 10);
    commctrltest::DoubleTap(150, 10);
    EXPECT_NOTES(log, (std::vector<Note>{
                          {HDN_ITEMCLICKW, 'H', 1},
                          {HDN_ITEMCLICKW, 'H', 0},
                          {HDN_ITEMCLICKW, 'H', 2},
                          {HDN_ITEMDBLCLICKW, 'H', 2},
                      }));
    log.Clear();
    // The stylus goes down on item 0 and comes up at y 40, below the 20-pixel header, so no click
    // is told.
    commctrltest::Drag(POINT{10, 10}, POINT{10, 40}, 2);
    EXPECT_TRUE(log.notes.empty()) << "released off the item\n" << log.Describe();
    // Holding the stylus in place gives NM_RCLICK and no HDN_ITEMCLICKW.
    commctrltest::Hold(80, 10);
    EXPECT_NOTES(log, (std::vector<Note>{{NM_RCLICK, 'H'}})) << "a hold is no click";
    log.Clear();
    // Clearing HDS_BUTTONS on the live window stops item clicks altogether.
    SetWindowLongW(header, GWL_STYLE, GetWindowLongW(header, GWL_STYLE) & ~HDS_BUTTONS);
    commctrltest::Tap(10, 10);
    EXPECT_TRUE(log.notes.empty()) << "no buttons, no clicks\n" << log.Describe();
}

// Describes one divider drag: the style added to HDS_BUTTONS, the refused notification, the width
// item 0 must end with, and the notes expected in order.
struct TrackCase {
    const char* name;
    DWORD style;
    UINT refused;     // the notification answered with TRUE (0: none)
    // finalWidth is also where item 1 must start, since it moves with the divider.
    int finalWidth;
    std::vector<Note> notes;
};

TEST_F(HeaderTest, DraggingADividerResizesTheItem)
{
    // The drag runs from x 49, on A's divider, to 79 in two steps, so the tracked widths are 50 +
    // 15 = 65 and 50 + 30 = 80. Without HDS_FULLDRAG the width is set once, after HDN_ENDTRACKW.
    // With it, each HDN_TRACKW is followed by a change. Refusing HDN_BEGINTRACKW stops the drag at
    // once. Refusing HDN_ENDTRACKW puts the width back to 50 with one more change.
    const TrackCase cases[] = {
        {"resized at the end", 0, 0, 80,
         {{.code = HDN_BEGINTRACKW, .from = 'H', .item = 0, .width = 50},
          {.code = HDN_TRACKW, .from = 'H', .item = 0, .width = 65},
          {.code = HDN_TRACKW, .from = 'H', .item = 0, .width = 80},
          {.code = HDN_ENDTRACKW, .from = 'H', .item = 0, .width = 80},
          {.code = HDN_ITEMCHANGINGW, .from = 'H', .item = 0, .width = 80},
          {.code = HDN_ITEMCHANGEDW, .from = 'H', .item = 0, .width = 80}}},
        {"resized on the way", HDS_FULLDRAG, 0, 80,
         {{.code = HDN_BEGINTRACKW, .from = 'H', .item = 0, .width = 50},
          {.code = HDN_TRACKW, .from = 'H', .item = 0, .width = 65},
          {.code = HDN_ITEMCHANGINGW, .from = 'H', .item = 0, .width = 65},
          {.code = HDN_ITEMCHANGEDW, .from = 'H', .item = 0, .width = 65},
          {.code = HDN_TRACKW, .from = 'H', .item = 0, .width = 80},
          {.code = HDN_ITEMCHANGINGW, .from = 'H', .item = 0, .width = 80},
          {.code = HDN_ITEMCHANGEDW, .from = 'H', .item = 0, .width = 80},
          {.code = HDN_ENDTRACKW, .from = 'H', .item = 0, .width = 80}}},
        {"refused at the start", 0, HDN_BEGINTRACKW, 50, {{.code = HDN_BEGINTRACKW, .from = 'H', .item = 0, .width = 50}}},
        {"refused at the end", HDS_FULLDRAG, HDN_ENDTRACKW, 50,
         {{HDN_BEGINTRACKW, 'H', 0},
          {HDN_TRACKW, 'H', 0},
          {HDN_ITEMCHANGINGW, 'H', 0},
          {HDN_ITEMCHANGEDW, 'H', 0},
          {HDN_TRACKW, 'H', 0},
          {HDN_ITEMCHANGINGW, 'H', 0},
          {HDN_ITEMCHANGEDW, 'H', 0},
          {.code = HDN_ENDTRACKW, .from = 'H', .item = 0, .width = 80},
          {.code = HDN_ITEMCHANGINGW, .from = 'H', .item = 0, .width = 50},
          {.code = HDN_ITEMCHANGEDW, .from = 'H', .item = 0, .width = 50}}},
    };
    for (const TrackCase& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case gets a new header, so widths and answers from an earlier case cannot carry
        // over.
        MakeHeader(HDS_BUTTONS | each.style);
        // A refused value of 0 means no answer is set for this case.
        if (each.refused)
            log.Answer(each.refused, TRUE);
        commctrltest::Drag(POINT{49, 10}, POINT{79, 10}, 2);
        EXPECT_NOTES(log, each.notes);
        EXPECT_EQ(Width(0), each.finalWidth);
        RECT rect;
        Header_GetItemRect(header, 1, &rect);
        EXPECT_EQ(rect.left, each.finalWidth) << "the next item moves with the divider";
        // The header is destroyed, the answer withdrawn and the notes cleared before the next case
        // creates its own header.
        DestroyWindow(header);
        log.Answer(each.refused, 0);
        log.Clear();
    }
}

// Describes one item drag: header style, refused notification, start and end points, the order
// expected afterwards, and the notes.
struct DragCase {
    const char* name;
    DWORD style;
    UINT refused;
    POINT from, to;
    std::vector<int> order;
    std::vector<Note> notes;
};

TEST_F(HeaderTest, DraggingAnItemMovesItInTheOrder)
{
    // A drag from x 20 on A to 170 on C moves item 0 to position 2, giving 1, 2, 0. A drag from
    // 150 on C to 60 on B moves item 2 to position 1, giving 0, 2, 1. A drag ending on its own
    // item, or a refused HDN_ENDDRAG, still tells HDN_ENDDRAG but keeps the order. A refused
    // HDN_BEGINDRAG leaves only that note. Without HDS_DRAGDROP nothing is told, not even a click.
    const DragCase cases[] = {
        {"first to last", HDS_BUTTONS | HDS_DRAGDROP, 0, {20, 10}, {170, 10}, {1, 2, 0},
         {{.code = HDN_BEGINDRAG, .from = 'H', .item = 0, .order = 0}, {.code = HDN_ENDDRAG, .from = 'H', .item = 0, .order = 2}}},
        {"last to the middle", HDS_BUTTONS | HDS_DRAGDROP, 0, {150, 10}, {60, 10}, {0, 2, 1},
         {{.code = HDN_BEGINDRAG, .from = 'H', .item = 2, .order = 2}, {.code = HDN_ENDDRAG, .from = 'H', .item = 2, .order = 1}}},
        {"back to its own place", HDS_BUTTONS | HDS_DRAGDROP, 0, {80, 10}, {100, 10}, {0, 1, 2},
         {{HDN_BEGINDRAG, 'H', 1}, {.code = HDN_ENDDRAG, .from = 'H', .item = 1, .order = 1}}},
        {"the drop refused", HDS_BUTTONS | HDS_DRAGDROP, HDN_ENDDRAG, {20, 10}, {170, 10}, {0, 1, 2},
         {{HDN_BEGINDRAG, 'H', 0}, {.code = HDN_ENDDRAG, .from = 'H', .item = 0, .order = 2}}},
        {"the drag refused: a press that ends elsewhere", HDS_BUTTONS | HDS_DRAGDROP, HDN_BEGINDRAG, {20, 10},
         {170, 10}, {0, 1, 2}, {{HDN_BEGINDRAG, 'H', 0}}},
        {"no dragging without HDS_DRAGDROP", HDS_BUTTONS, 0, {20, 10}, {170, 10}, {0, 1, 2}, {}},
    };
    for (const DragCase& each : cases) {
        SCOPED_TRACE(each.name);
        MakeHeader(each.style);
        if (each.refused)
            log.Answer(each.refused, TRUE);
        // Three steps take the stylus from the start point to the end point.
        commctrltest::Drag(each.from, each.to, 3);
        EXPECT_NOTES(log, each.notes);
        EXPECT_EQ(Order(), each.order);
        DestroyWindow(header);
        log.Answer(each.refused, 0);
        log.Clear();
    }
}

// The looks: raised items in the face colour, sunken while pressed, an image at the left
// and a bitmap right of the title.
TEST_F(HeaderTest, ItemsShowImageTitleAndBitmap)
{
    MakeHeader();
    // The image list holds one 8x8 image. Item 0 shows it through HDF_IMAGE with iImage 0, and
    // item 1 shows the 6x6 arrow bitmap right of its title.
    HIMAGELIST images = ImageList_Create(8, 8, ILC_COLOR, 1, 0);
    HBITMAP red = MakeBitmap(8, 8, [](int, int) { return 0xFF0000; });
    ImageList_Add(images, red, HBITMAP());
    Header_SetImageList(header, images);
    HBITMAP arrow = MakeBitmap(6, 6, [](int, int) { return 0x0000FF; });
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    item.fmt = HDF_STRING | HDF_IMAGE;
    item.iImage = 0;
    Header_SetItem(header, 0, &item);
    item.mask = HDI_FORMAT | HDI_BITMAP;
    item.fmt = HDF_STRING | HDF_BITMAP | HDF_BITMAP_ON_RIGHT;
    item.hbm = arrow;
    Header_SetItem(header, 1, &item);
    // Pumping lets the header repaint before the screen is read.
    usertest::Pump();
    using commctrltest::ScreenPixel;
    // Pixel 0,0 is A's top-left corner and 49,10 lies on its right edge, so they show the raised
    // edges. 30,10 is inside A past the image, and 8,10 lies within the image.
    EXPECT_EQ(ScreenPixel(0, 0), LightEdge()) << "raised: light top-left";
    EXPECT_EQ(ScreenPixel(49, 10), 0x000000) << "raised: dark bottom-right";
    EXPECT_EQ(ScreenPixel(30, 10), kFace);
    EXPECT_EQ(ScreenPixel(8, 10), 0xFF0000) << "the image at the left";
    // The bitmap must appear somewhere in B between x 62 and 109. It must not appear at 62, just
    // inside B, where the title is drawn first.
    bool blueRightOfTitle = false;
    for (int x = 62; x < 110; ++x)
        blueRightOfTitle |= ScreenPixel(x, 10) == 0x0000FF;
    EXPECT_TRUE(blueRightOfTitle) << "the bitmap in item B";
    EXPECT_NE(ScreenPixel(62, 10), 0x0000FF) << "the title comes first";
    // x 200 is past C's end at 180, so this checks the empty space after the items.
    EXPECT_EQ(ScreenPixel(200, 0), LightEdge()) << "the space after the last item is raised too";

    // The press is injected directly rather than through Tap, so the screen can be read while the
    // stylus is still down on item C.
    platform::InputEvent press;
    press.type = platform::InputEvent::Type::StylusDown;
    press.x = 150;
    press.y = 10;
    platform::Display::Instance().Inject(press);
    usertest::Pump();
    // C spans x 110–180 and y 0–20, so 110,0 and 179,19 are its top-left and bottom-right corners.
    // Both are drawn in kShadow while C is pressed.
    EXPECT_EQ(ScreenPixel(110, 0), kShadow) << "pressed: a shadow frame";
    EXPECT_EQ(ScreenPixel(179, 19), kShadow);
    // Reusing the event as StylusUp at the same point ends the press.
    press.type = platform::InputEvent::Type::StylusUp;
    platform::Display::Instance().Inject(press);
    usertest::Pump();
    EXPECT_EQ(ScreenPixel(110, 0), LightEdge()) << "raised again";
    ImageList_Destroy(images);
    DeleteObject(red);
    DeleteObject(arrow);
}

}  // namespace
