// Filling, lines, shapes, frames and the rectangle and region helpers.
#include "gdi/tests/GdiTestSupport.h"

#include <gtest/gtest.h>

using namespace gditest;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

}  // namespace

// FillRect leaves the right and bottom edges out, so {1,1,4,4} paints x and y from 1 to 3.
// FrameRect paints a one-pixel ring just inside its rectangle, so {5,5,9,9} colours columns and
// rows 5 and 8 and leaves 6 and 9 white. InvertRect flips every colour bit: white at (0,0) becomes
// black, and red (255,0,0) at (1,1) becomes (0,255,255).
TEST(Shapes, FillFrameAndInvert)
{
    Paper paper(10, 10);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT fill{1, 1, 4, 4};
    EXPECT_TRUE(FillRect(paper.Dc(), &fill, red));
    EXPECT_EQ(paper.At(1, 1), kRed);
    EXPECT_EQ(paper.At(3, 3), kRed);
    EXPECT_EQ(paper.At(4, 4), kWhite) << "right and bottom edges are outside";
    RECT frame{5, 5, 9, 9};
    EXPECT_TRUE(FrameRect(paper.Dc(), &frame, red));
    EXPECT_EQ(paper.At(5, 5), kRed);
    EXPECT_EQ(paper.At(8, 8), kRed);
    EXPECT_EQ(paper.At(6, 6), kWhite);
    EXPECT_EQ(paper.At(9, 9), kWhite);
    RECT invert{0, 0, 2, 2};
    EXPECT_TRUE(InvertRect(paper.Dc(), &invert));
    EXPECT_EQ(paper.At(0, 0), kBlack);
    EXPECT_EQ(paper.At(1, 1), RGB(0, 255, 255));
    DeleteObject(red);
}

TEST(Shapes, LinesLeaveOutTheirLastPoint)
{
    Paper paper(10, 10);
    // The black default pen is used; the line from (1,1) to (6,1) colours x 1 to 5, and LineTo
    // leaves the current position at (6,1).
    MoveToEx(paper.Dc(), 1, 1, nullptr);
    EXPECT_TRUE(LineTo(paper.Dc(), 6, 1));
    EXPECT_EQ(paper.At(1, 1), kBlack);
    EXPECT_EQ(paper.At(5, 1), kBlack);
    EXPECT_EQ(paper.At(6, 1), kWhite);
    // This line starts at the current position left by the last LineTo, which is why (6,1) turns
    // black now.
    LineTo(paper.Dc(), 6, 6);
    EXPECT_EQ(paper.At(6, 1), kBlack) << "the next line starts there";
    EXPECT_EQ(paper.At(6, 5), kBlack);
    // The diagonal from (0,9) to (3,6) passes (1,8) and (2,7), and Polyline also leaves out its
    // final point (3,6).
    POINT diagonal[] = {{0, 9}, {3, 6}};
    EXPECT_TRUE(Polyline(paper.Dc(), diagonal, 2));
    EXPECT_EQ(paper.At(1, 8), kBlack);
    EXPECT_EQ(paper.At(3, 6), kWhite);
}

TEST(Shapes, PenStylesAndWidths)
{
    Paper paper(40, 10);
    HPEN dash = CreatePen(PS_DASH, 1, kRed);
    HGDIOBJ previous = SelectObject(paper.Dc(), dash);
    // Transparent background mode keeps the gaps between dashes white, so the red count on the
    // 40-pixel row only counts dashes.
    SetBkMode(paper.Dc(), TRANSPARENT);
    MoveToEx(paper.Dc(), 0, 1, nullptr);
    LineTo(paper.Dc(), 40, 1);
    int red = 0;
    for (int x = 0; x < 40; ++x)
        red += paper.At(x, 1) == kRed ? 1 : 0;
    EXPECT_GT(red, 10);
    EXPECT_LT(red, 35) << "dashes have gaps";
    // A 3-pixel pen along y = 5 covers rows 4 to 6, so row 7 stays white.
    HPEN wide = CreatePen(PS_SOLID, 3, kBlack);
    SelectObject(paper.Dc(), wide);
    MoveToEx(paper.Dc(), 5, 5, nullptr);
    LineTo(paper.Dc(), 15, 5);
    EXPECT_EQ(paper.At(8, 4), kBlack);
    EXPECT_EQ(paper.At(8, 6), kBlack);
    EXPECT_EQ(paper.At(8, 7), kWhite);
    // The stock null pen moves the position without drawing, so row 9 has no non-white pixels.
    SelectObject(paper.Dc(), GetStockObject(NULL_PEN));
    MoveToEx(paper.Dc(), 0, 9, nullptr);
    LineTo(paper.Dc(), 40, 9);
    EXPECT_EQ(paper.CountOtherThan(kWhite, RECT{0, 9, 40, 10}), 0);
    // The original pen is selected back before both pens are deleted, so neither is still selected
    // when it goes.
    SelectObject(paper.Dc(), previous);
    DeleteObject(dash);
    DeleteObject(wide);
}

