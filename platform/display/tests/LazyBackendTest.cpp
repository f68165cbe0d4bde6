// The SDL backend is loaded when a real window is first needed, and not before: a program
// that opens the display for a window it never shows maps none of SDL's libraries.
#include "display/Display.h"

#include "VirtualXServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// SDL opens a D-Bus connection (input methods, the screen saver) and libdbus keeps a
// buffer for the life of the process; LeakSanitizer is told that this one is not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace {

using platform::Display;

// The libraries of a real window that this process has mapped, by name.
std::string WindowLibrariesMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    std::string found;
    for (const char* name : {"libplatform_display_sdl", "libSDL2", "libX11", "libwayland", "libasound", "libpulse"}) {
        if (text.str().find(name) != std::string::npos)
            found += std::string(found.empty() ? "" : " ") + name;
    }
    return found;
}

TEST(LazyBackend, WithoutAHostDisplayNothingIsLoadedAndTheDisplayIsHeadless)
{
    displaytest::Environment environment;
    environment.Set("DISPLAY", nullptr);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    environment.Set("SDL_VIDEODRIVER", nullptr);
    Display screen;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(screen.Open(30, 20, 3, false));
    EXPECT_TRUE(screen.IsHeadless());
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(screen.Width(), 30);
    EXPECT_NE(message.find("running headless"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "one line";
    EXPECT_EQ(WindowLibrariesMapped(), "");
}

TEST(LazyBackend, TheWindowAndItsLibrariesComeWhenFirstNeeded)
{
    std::string xvfb = displaytest::FindProgram("Xvfb");
    if (xvfb.empty())
        GTEST_SKIP() << "no Xvfb installed";
    displaytest::VirtualXServer server;
    std::string why;
    ASSERT_TRUE(server.Start(xvfb, why)) << why;
    displaytest::Environment environment;
    environment.Set("DISPLAY", server.Name().c_str());
    environment.Set("SDL_VIDEODRIVER", "x11");
    environment.Set("WAYLAND_DISPLAY", nullptr);

    // In a child process, so that this one stays free of SDL for the other tests.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Display screen;
        screen.Open(16, 12, 2, false);
        screen.ShowWaitCursor(true);
        int problems = WindowLibrariesMapped().empty() ? 0 : 1;  // opened, but nothing shown yet
        problems |= screen.IsHeadless() ? 2 : 0;                 // a real window once asked
        problems |= WindowLibrariesMapped().find("libSDL2") == std::string::npos ? 4 : 0;
        screen.Close();
        _exit(problems);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "libraries mapped before the window was needed";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "no real window";
    EXPECT_EQ(WEXITSTATUS(status) & 4, 0) << "SDL not mapped once the window opened";
}

}  // namespace
