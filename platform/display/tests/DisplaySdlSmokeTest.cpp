// The SDL backend on a real X server: a virtual one (Xvfb) started for the test, skipped
// where Xvfb is not installed.
#include "display/DisplaySdl.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// SDL opens a D-Bus connection (input methods, the screen saver) and libdbus keeps a
// buffer for the life of the process; LeakSanitizer is told that this one is not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace {

using platform::Display;
using platform::DisplaySdl;
using platform::InputEvent;

std::string FindProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// An Xvfb of the test's own, on a display number it picks itself (-displayfd), stopped
// with the object.
class VirtualXServer {
public:
    bool Start(const std::string& program, std::string& why)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe";
            return false;
        }
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server must not outlive a crashed test
            close(fds[0]);
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            std::string fd = std::to_string(fds[1]);
            execl(program.c_str(), program.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "640x480x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        bool ok = pid_ > 0 && ReadDisplayNumber(fds[0]);
        close(fds[0]);
        if (!ok)
            why = "Xvfb did not start";
        return ok;
    }

    ~VirtualXServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    const std::string& Name() const { return name_; }

private:
    // Xvfb writes the number once it accepts connections; a generous limit only keeps a
    // broken server from hanging the test.
    bool ReadDisplayNumber(int fd)
    {
        std::string number;
        pollfd ready{fd, POLLIN, 0};
        while (poll(&ready, 1, 20000) > 0) {
            char c = 0;
            if (read(fd, &c, 1) != 1)
                break;
            if (c == '\n') {
                name_ = ":" + number;
                return !number.empty();
            }
            number += c;
        }
        return false;
    }

    pid_t pid_ = -1;
    std::string name_;
};

class DisplaySdlSmokeTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty())
            GTEST_SKIP() << "no Xvfb installed";
        std::string why;
        ASSERT_TRUE(server_.Start(xvfb, why)) << why;
        SaveAndSet("DISPLAY", server_.Name().c_str());
        SaveAndSet("SDL_VIDEODRIVER", "x11");
        SaveAndSet("WAYLAND_DISPLAY", nullptr);
        display.ResizeScreen(8, 6);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x)
                display.Screen().SetPixel(x, y, Pattern(x, y));
        }
        display.SetInputHandler([this](const InputEvent& event) { input.push_back(event); });
        sdl = DisplaySdl::Create(display, 3);
        ASSERT_NE(sdl, nullptr);
    }

    void TearDown() override
    {
        sdl.reset();
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had)
                setenv(it->name, it->value.c_str(), 1);
            else
                unsetenv(it->name);
        }
    }

    static DWORD Pattern(int x, int y) { return static_cast<DWORD>(x * 0x200000 + y * 0x002800 + 0x40); }

    // The screen pixel x, y as the window shows it, read at the middle of its 3x3 block.
    DWORD Shown(const std::vector<DWORD>& pixels, int width, int x, int y)
    {
        return pixels[static_cast<size_t>(y * 3 + 1) * width + x * 3 + 1] & 0xFFFFFF;
    }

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
    struct Saved {
        const char* name;
        bool had;
        std::string value;
    };

    void SaveAndSet(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        saved_.push_back(Saved{name, old != nullptr, old ? old : ""});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    VirtualXServer server_;
    std::vector<Saved> saved_;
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
    EXPECT_EQ(pixels[0] & 0xFFFFFF, Pattern(0, 0)) << "nearest neighbour: no blending at the corner";

    display.Screen().SetPixel(5, 2, 0xFF0000);
    display.Screen().SetPixel(0, 0, 0x00FF00);  // changed but outside the presented area
    sdl->Present(display.Screen(), RECT{5, 2, 6, 3});
    ASSERT_TRUE(sdl->ReadBack(pixels, width, height));
    EXPECT_EQ(Shown(pixels, width, 5, 2), 0xFF0000u);
    EXPECT_EQ(Shown(pixels, width, 0, 0), Pattern(0, 0));
}

TEST_F(DisplaySdlSmokeTest, HostEventsBecomeInputAndHoldFiresWhileWaiting)
{
    sdl->Present(display.Screen(), RECT{0, 0, 8, 6});
    while (sdl->PumpEvents(0)) {
    }
    input.clear();
    PushButton(SDL_MOUSEBUTTONDOWN, 7, 16);
    EXPECT_TRUE(sdl->PumpEvents(0));
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].type, InputEvent::Type::StylusDown);
    EXPECT_EQ(input[0].x, 2);
    EXPECT_EQ(input[0].y, 5);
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
    resized.window.data1 = 62;
    resized.window.data2 = 45;
    SDL_PushEvent(&resized);
    EXPECT_TRUE(sdl->PumpEvents(0));
    EXPECT_EQ(display.Width(), 20);
    EXPECT_EQ(display.Height(), 15);
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].type, InputEvent::Type::Resize);

    SDL_PushEvent(&resized);
    EXPECT_FALSE(sdl->PumpEvents(0)) << "the same size again is no news";
    EXPECT_EQ(input.size(), 1u);

    display.ResizeScreen(10, 8);
    sdl->Present(display.Screen(), RECT{0, 0, 10, 8});
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdl->Window(), &width, &height);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 24);
}

}  // namespace