TEST(Shapes, ExclusiveOrPenUndoesItself)
{
    Paper paper(10, 3, RGB(10, 20, 30));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ previous = SelectObject(paper.Dc(), pen);
    // SetROP2 returns the previous mode, and a fresh Paper is expected to start in copy mode.
    EXPECT_EQ(SetROP2(paper.Dc(), R2_XORPEN), R2_COPYPEN);
    MoveToEx(paper.Dc(), 0, 1, nullptr);
    LineTo(paper.Dc(), 10, 1);
    // White XOR (10,20,30) gives (255-10, 255-20, 255-30) = (245,235,225); drawing the same line
    // again XORs it back to the fill.
    EXPECT_EQ(paper.At(4, 1), RGB(245, 235, 225));
    MoveToEx(paper.Dc(), 0, 1, nullptr);
    LineTo(paper.Dc(), 10, 1);
    EXPECT_EQ(paper.At(4, 1), RGB(10, 20, 30));
    SelectObject(paper.Dc(), previous);
    DeleteObject(pen);
}

TEST(Shapes, RectangleAndEllipseUsePenAndBrush)
{
    Paper paper(20, 20);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ previous = SelectObject(paper.Dc(), red);
    // Rectangle outlines with the default black pen and fills inside with the selected brush; like
    // FillRect it stops before x = 10 and y = 10.
    EXPECT_TRUE(Rectangle(paper.Dc(), 0, 0, 10, 10));
    EXPECT_EQ(paper.At(0, 0), kBlack);
    EXPECT_EQ(paper.At(9, 9), kBlack);
    EXPECT_EQ(paper.At(5, 5), kRed);
    EXPECT_EQ(paper.At(10, 10), kWhite);
    // The ellipse fits within 10..20, so its corner pixels stay white while its middle is red and
    // its top outline at (15,10) is black.
    EXPECT_TRUE(Ellipse(paper.Dc(), 10, 10, 20, 20));
    EXPECT_EQ(paper.At(10, 10), kWhite) << "corners stay outside";
    EXPECT_EQ(paper.At(19, 19), kWhite);
    EXPECT_EQ(paper.At(15, 15), kRed);
    EXPECT_EQ(paper.At(15, 10), kBlack) << "the top of the outline";
    SelectObject(paper.Dc(), GetStockObject(NULL_BRUSH));
    // A second Paper checks the null brush: only the outline is drawn and the middle keeps the
    // white fill.
    Paper hollow(10, 10);
    SelectObject(hollow.Dc(), GetStockObject(NULL_BRUSH));
    Rectangle(hollow.Dc(), 0, 0, 10, 10);
    EXPECT_EQ(hollow.At(5, 5), kWhite);
    EXPECT_EQ(hollow.At(0, 5), kBlack);
    SelectObject(paper.Dc(), previous);
    DeleteObject(red);
}

TEST(Shapes, RoundRectRoundsOnlyItsCorners)
{
    Paper paper(20, 20);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ previous = SelectObject(paper.Dc(), red);
    // With 8 by 8 corner ellipses the corner pixel is cut away while the straight edges between
    // the corners are still outlined.
    EXPECT_TRUE(RoundRect(paper.Dc(), 0, 0, 20, 20, 8, 8));
    EXPECT_EQ(paper.At(0, 0), kWhite) << "the corner is cut";
    EXPECT_EQ(paper.At(10, 0), kBlack) << "the straight top edge";
    EXPECT_EQ(paper.At(0, 10), kBlack);
    EXPECT_EQ(paper.At(10, 10), kRed);
    SelectObject(paper.Dc(), previous);
    DeleteObject(red);
}

