// The command bands: band descriptions, rows and widths, the height the parent hears of,
// taps and drags on grippers, restore information, adornments and the looks.
#include "BarLog.h"

#include "commctrl/CommandBands.h"
#include "commctrl/CommandBar.h"
#include "user/ControlDescription.h"
#include "user/Input.h"

#include <gtest/gtest.h>

#include <vector>

using bartest::BarLog;
using bartest::Heard;

namespace {

// Pixel values the look probes expect for the face, shadow and lit lines, in the form
// bartest::Pixel returns.
constexpr DWORD kFace = 0xC0C0C0;
constexpr DWORD kShadow = 0x808080;
constexpr DWORD kWhite = 0xFFFFFF;
constexpr UINT kId = 10;

// Three 16 x 16 images, each a single colour.
HIMAGELIST MakeImages()
{
    // The list is made for 16 x 16 images, so ImageList_Add cuts the 48-wide strip into three
    // images.
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR, 3, 0);
    const DWORD colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
    std::vector<DWORD> pixels(48 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 48; ++x)
            pixels[static_cast<size_t>(y * 48 + x)] = colours[x / 16];
    HBITMAP strip = platform::CreateBitmapFromPixels(48, 16, pixels.data());
    ImageList_Add(list, strip, HBITMAP());
    DeleteObject(strip);
    return list;
}

REBARBANDINFOW Description(UINT id, UINT width, UINT style = RBBS_GRIPPERALWAYS)
{
    REBARBANDINFOW band{};
    band.cbSize = sizeof band;
    // The mask names only style, size and id. A caller that sets other fields must add their RBBIM
    // bits, as the tests do.
    band.fMask = RBBIM_STYLE | RBBIM_SIZE | RBBIM_ID;
    band.fStyle = style;
    band.cx = width;
    band.wID = id;
    return band;
}

class CommandBandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Input::Reset();
        usertest::Pump();
        log.CreateParent();
        images = MakeImages();
    }
    void TearDown() override
    {
        // Capture is released in case a drag ended with the bands still holding it, so it cannot
        // reach the next test.
        ReleaseCapture();
        log.Reset();
        ImageList_Destroy(images);
        platform::Input::Reset();
    }
    HWND MakeBands(DWORD style = RBS_VARHEIGHT | RBS_BANDBORDERS)
    {
        // The result is kept in bands, which every helper below uses. Making a second one replaces
        // it, as the row-filling cases do after destroying the last.
        bands = CommandBands_Create(HINSTANCE(), log.parent, kId, style, images);
        return bands;
    }
    // Bands without children, 100, 60 and 40 pixels wide, with identifiers 1, 2, 3.
    void AddThree()
    {
        for (UINT id = 1; id <= 3; ++id) {
            REBARBANDINFOW band = Description(id, id == 1 ? 100 : id == 2 ? 60 : 40);
            // An index of -1 appends, so the bands end up in id order 1, 2, 3.
            SendMessageW(bands, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
        }
        usertest::Pump();
        // The notifications from building the bands are dropped, so each test's EXPECT_HEARD sees
        // only what it caused.
        log.Clear();
    }
    RECT BandRect(int index)
    {
        RECT rect{};
        SendMessageW(bands, RB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // The middle of a band's gripper on the screen.
    POINT Gripper(int index)
    {
        RECT rect = BandRect(index);
        // Five pixels from the band's left edge lands inside the 11-pixel gripper. The point is
        // turned into screen coordinates because bartest input takes screen points.
        POINT point{rect.left + 5, (rect.top + rect.bottom) / 2};
        ClientToScreen(bands, &point);
        return point;
    }
    COMMANDBANDSRESTOREINFO Restore(int index)
    {
        COMMANDBANDSRESTOREINFO info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(CommandBands_GetRestoreInformation(bands, static_cast<UINT>(index), &info));
        return info;
    }
    int Height() { return static_cast<int>(CommandBands_Height(bands)); }
    std::vector<RECT> Rects()
    {
        std::vector<RECT> rects;
        // The band count is asked again on every pass, so the loop follows the bands as they are
        // when it runs.
        for (int i = 0; i < SendMessageW(bands, RB_GETBANDCOUNT, 0, 0); ++i)
            rects.push_back(BandRect(i));
        return rects;
    }

    BarLog log;
    HWND bands;
    HIMAGELIST images;
};

std::string Describe(const std::vector<RECT>& rects)
{
    std::string text;
    for (const RECT& rect : rects)
        text += "[" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) +
                "," + std::to_string(rect.bottom) + "] ";
    return text;
}

bool Same(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!EqualRect(&a[i], &b[i]))
            return false;
    return true;
}

