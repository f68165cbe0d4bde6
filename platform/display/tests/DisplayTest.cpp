/*
 * Tests the headless Display. Areas marked as changed are clipped to the screen and joined into
 * one pending rectangle. Present shows that rectangle once and counts only presents that had
 * something to show. Injected input reaches the handler in order, and a Resize changes the screen
 * before the handler sees it. Size, scale and the wait-cursor flag are kept as set.
 */
#include "display/Display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::Display;
using platform::InputEvent;

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A display of its own for each test, opened headless on a small screen with nothing
// pending yet.
class DisplayHeadlessTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Arguments are width, height, scale and headless, as IsHeadlessAndKeepsScale reads them
        // back.
        display.Open(40, 30, 2, true);
        // The first Present takes the whole new screen off the pending area, so every test starts
        // with nothing pending and a count of 1.
        display.Present();
    }
    Display display;
};

struct InvalidateCase {
    std::vector<RECT> areas;
    RECT pending;
};

TEST_F(DisplayHeadlessTest, InvalidateJoinsAndClipsAreas)
{
    // Areas are joined into their bounding box, so {1,2,5,6} and {10,0,12,3} give {1,0,12,6}. An
    // empty rectangle adds nothing, and nothing pending reads as {0,0,0,0}.
    const InvalidateCase cases[] = {
        {{{1, 2, 5, 6}}, {1, 2, 5, 6}},
        {{{1, 2, 5, 6}, {10, 0, 12, 3}}, {1, 0, 12, 6}},
        {{{-5, -5, 3, 3}}, {0, 0, 3, 3}},
        {{{35, 25, 99, 99}}, {35, 25, 40, 30}},
        {{{50, 50, 60, 60}}, {0, 0, 0, 0}},   // wholly outside the screen
        {{{4, 4, 4, 9}}, {0, 0, 0, 0}},       // empty
        {{{4, 4, 4, 9}, {2, 2, 3, 3}}, {2, 2, 3, 3}},
    };
    for (const InvalidateCase& c : cases) {
        // A display of its own for each case, so areas from earlier cases do not add up.
        Display fresh;
        fresh.Open(40, 30, 1, true);
        fresh.Present();
        for (const RECT& area : c.areas)
            fresh.Invalidate(area);
        EXPECT_TRUE(Same(fresh.PendingArea(), c.pending)) << Text(fresh.PendingArea());
    }
}

TEST_F(DisplayHeadlessTest, PresentShowsWhatChangedOnce)
{
    EXPECT_EQ(display.PresentCount(), 1);
    EXPECT_TRUE(Same(display.LastPresentedArea(), RECT{0, 0, 40, 30})) << "the first present shows it all";
    display.Invalidate(RECT{3, 4, 8, 9});
    display.Present();
    EXPECT_EQ(display.PresentCount(), 2);
    EXPECT_TRUE(Same(display.LastPresentedArea(), RECT{3, 4, 8, 9}));
    EXPECT_TRUE(Same(display.PendingArea(), RECT{0, 0, 0, 0}));
    display.Present();
    EXPECT_EQ(display.PresentCount(), 2) << "nothing changed, nothing presented";
}

TEST_F(DisplayHeadlessTest, IsHeadlessAndKeepsScale)
{
    EXPECT_TRUE(display.IsHeadless());
    EXPECT_EQ(display.Scale(), 2);
    EXPECT_EQ(display.Width(), 40);
    EXPECT_EQ(display.Height(), 30);
    EXPECT_EQ(display.Screen().Pixel(39, 29), 0xFFFFFFu);
    // Headless pumping returns false at once, since no host events exist.
    EXPECT_FALSE(display.PumpEvents(50));
}

TEST_F(DisplayHeadlessTest, InjectReachesTheHandlerInOrder)
{
    std::vector<InputEvent::Type> seen;
    display.Inject(InputEvent{});  // no handler yet: dropped
    display.SetInputHandler([&](const InputEvent& event) { seen.push_back(event.type); });
    InputEvent down;
    down.type = InputEvent::Type::StylusDown;
    InputEvent key;
    key.type = InputEvent::Type::KeyDown;
    display.Inject(down);
    display.Inject(key);
    EXPECT_EQ(seen, (std::vector<InputEvent::Type>{InputEvent::Type::StylusDown, InputEvent::Type::KeyDown}));
}

TEST_F(DisplayHeadlessTest, ResizeEventResizesTheScreenBeforeTheHandlerRuns)
{
    int widthSeen = 0;
    display.SetInputHandler([&](const InputEvent&) { widthSeen = display.Width(); });
    InputEvent resize;
    resize.type = InputEvent::Type::Resize;
    resize.width = 64;
    resize.height = 48;
    display.Inject(resize);
    EXPECT_EQ(widthSeen, 64);
    EXPECT_EQ(display.Height(), 48);
    // A new size makes the whole screen pending and fills the new pixels with white, as on
    // opening.
    EXPECT_TRUE(Same(display.PendingArea(), RECT{0, 0, 64, 48}));
    EXPECT_EQ(display.Screen().Pixel(63, 47), 0xFFFFFFu);
}

TEST_F(DisplayHeadlessTest, ResizeScreenKeepsAtLeastOnePixel)
{
    // Zero and negative sizes become one pixel.
    display.ResizeScreen(0, -3);
    EXPECT_EQ(display.Width(), 1);
    EXPECT_EQ(display.Height(), 1);
}

TEST_F(DisplayHeadlessTest, WaitCursorStateIsRemembered)
{
    EXPECT_FALSE(display.WaitCursorShown());
    display.ShowWaitCursor(true);
    EXPECT_TRUE(display.WaitCursorShown());
    display.ShowWaitCursor(false);
    EXPECT_FALSE(display.WaitCursorShown());
}

}  // namespace
