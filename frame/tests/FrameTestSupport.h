// What the main frame's tests share: a temporary device, a fixed clock, the common controls,
// the Japanese text library switched off, and the frame made and destroyed as the program
// does.
#pragma once

#include "tasklist/tests/TaskListTestSupport.h"

#include "commctrl/CommCtrl.h"
#include "frame/MainFrame.h"
#include "testing/ClockForTests.h"
#include "testing/MessageRecorder.h"
#include "text/KanjiControls.h"
#include "user/User.h"

#include <memory>

namespace frametest {

class FrameTest : public tasklisttest::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        clock = std::make_unique<platform::ClockForTests>(2026, 12, 16, 9, 0);
        InitCommonControls();
        kanji = std::make_unique<KanjiControls>();
        kanji->Deactivate();
        KanjiControls::SetCurrent(kanji.get());
    }
    void TearDown() override
    {
        CloseFrame();
        KanjiControls::SetCurrent(nullptr);
        kanji.reset();
        clock.reset();
        DeviceTest::TearDown();
    }
    MainFrame& Start()
    {
        frame = std::make_unique<MainFrame>(HINSTANCE(), resources, u"Varnock", useKctrl);
        EXPECT_EQ(frame->Create(), 1);
        usertest::Pump();
        return *frame;
    }
    void CloseFrame()
    {
        frame.reset();
        usertest::Pump();
        UnregisterClassW(u"Varnock", HINSTANCE());
    }
    void Command(UINT id)
    {
        SendMessageW(frame->Window(), WM_COMMAND, id, 0);
        usertest::Pump();
    }

    int useKctrl = 0;
    std::unique_ptr<platform::ClockForTests> clock;
    std::unique_ptr<KanjiControls> kanji;
    std::unique_ptr<MainFrame> frame;
};

}  // namespace frametest