TEST_F(CommandBandsTest, BandsKeepWhatTheyAreGiven)
{
    MakeBands();
    REBARBANDINFOW given = Description(7, 90);
    given.fMask |= RBBIM_TEXT | RBBIM_IMAGE | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE | RBBIM_LPARAM | RBBIM_COLORS;
    given.lpText = const_cast<LPWSTR>(u"Tools");
    given.iImage = 2;
    given.cxMinChild = 30;
    given.cyMinChild = 24;
    given.cxIdeal = 70;
    given.lParam = 0x55;
    given.clrFore = RGB(1, 2, 3);
    given.clrBack = RGB(4, 5, 6);
    EXPECT_TRUE(SendMessageW(bands, RB_INSERTBANDW, 0, reinterpret_cast<LPARAM>(&given)));
    REBARBANDINFOW other = Description(8, 50);
    // Inserting at 0 again puts band 8 before band 7, which moves 7 to index 1.
    EXPECT_TRUE(SendMessageW(bands, RB_INSERTBANDW, 0, reinterpret_cast<LPARAM>(&other))) << "before the first";
    EXPECT_EQ(SendMessageW(bands, RB_GETBANDCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(bands, RB_IDTOINDEX, 7, 0), 1);
    EXPECT_EQ(SendMessageW(bands, RB_IDTOINDEX, 9, 0), -1);

    WCHAR text[4] = {};
    REBARBANDINFOW got{};
    got.cbSize = sizeof got;
    got.fMask = given.fMask;
    got.lpText = text;
    // A 4-character buffer holds three characters and the terminator, so "Tools" comes back as
    // "Too".
    got.cch = 4;
    ASSERT_TRUE(SendMessageW(bands, RB_GETBANDINFOW, 1, reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(std::u16string(text), u"Too") << "cut to the buffer";
    EXPECT_EQ(got.fStyle, RBBS_GRIPPERALWAYS);
    EXPECT_EQ(got.iImage, 2);
    EXPECT_EQ(got.cxMinChild, 30u);
    EXPECT_EQ(got.cyMinChild, 24u);
    EXPECT_EQ(got.cx, 90u);
    EXPECT_EQ(got.wID, 7u);
    EXPECT_EQ(got.cxIdeal, 70u);
    EXPECT_EQ(got.lParam, 0x55);
    EXPECT_EQ(got.clrFore, RGB(1, 2, 3));
    EXPECT_EQ(got.clrBack, RGB(4, 5, 6));

    // Moving index 1 to index 0 brings band 7 back to the front.
    EXPECT_TRUE(SendMessageW(bands, RB_MOVEBAND, 1, 0));
    EXPECT_EQ(SendMessageW(bands, RB_IDTOINDEX, 7, 0), 0);
    log.Clear();
    EXPECT_TRUE(SendMessageW(bands, RB_DELETEBAND, 0, 0));
    EXPECT_EQ(SendMessageW(bands, RB_GETBANDCOUNT, 0, 0), 1);
    auto told = log.Of(WM_NOTIFY);
    // Deleting band 0 is heard first as RBN_DELETINGBAND, naming the band while it still exists,
    // and then as RBN_DELETEDBAND.
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[0].code, RBN_DELETINGBAND);
    EXPECT_EQ(told[0].item, 0);
    EXPECT_EQ(told[1].code, RBN_DELETEDBAND);
}

TEST_F(CommandBandsTest, BadInputGivesTheFailureResult)
{
    MakeBands();
    AddThree();
    REBARBANDINFOW small = Description(4, 50);
    small.cbSize = 76;  // the handheld's 32-bit size
    REBARBANDINFOW sound = Description(4, 50);
    RECT rect{};
    // The bar structure's size is made 4 bytes short, so RB_SETBARINFO must refuse it.
    REBARINFO barSmall{sizeof(REBARINFO) - 4, RBIM_IMAGELIST, HIMAGELIST()};
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    } cases[] = {
        {"insert without a band", RB_INSERTBANDW, 0, 0, FALSE},
        {"insert another structure size", RB_INSERTBANDW, 0, reinterpret_cast<LPARAM>(&small), FALSE},
        {"set without a band", RB_SETBANDINFOW, 0, 0, FALSE},
        {"set past the end", RB_SETBANDINFOW, 3, reinterpret_cast<LPARAM>(&sound), FALSE},
        {"set another structure size", RB_SETBANDINFOW, 0, reinterpret_cast<LPARAM>(&small), FALSE},
        {"get past the end", RB_GETBANDINFOW, 3, reinterpret_cast<LPARAM>(&sound), FALSE},
        {"get before the start", RB_GETBANDINFOW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&sound), FALSE},
        {"get another structure size", RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&small), FALSE},
        {"delete past the end", RB_DELETEBAND, 3, 0, FALSE},
        {"move past the end", RB_MOVEBAND, 0, 3, FALSE},
        {"show past the end", RB_SHOWBAND, 5, TRUE, FALSE},
        {"rectangle without a rectangle", RB_GETRECT, 0, 0, FALSE},
        {"rectangle past the end", RB_GETRECT, 3, reinterpret_cast<LPARAM>(&rect), FALSE},
        {"borders past the end", RB_GETBANDBORDERS, 3, reinterpret_cast<LPARAM>(&rect), FALSE},
        {"hit test without a point", RB_HITTEST, 0, 0, -1},
        {"row height past the end", RB_GETROWHEIGHT, 3, 0, 0},
        {"bar information of another size", RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&barSmall), FALSE},
        {"bar information without one", RB_GETBARINFO, 0, 0, FALSE},
        {"maximising past the end", RB_MAXIMIZEBAND, 7, TRUE, 0},
        {"minimising past the end", RB_MINIMIZEBAND, 7, 0, 0},
    };
    // Each case must return its failure value without changing anything; the band count still
    // being 3 afterwards confirms nothing was added or removed.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(SendMessageW(bands, each.message, each.wParam, each.lParam), each.expected);
    }
    EXPECT_EQ(SendMessageW(bands, RB_GETBANDCOUNT, 0, 0), 3);

    COMMANDBANDSRESTOREINFO restore{};
    restore.cbSize = 20;  // the handheld's 32-bit size is this build's too, yet one short is not
    restore.cbSize = sizeof restore - 1;
    EXPECT_FALSE(CommandBands_GetRestoreInformation(bands, 0, &restore));
    restore.cbSize = sizeof restore;
    EXPECT_FALSE(CommandBands_GetRestoreInformation(bands, 3, &restore));
    EXPECT_FALSE(CommandBands_GetRestoreInformation(bands, 0, nullptr));
    EXPECT_FALSE(CommandBands_GetRestoreInformation(log.parent, 0, &restore)) << "not command bands";
    EXPECT_EQ(CommandBands_GetCommandBar(bands, 0), HWND()) << "a band without a command bar";
    EXPECT_EQ(CommandBands_GetCommandBar(bands, 9), HWND());
    EXPECT_FALSE(CommandBands_AddAdornments(log.parent, HINSTANCE(), 0, nullptr));
    EXPECT_FALSE(CommandBands_Show(log.parent, FALSE));

    REBARBANDINFOW circular = Description(6, 50);
    circular.fMask |= RBBIM_CHILD;
    circular.hwndChild = log.parent;
    EXPECT_FALSE(SendMessageW(bands, RB_INSERTBANDW, 0, reinterpret_cast<LPARAM>(&circular)))
        << "the bands' own parent cannot be their child";
    circular.hwndChild = bands;
    EXPECT_FALSE(SendMessageW(bands, RB_SETBANDINFOW, 0, reinterpret_cast<LPARAM>(&circular)));
    // Both refused children leave the bands' parent as it was.
    EXPECT_EQ(GetParent(bands), log.parent);

    // Widths beyond any screen are taken as wide as can be, and the row still fits.
    for (int i = 0; i < 3; ++i) {
        REBARBANDINFOW huge{};
        huge.cbSize = sizeof huge;
        huge.fMask = RBBIM_SIZE | RBBIM_CHILDSIZE;
        // 0xFFFFFFF0 is far wider and higher than any screen. The row must still start at 0 and
        // end at the parent's 240.
        huge.cx = 0xFFFFFFF0u;
        huge.cyMinChild = 0xFFFFFFF0u;
        EXPECT_TRUE(SendMessageW(bands, RB_SETBANDINFOW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&huge)));
    }
    EXPECT_EQ(BandRect(2).right, 240);
    EXPECT_EQ(BandRect(0).left, 0);

    // One unsound description and none of the bands is added.
    REBARBANDINFOW pair[] = {Description(5, 50), small};
    // The second description has the 76-byte size, and the first band must not be added on its own
    // either. The count staying 3 shows the whole call was refused.
    EXPECT_FALSE(CommandBands_AddBands(bands, HINSTANCE(), 2, pair));
    EXPECT_FALSE(CommandBands_AddBands(bands, HINSTANCE(), 2, nullptr));
    EXPECT_FALSE(CommandBands_AddBands(log.parent, HINSTANCE(), 1, pair));
    EXPECT_EQ(SendMessageW(bands, RB_GETBANDCOUNT, 0, 0), 3);
}

