// The SDL backend on a real X server: a virtual one (Xvfb) started for the test, skipped
// where Xvfb is not installed.
#include "display/DisplaySdl.h"

#include "VirtualXServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// SDL opens a D-Bus connection (input methods, the screen saver) and libdbus keeps a
// buffer for the life of the process; LeakSanitizer is told that this one is not ours.
extern "C" const char* __lsan_default_suppressions()
{
    // The suppression is matched against the library's file name.
    return "leak:libdbus-1.so\n";
}

namespace {

using platform::Display;
using platform::DisplaySdl;
using platform::InputEvent;
using displaytest::FindProgram;
using displaytest::VirtualXServer;

// Each test gets an 8x6 screen of distinct colours shown at scale 3, and collects every input the
// display delivers in input.
class DisplaySdlSmokeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // An empty path means Xvfb is not found, and the test is skipped rather than failed.
        std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty())
            GTEST_SKIP() << "no Xvfb installed";
        std::string why;
        ASSERT_TRUE(server_.Start(xvfb, why)) << why;
        environment_.Set("DISPLAY", server_.Name().c_str());
        // Forcing the X11 driver and passing null for WAYLAND_DISPLAY keep SDL on the virtual
        // server even inside a Wayland session; Create accepts either variable as proof of a host
        // display.
        environment_.Set("SDL_VIDEODRIVER", "x11");
        environment_.Set("WAYLAND_DISPLAY", nullptr);
        display.ResizeScreen(8, 6);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x)
                display.Screen().SetPixel(x, y, Pattern(x, y));
        }
        display.SetInputHandler([this](const InputEvent& event) { input.push_back(event); });
        // At scale 3 the 8x6 screen opens a 24x18 window, which the first test reads back.
        sdl = DisplaySdl::Create(display, 3);
        ASSERT_NE(sdl, nullptr);
    }

    // Members are destroyed in reverse order of declaration, so sdl would go after server_;
    // resetting it here shuts SDL down while its X server still runs.
    void TearDown() override { sdl.reset(); }

    // Every pixel gets its own colour, for example Pattern(1, 2) = 0x200000 + 0x5000 + 0x40 =
    // 0x205040.
    static DWORD Pattern(int x, int y) { return static_cast<DWORD>(x * 0x200000 + y * 0x002800 + 0x40); }

    // The screen pixel x, y as the window shows it, read at the middle of its 3x3 block.
    DWORD Shown(const std::vector<DWORD>& pixels, int width, int x, int y)
    {
        // For x 5, y 2 in a 24-wide read-back this is index (2*3+1)*24 + 5*3+1 = 184. The mask
        // drops the unused top byte of RGB888.
        return pixels[static_cast<size_t>(y * 3 + 1) * width + x * 3 + 1] & 0xFFFFFF;
    }

    // The event carries no window ID, and its coordinates are host pixels, so they are divided by
    // the scale.
    void PushButton(Uint32 type, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    Display display;
    std::unique_ptr<DisplaySdl> sdl;
    std::vector<InputEvent> input;

private:
    VirtualXServer server_;
    displaytest::Environment environment_;
};

TEST_F(DisplaySdlSmokeTest, ShowsTheScreenScaledAndUpdatesChangedParts)
{
    EXPECT_FALSE(sdl->IsHeadless());
    sdl->Present(display.Screen(), RECT{0, 0, 8, 6});
    std::vector<DWORD> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(sdl->ReadBack(pixels, width, height)) << SDL_GetError();
    ASSERT_EQ(width, 24);
    ASSERT_EQ(height, 18);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Shown(pixels, width, x, y), Pattern(x, y)) << x << "," << y;
    }
    // With blending, the corner pixel would mix with its neighbours; with nearest-neighbour
    // scaling it keeps screen pixel 0,0 exactly.
    EXPECT_EQ(pixels[0] & 0xFFFFFF, Pattern(0, 0)) << "nearest neighbour: no blending at the corner";

    display.Screen().SetPixel(5, 2, 0xFF0000);
    display.Screen().SetPixel(0, 0, 0x00FF00);  // changed but outside the presented area
    // The texture keeps its size, so only the 1x1 rectangle is uploaded; pixel 0,0 keeps its old
    // pattern even though the screen changed.
    sdl->Present(display.Screen(), RECT{5, 2, 6, 3});
    ASSERT_TRUE(sdl->ReadBack(pixels, width, height));
    EXPECT_EQ(Shown(pixels, width, 5, 2), 0xFF0000u);
    EXPECT_EQ(Shown(pixels, width, 0, 0), Pattern(0, 0));
}

TEST_F(DisplaySdlSmokeTest, HostEventsBecomeInputAndHoldFiresWhileWaiting)
{
    sdl->Present(display.Screen(), RECT{0, 0, 8, 6});
    // Drains the events the new window brought, so the input counts below start from nothing.
    while (sdl->PumpEvents(0)) {
    }
    input.clear();
    // Host 7,16 divided by scale 3 is screen 2,5.
    PushButton(SDL_MOUSEBUTTONDOWN, 7, 16);
    EXPECT_TRUE(sdl->PumpEvents(0));
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].type, InputEvent::Type::StylusDown);
    EXPECT_EQ(input[0].x, 2);
    EXPECT_EQ(input[0].y, 5);
    // PumpEvents waits only until the hold falls due, 600 ms after the press, long before the 10 s
    // timeout.
    EXPECT_TRUE(sdl->PumpEvents(10000)) << "the hold falls due while waiting";
    ASSERT_EQ(input.size(), 2u);
    EXPECT_EQ(input[1].type, InputEvent::Type::Hold);
    PushButton(SDL_MOUSEBUTTONUP, 7, 16);
    EXPECT_TRUE(sdl->PumpEvents(0));
    ASSERT_EQ(input.size(), 3u);
    EXPECT_EQ(input[2].type, InputEvent::Type::StylusUp);
}

TEST_F(DisplaySdlSmokeTest, TheScreenFollowsTheWindowAndTheWindowTheScreen)
{
    sdl->Present(display.Screen(), RECT{0, 0, 8, 6});
    while (sdl->PumpEvents(0)) {
    }
    input.clear();
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.windowID = SDL_GetWindowID(sdl->Window());
    // 62/3 and 45/3 give the 20x15 screen checked below; integer division drops the remainder.
    resized.window.data1 = 62;
    resized.window.data2 = 45;
    SDL_PushEvent(&resized);
    EXPECT_TRUE(sdl->PumpEvents(0));
    EXPECT_EQ(display.Width(), 20);
    EXPECT_EQ(display.Height(), 15);
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].type, InputEvent::Type::Resize);

    SDL_PushEvent(&resized);
    // Inject records 20x15 as shown and skips a resize that equals the display's size.
    EXPECT_FALSE(sdl->PumpEvents(0)) << "the same size again is no news";
    EXPECT_EQ(input.size(), 1u);

    // The program changes the size now, so on Present FitWindow sees 10x8 differ from 20x15 and
    // sets the window to 10*3 by 8*3.
    display.ResizeScreen(10, 8);
    sdl->Present(display.Screen(), RECT{0, 0, 10, 8});
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdl->Window(), &width, &height);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 24);
}

}  // namespace
