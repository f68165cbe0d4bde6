// The program's band set as a whole: how it looks on a tall and on a wide screen, and its
// arrangement saved and given back as the program does at exit and start.
#include "BarLog.h"
#include "ProgramBands.h"

#include "commctrl/CommandBands.h"
#include "user/Input.h"

#include <gtest/gtest.h>

using bartest::BarLog;

namespace {

class ProgramBandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bartest::ProgramResources()) << "VKRESDLL.dll not found; VARNOCK_BIN_DIR unset?";
        platform::Input::Reset();
        usertest::Pump();
    }
    void TearDown() override
    {
        bartest::DestroyProgramBands(made);
        log.Reset();
        platform::Input::Reset();
    }
    BarLog log;
    bartest::ProgramBands made{};
};

TEST_F(ProgramBandsTest, LooksOnATallAndOnAWideScreen)
{
    log.CreateParent();
    made = bartest::MakeProgramBands(log.parent, false);
    bartest::Screenshot("program-240x320");
    bartest::Closeup("program-240x320-bands", RECT{0, 0, 240, 60}, 3);
    bartest::DestroyProgramBands(made);
    log.Reset();
    bartest::ResizeScreen(640, 480);
    log.CreateParent();
    made = bartest::MakeProgramBands(log.parent, true);
    bartest::Screenshot("program-640x480");
    bartest::Closeup("program-640x480-bands", RECT{0, 0, 640, 60}, 2);
    bartest::DestroyProgramBands(made);
    log.Reset();
    bartest::ResizeScreen(240, 320);
}

}  // namespace