// Bands without children or images, in a 240-pixel row: each with a gripper (11 pixels,
// its least width), 20 pixels high, 2 pixels between bands and between rows.
TEST_F(CommandBandsTest, BandsFillTheirRowsAsTheirWidthsAndStylesSay)
{
    struct BandShape {
        int width;
        UINT style = RBBS_GRIPPERALWAYS;
        UINT leastChild = 0;
    };
    struct Case {
        const char* name;
        std::vector<BandShape> bands;
        std::vector<RECT> expected;
    } cases[] = {
        {"room over goes to the last", {{100}, {60}}, {{0, 0, 100, 20}, {102, 0, 240, 20}}},
        {"too wide: shrunk from the right",
         {{150}, {150}, {100}},
         {{0, 0, 150, 20}, {152, 0, 227, 20}, {229, 0, 240, 20}}},
        {"a break starts a row",
         {{150}, {150, RBBS_GRIPPERALWAYS | RBBS_BREAK}, {100}},
         {{0, 0, 240, 20}, {0, 22, 150, 42}, {152, 22, 240, 42}}},
        {"least widths that do not fit wrap",
         {{100, RBBS_GRIPPERALWAYS, 150}, {100, RBBS_GRIPPERALWAYS, 100}},
         {{0, 0, 240, 20}, {0, 22, 240, 42}}},
        {"a hidden band takes no room",
         {{100}, {60, RBBS_GRIPPERALWAYS | RBBS_HIDDEN}, {40}},
         {{0, 0, 100, 20}, {0, 0, 0, 0}, {102, 0, 240, 20}}},
        {"a fixed band keeps its width",
         {{100}, {50}, {50, RBBS_FIXEDSIZE}},
         {{0, 0, 100, 20}, {102, 0, 188, 20}, {190, 0, 240, 20}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        MakeBands();
        UINT id = 1;
        for (const BandShape& shape : each.bands) {
            REBARBANDINFOW band = Description(id++, static_cast<UINT>(shape.width), shape.style);
            band.fMask |= RBBIM_CHILDSIZE;
            band.cxMinChild = shape.leastChild;
            SendMessageW(bands, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
        }
        std::vector<RECT> got = Rects();
        // Where the expected rectangle is empty, got is emptied too. A hidden band's real
        // rectangle is never compared; only that it takes no room is checked.
        for (size_t i = 0; i < each.expected.size(); ++i)
            if (IsRectEmpty(&each.expected[i]))
                got[i] = RECT{};
        EXPECT_TRUE(Same(got, each.expected)) << "got " << Describe(got) << "\nwanted " << Describe(each.expected);
        // Each case's bands are destroyed so the next case starts with none.
        DestroyWindow(bands);
    }
}

TEST_F(CommandBandsTest, TheParentHearsWhenTheHeightChanges)
{
    MakeBands();
    RECT window{};
    GetWindowRect(bands, &window);
    EXPECT_EQ(window.bottom - window.top, 0) << "no bands, no height";
    REBARBANDINFOW first = Description(1, 100);
    SendMessageW(bands, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&first));
    EXPECT_HEARD(log, {{WM_NOTIFY, kId, RBN_HEIGHTCHANGE}});
    EXPECT_EQ(Height(), 20);
    GetWindowRect(bands, &window);
    // One row of 20 gives a window 20 high, and the bands take their parent's full width, not a
    // width they were given.
    EXPECT_EQ(window.bottom, 20) << "the window is as high as its rows";
    EXPECT_EQ(window.right - window.left, 240) << "and as wide as its parent";

    log.Clear();
    REBARBANDINFOW second = Description(2, 100);
    SendMessageW(bands, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&second));
    EXPECT_TRUE(log.heard.empty()) << "the same row: no change\n" << log.Describe();
    second.fMask = RBBIM_STYLE;
    second.fStyle = RBBS_GRIPPERALWAYS | RBBS_BREAK;
    SendMessageW(bands, RB_SETBANDINFOW, 1, reinterpret_cast<LPARAM>(&second));
    EXPECT_HEARD(log, {{WM_NOTIFY, kId, RBN_HEIGHTCHANGE}});
    // Two rows of 20 with 2 between them: 20 + 2 + 20 = 42.
    EXPECT_EQ(Height(), 42);
    EXPECT_EQ(SendMessageW(bands, RB_GETROWCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(bands, RB_GETROWHEIGHT, 1, 0), 20);

    log.Clear();
    SendMessageW(bands, RB_SHOWBAND, 1, FALSE);
    EXPECT_HEARD(log, {{WM_NOTIFY, kId, RBN_HEIGHTCHANGE}});
    EXPECT_EQ(Height(), 20);

    // The parent grows: moved with any rectangle, the bands take its width again.
    MoveWindow(log.parent, 0, 0, 200, 320, TRUE);
    // Whatever rectangle the bands are moved to, they go back to the parent's top left and width:
    // 0..200 after the parent shrank.
    MoveWindow(bands, 5, 5, 10, 10, TRUE);
    GetWindowRect(bands, &window);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.right, 200);
    EXPECT_EQ(BandRect(0).right, 200);
}

TEST_F(CommandBandsTest, ATapOnAGripperMaximisesTheBandAndASecondRestoresIt)
{
    MakeBands();
    AddThree();
    std::vector<RECT> before = Rects();
    bartest::Tap(Gripper(1));
    // Maximising band 1 shrinks the others to their 11-pixel grippers, with 2-pixel gaps between
    // bands: 0..11, then 13..227, then 229..240.
    std::vector<RECT> maximised = {{0, 0, 11, 20}, {13, 0, 227, 20}, {229, 0, 240, 20}};
    EXPECT_TRUE(Same(Rects(), maximised)) << Describe(Rects());
    EXPECT_HEARD(log, {{WM_NOTIFY, kId, RBN_LAYOUTCHANGED}});
    COMMANDBANDSRESTOREINFO info = Restore(1);
    EXPECT_EQ(info.wID, 2u);
    EXPECT_EQ(info.cxRestored, 60u) << "the width it had";
    EXPECT_TRUE(info.fMaximized);
    EXPECT_FALSE(Restore(0).fMaximized);

    bartest::Tap(Gripper(1));
    EXPECT_TRUE(Same(Rects(), before)) << Describe(Rects());
    EXPECT_FALSE(Restore(1).fMaximized);

    SendMessageW(bands, RB_MAXIMIZEBAND, 2, TRUE);
    EXPECT_TRUE(Restore(2).fMaximized);
    SendMessageW(bands, RB_MAXIMIZEBAND, 0, TRUE);
    EXPECT_FALSE(Restore(2).fMaximized) << "one maximised band a row";
    // Only one band per row stays maximised, so maximising band 0 takes it from band 2. Band 0
    // then ends at 240 minus two gaps of 2 and two grippers of 11.
    EXPECT_EQ(BandRect(0).right, 240 - 4 - 22);
    SendMessageW(bands, RB_MINIMIZEBAND, 0, 0);
    EXPECT_EQ(BandRect(0).right, 11);
}

TEST_F(CommandBandsTest, TheDumpListsEachBandsPlaceAsAProgramWouldSaveIt)
{
    MakeBands();
    AddThree();
    bartest::Tap(Gripper(1));
    SendMessageW(bands, RB_SHOWBAND, 2, FALSE);
    // The dump's lines follow what the test did: band 1 maximised by the tap and band 2 hidden.
    std::vector<std::string> lines = {"bands=3", "band 0 id=1 row=0 left=0 width=11",
                                      "band 1 id=2 row=0 left=13 width=227 maximized", "band 2 id=3 hidden"};
    EXPECT_EQ(platform::DescribeWindow(bands), lines);
}

TEST_F(CommandBandsTest, DraggingAGripperMovesTheBandsLeftEdge)
{
    MakeBands();
    AddThree();
    bartest::Drag(Gripper(1), POINT{Gripper(1).x - 40, Gripper(1).y});
    // Band 1's gripper moves 40 to the left, so band 0 shrinks from 100 to 60. Band 1 keeps its
    // 100 width (62..162), and the last band takes the rest.
    std::vector<RECT> moved = {{0, 0, 60, 20}, {62, 0, 162, 20}, {164, 0, 240, 20}};
    EXPECT_TRUE(Same(Rects(), moved)) << Describe(Rects());
    EXPECT_HEARD(log, {{WM_NOTIFY, kId, RBN_BEGINDRAG, 1},
                       {WM_NOTIFY, kId, RBN_ENDDRAG, 1},
                       {WM_NOTIFY, kId, RBN_LAYOUTCHANGED}});
    // The widths kept for restoring follow the drag, so they are the new widths, not the widths
    // the bands were given.
    EXPECT_EQ(Restore(0).cxRestored, 60u);
    EXPECT_EQ(Restore(1).cxRestored, 100u);

    log.Clear();
    bartest::Drag(Gripper(2), POINT{0, Gripper(2).y}, 8);
    // Dragging band 2 to the screen's left edge stops once band 1 is down to its 11-pixel gripper:
    // 62 + 11 + 2 = 75.
    EXPECT_EQ(BandRect(2).left, 62 + 11 + 2) << "no further than the band before it lets";
    EXPECT_EQ(BandRect(1).right - BandRect(1).left, 11);

    log.Clear();
    // A TRUE answer to RBN_BEGINDRAG refuses the drag. Nothing moves, no RBN_ENDDRAG is sent, and
    // the bands keep no capture.
    log.Answer(RBN_BEGINDRAG, TRUE);
    std::vector<RECT> still = Rects();
    bartest::Drag(Gripper(1), POINT{Gripper(1).x + 30, Gripper(1).y});
    EXPECT_TRUE(Same(Rects(), still)) << "a refused drag moves nothing";
    EXPECT_HEARD(log, {{WM_NOTIFY, kId, RBN_BEGINDRAG, 1}});
    EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(CommandBandsTest, DraggingABandBelowOrAboveItsRowChangesRows)
{
    MakeBands();
    AddThree();
    // Dropping band 2 below the row, at y 40, starts a second row with it and sets RBBS_BREAK on
    // it; the height change is heard.
    bartest::Drag(Gripper(2), POINT{Gripper(2).x, 40});
    EXPECT_EQ(SendMessageW(bands, RB_GETROWCOUNT, 0, 0), 2);
    std::vector<RECT> split = {{0, 0, 100, 20}, {102, 0, 240, 20}, {0, 22, 240, 42}};
    EXPECT_TRUE(Same(Rects(), split)) << Describe(Rects());
    EXPECT_TRUE(Restore(2).fStyle & RBBS_BREAK);
    auto told = log.Of(WM_NOTIFY);
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const Heard& each) { return each.code == RBN_HEIGHTCHANGE; }));

    log.Clear();
    // Dragging it back into the first row's height clears the break and brings the bands back to
    // one 20-pixel row.
    bartest::Drag(Gripper(2), POINT{Gripper(2).x, 5});
    EXPECT_EQ(SendMessageW(bands, RB_GETROWCOUNT, 0, 0), 1);
    EXPECT_FALSE(Restore(2).fStyle & RBBS_BREAK);
    EXPECT_EQ(Height(), 20);
    told = log.Of(WM_NOTIFY);
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const Heard& each) { return each.code == RBN_HEIGHTCHANGE; }));

    // The first band of the first row has no row above it to stay in, so dragging it down does not
    // add a row.
    bartest::Drag(Gripper(0), POINT{Gripper(0).x, 60});
    EXPECT_EQ(SendMessageW(bands, RB_GETROWCOUNT, 0, 0), 1) << "the first band of the first row stays";
}