TEST(Shapes, PolygonFillsItsInside)
{
    Paper paper(10, 10);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(paper.Dc(), red);
    // (8,8) lies past the hypotenuse from (9,0) to (0,9), where x + y = 9, so it stays white;
    // (2,2) is inside and red.
    POINT triangle[] = {{0, 0}, {9, 0}, {0, 9}};
    EXPECT_TRUE(Polygon(paper.Dc(), triangle, 3));
    EXPECT_EQ(paper.At(2, 2), kRed);
    EXPECT_EQ(paper.At(8, 8), kWhite);
    EXPECT_EQ(paper.At(0, 0), kBlack);
    // A stock brush is selected first, so the red brush is no longer in the context when it is
    // deleted.
    SelectObject(paper.Dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(Frames, EdgesUseTheThreeDimensionalColours)
{
    Paper paper(10, 10);
    RECT rect{0, 0, 10, 10};
    // A sunken edge draws two rings: the outer ring is shadow at top-left and highlight at
    // bottom-right, the inner ring dark shadow and light. BF_ADJUST shrinks the rectangle by both
    // rings, so left goes from 0 to 2 and bottom from 10 to 8.
    EXPECT_TRUE(DrawEdge(paper.Dc(), &rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST));
    EXPECT_EQ(paper.At(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(paper.At(9, 9), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(paper.At(1, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(paper.At(8, 8), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(rect.left, 2);
    EXPECT_EQ(rect.bottom, 8);
    RECT raised{0, 0, 10, 10};
    // A raised edge uses the colours the other way round, and BF_MIDDLE fills the inside with the
    // button face colour.
    DrawEdge(paper.Dc(), &raised, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    EXPECT_EQ(paper.At(0, 0), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(paper.At(9, 9), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(paper.At(5, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(raised.left, 0) << "without BF_ADJUST the rectangle stays";
}

TEST(Frames, CheckBoxesAndRadioButtonsShowTheirState)
{
    struct ControlCase {
        UINT state;
        bool marked;
    };
    const ControlCase cases[] = {
        {DFCS_BUTTONCHECK, false},
        {DFCS_BUTTONCHECK | DFCS_CHECKED, true},
        {DFCS_BUTTONRADIO, false},
        {DFCS_BUTTONRADIO | DFCS_CHECKED, true},
    };
    for (const ControlCase& c : cases) {
        // The green fill makes any pixel the control draws stand apart from the background.
        Paper paper(13, 13, RGB(0, 255, 0));
        RECT rect{0, 0, 13, 13};
        EXPECT_TRUE(DrawFrameControl(paper.Dc(), &rect, DFC_BUTTON, c.state));
        int black = 0;
        // Black pixels are counted in the 7 by 7 middle (3 to 9); the test expects them only in
        // checked states.
        for (int y = 3; y < 10; ++y)
            for (int x = 3; x < 10; ++x)
                black += paper.At(x, y) == kBlack ? 1 : 0;
        EXPECT_EQ(black > 0, c.marked) << c.state;
        EXPECT_EQ(paper.At(4, 4) == kWhite || black > 0, true);
        // (6,0) lies on the top edge, so a frame must have replaced the green there.
        EXPECT_NE(paper.At(6, 0), RGB(0, 255, 0)) << "the frame is drawn";
    }
    Paper button(20, 10);
    RECT rect{0, 0, 20, 10};
    DrawFrameControl(button.Dc(), &rect, DFC_BUTTON, DFCS_BUTTONPUSH);
    EXPECT_EQ(button.At(10, 5), GetSysColor(COLOR_BTNFACE));
    Paper arrow(15, 15);
    RECT arrowRect{0, 0, 15, 15};
    EXPECT_TRUE(DrawFrameControl(arrow.Dc(), &arrowRect, DFC_SCROLL, DFCS_SCROLLDOWN));
    // The arrow must put more than 3 non-face pixels into the 7 by 7 middle of the 15 by 15
    // button.
    EXPECT_GT(arrow.CountOtherThan(GetSysColor(COLOR_BTNFACE), RECT{4, 4, 11, 11}), 3);
}

TEST(Frames, FocusRectangleDrawnTwiceDisappears)
{
    Paper paper(10, 10);
    RECT rect{1, 1, 9, 9};
    // The test expects the second call to undo the first exactly, leaving all 100 pixels white
    // again.
    DrawFocusRect(paper.Dc(), &rect);
    EXPECT_GT(paper.CountOtherThan(kWhite, RECT{0, 0, 10, 10}), 8);
    DrawFocusRect(paper.Dc(), &rect);
    EXPECT_EQ(paper.CountOtherThan(kWhite, RECT{0, 0, 10, 10}), 0);
}

TEST(Rects, Helpers)
{
    RECT a{0, 0, 10, 10};
    RECT b{5, 5, 15, 15};
    RECT out{};
    // {0,0,10,10} and {5,5,15,15} overlap in {5,5,10,10}; the disjoint case returns false and
    // leaves out empty.
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    EXPECT_TRUE(EqualRect(&out, &(const RECT&)RECT{5, 5, 10, 10}));
    RECT far{20, 20, 30, 30};
    EXPECT_FALSE(IntersectRect(&out, &a, &far));
    EXPECT_TRUE(IsRectEmpty(&out));
    EXPECT_TRUE(UnionRect(&out, &a, &b));
    EXPECT_EQ(out.right, 15);
    RECT empty{};
    // An empty rectangle is ignored by UnionRect, so the result equals b and its left stays 5.
    EXPECT_TRUE(UnionRect(&out, &empty, &b));
    EXPECT_EQ(out.left, 5) << "empty rectangles do not count";
    RECT moved = a;
    // Offset by (2,3) gives {2,3,12,13}; inflating by 1 on each side gives {1,2,13,14}.
    OffsetRect(&moved, 2, 3);
    EXPECT_EQ(moved.left, 2);
    EXPECT_EQ(moved.bottom, 13);
    InflateRect(&moved, 1, 1);
    EXPECT_EQ(moved.left, 1);
    EXPECT_EQ(moved.bottom, 14);
    EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
    // PtInRect counts the left and top edges and not the right, so x = 10 is outside.
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
    SetRect(&out, 1, 2, 3, 4);
    EXPECT_EQ(out.bottom, 4);
    SetRectEmpty(&out);
    EXPECT_TRUE(IsRectEmpty(&out));
    CopyRect(&out, &b);
    EXPECT_TRUE(EqualRect(&out, &b));
    RECT left{0, 0, 5, 10};
    // Taking away the left half leaves a single rectangle, {5,0,10,10}.
    EXPECT_TRUE(SubtractRect(&out, &a, &left));
    EXPECT_EQ(out.left, 5);
    // The test expects a null rectangle to be reported as empty.
    EXPECT_FALSE(IsRectEmpty(nullptr) == FALSE);
}

TEST(Regions, CombineAndClip)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 0, 15, 10);
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    // [0,10) AND [5,15) is the single band [5,10), so the result is simple.
    EXPECT_EQ(CombineRgn(result, a, b, RGN_AND), SIMPLEREGION);
    RECT box{};
    GetRgnBox(result, &box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 10);
    // XOR keeps [0,5) and [10,15), two separate parts, so the region is complex.
    EXPECT_EQ(CombineRgn(result, a, b, RGN_XOR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(result, 2, 2));
    EXPECT_FALSE(PtInRegion(result, 7, 2));
    EXPECT_TRUE(PtInRegion(result, 12, 2));
    CombineRgn(result, a, b, RGN_OR);
    HRGN whole = CreateRectRgn(0, 0, 15, 10);
    EXPECT_TRUE(EqualRgn(result, whole));
    Paper paper(20, 10);
    // a minus b is [0,5); once it is the clip, BLACKNESS blackens only that band.
    CombineRgn(result, a, b, RGN_DIFF);
    SelectClipRgn(paper.Dc(), result);
    PatBlt(paper.Dc(), 0, 0, 20, 10, BLACKNESS);
    EXPECT_EQ(paper.At(2, 2), kBlack);
    EXPECT_EQ(paper.At(7, 2), kWhite);
    for (HRGN region : {a, b, result, whole})
        EXPECT_TRUE(DeleteObject(region));
    // After deletion the test expects the handle to answer false for a point that was inside.
    EXPECT_FALSE(PtInRegion(a, 1, 1));
}