TEST_F(CommandBandsTest, TheAdornmentsCloseConfirmAndAskForHelp)
{
    MakeBands();
    AddThree();
    EXPECT_TRUE(CommandBands_AddAdornments(bands, HINSTANCE(), CMDBAR_OK | CMDBAR_HELP, nullptr));
    usertest::Pump();
    int right = BandRect(2).right;
    EXPECT_LT(right, 200) << "the first row leaves them room";
    // From the left: help (18 pixels), OK, close (18 pixels, 2 from the edge), 2 apart.
    int y = 10;
    // Help starts 2 past the last band and is 18 wide, so +9 is its middle. OK lies between right
    // + 22 and 218, and close spans 220..238, centred on 229.
    POINT help{right + 2 + 9, y};
    POINT ok{(right + 22 + 218) / 2, y};
    POINT close{229, y};
    bartest::Press(close);
    usertest::Pump();
    // The close adornment's top left corner is read: the shadow colour while it is pressed, and
    // 0xDFDFDF once it is raised again.
    EXPECT_EQ(bartest::Pixel(220, 2), kShadow) << "a pressed adornment is sunken";
    // Releasing away from the adornment cancels the press, so nothing is heard.
    bartest::Release(POINT{close.x, 100});
    EXPECT_TRUE(log.heard.empty()) << "released elsewhere, nothing";
    usertest::Pump();
    EXPECT_EQ(bartest::Pixel(220, 2), 0xDFDFDF) << "raised again";
    for (POINT at : {close, ok, help})
        bartest::Tap(at);
    // Close, OK and help each reach the parent in tap order: as WM_CLOSE, as an IDOK BN_CLICKED
    // command, and as WM_HELP.
    EXPECT_HEARD(log, {{WM_CLOSE}, {WM_COMMAND, IDOK, BN_CLICKED}, {WM_HELP}});
}

TEST_F(CommandBandsTest, GrippersImagesAndBordersLookAsTheHandheldsDid)
{
    MakeBands(RBS_VARHEIGHT | RBS_BANDBORDERS | RBS_SMARTLABELS);
    REBARBANDINFOW labelled = Description(1, 120);
    labelled.fMask |= RBBIM_TEXT | RBBIM_IMAGE;
    labelled.lpText = const_cast<LPWSTR>(u"Menu");
    labelled.iImage = 0;
    REBARBANDINFOW small = Description(2, 10);
    small.fMask |= RBBIM_IMAGE;
    small.iImage = 2;
    REBARBANDINFOW rest = Description(3, 200);
    REBARBANDINFOW below = Description(4, 100, RBBS_GRIPPERALWAYS | RBBS_BREAK);
    // The fourth band has RBBS_BREAK, so it starts a second row, which gives the probes a line
    // between rows to read.
    for (REBARBANDINFOW* band : {&labelled, &small, &rest, &below})
        SendMessageW(bands, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(band));
    usertest::Pump();
    RECT first = BandRect(0);
    RECT second = BandRect(1);
    RECT third = BandRect(3);
    struct Probe {
        const char* name;
        int x;
        int y;
        DWORD expected;
    } probes[] = {
        {"a gripper's first line, lit", first.left + 2, 10, kWhite},
        {"its middle", first.left + 3, 10, kFace},
        {"its shadow", first.left + 4, 10, kShadow},
        {"the second line", first.left + 6, 10, kWhite},
        {"above the lines", first.left + 2, 1, kFace},
        {"the border between bands, dark", second.left - 2, 10, kShadow},
        {"and light", second.left - 1, 10, kWhite},
        {"a band at its least shows its image", second.left + 11 + 8, 10, 0x0000FF},
        {"the line between rows, dark", 50, third.top - 2, kShadow},
        {"and light", 50, third.top - 1, kWhite},
    };
    // The 10-pixel band is raised to its least width: an 11-pixel gripper, then its 16-pixel
    // image, then 2 more pixels.
    EXPECT_EQ(second.right - second.left, 11 + 16 + 2) << "gripper and image";
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        EXPECT_EQ(bartest::Pixel(probe.x, probe.y), probe.expected);
    }
    // With smart labels, the widened first band draws its text after the gripper. The row at y 10
    // then holds no pixel of its red image 0.
    EXPECT_GT(bartest::InkIn(RECT{first.left + 11, 0, first.right, 20}), 10) << "a widened band shows its label";
    int red = 0;
    for (int x = first.left; x < first.right; ++x)
        red += bartest::Pixel(x, 10) == 0xFF0000 ? 1 : 0;
    EXPECT_EQ(red, 0) << "and not its image";
    // The closeup saves the top 44 rows (two rows of bands and the line between them), enlarged 3
    // times.
    bartest::Closeup("bands-looks", RECT{0, 0, 240, 44}, 3);
}

TEST_F(CommandBandsTest, BandsOfCommandBarsSendTheirCommandsToTheParent)
{
    MakeBands();
    REBARBANDINFOW made[] = {Description(11, 120), Description(12, 120)};
    // AddBands gives each band a command bar with the band's id. Bar index 1 is the one made for
    // id 12.
    ASSERT_TRUE(CommandBands_AddBands(bands, HINSTANCE(), 2, made));
    HWND bar = CommandBands_GetCommandBar(bands, 1);
    ASSERT_NE(bar, HWND());
    EXPECT_EQ(GetDlgCtrlID(bar), 12) << "the band's identifier";
    EXPECT_EQ(GetParent(bar), bands);
    // The bands' row is as high as the command bar it holds, not the 20 pixels of an empty band.
    EXPECT_EQ(Height(), CommandBar_Height(bar)) << "a row as high as its command bar";
    TBBUTTON button{};
    button.idCommand = 333;
    button.fsState = TBSTATE_ENABLED;
    CommandBar_AddButtons(bar, 1, &button);
    RECT rect{};
    SendMessageW(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
    log.Clear();
    bartest::Tap(bartest::CentreOnScreen(bar, rect));
    // The button's command comes out at the bands' parent, the log's window, not only at the bar's
    // parent, the bands.
    EXPECT_HEARD(log, {{WM_COMMAND, 333, BN_CLICKED}});
}

}  // namespace
