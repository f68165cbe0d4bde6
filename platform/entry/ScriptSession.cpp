#include "entry/ScriptSession.h"

#include "core/DateTime.h"
#include "core/EventSources.h"
#include "entry/WindowTreeDump.h"
#include "user/User.h"

namespace platform {

ScriptSession::ScriptSession(const std::string& name, std::vector<ScriptCommand> commands, bool closeAtEnd,
                             bool drivesModalLoops)
    : runner_(std::make_unique<ScriptRunner>(*this, Display::Instance(), name, std::move(commands))),
      closeAtEnd_(closeAtEnd),
      drivesModalLoops_(drivesModalLoops)
{
}

ScriptSession::~ScriptSession()
{
    SetIdleHook(nullptr);
    SetModalLoopHook(nullptr);
}

void ScriptSession::Install()
{
    SetIdleHook([this] { OnIdle(); });
    if (!drivesModalLoops_)
        return;
    SetModalLoopHook([this](HWND) {
        if (!runner_->Finished() && !runner_->Failed())
            runner_->OnModalLoop();
    });
}

// The main loop is waiting: run the script from where it stands. Once it has ended, the
// program is closed as a user would close it; message boxes on that path take their
// default answer because the hooks are gone.
void ScriptSession::OnIdle()
{
    if (running_)
        return;
    running_ = true;
    if (!runner_->Finished() && !runner_->Failed())
        runner_->Run();
    running_ = false;
    if (runner_->Finished() || runner_->Failed())
        Finish();
}

void ScriptSession::Finish()
{
    if (closing_)
        return;
    closing_ = true;
    SetModalLoopHook(nullptr);
    if (runner_->Failed() || closeAtEnd_) {
        if (!CloseActiveWindow())
            PostQuitMessage(runner_->Failed() ? 1 : 0);
    }
    SetIdleHook(nullptr);
}

// Pumps what is pending, as the innermost loop would; false once that loop has been told
// to end, so the runner unwinds to it.
bool ScriptSession::RunUntilIdle()
{
    for (;;) {
        WaitForEventSources(0);
        Display::Instance().PumpEvents(0);
        MSG msg{};
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            return !InnermostLoopEnded();
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if (InnermostLoopEnded())
            return false;
    }
}

bool ScriptSession::RunFor(int milliseconds)
{
    DWORD start = GetTickCount();
    while (static_cast<int>(GetTickCount() - start) < milliseconds) {
        if (!RunUntilIdle())
            return false;
        int left = milliseconds - static_cast<int>(GetTickCount() - start);
        if (left > 0)
            WaitForEventSources(left < 10 ? left : 10);
    }
    return RunUntilIdle();
}

bool ScriptSession::DumpWindowTree(std::string& text)
{
    text = platform::DumpWindowTree();
    return true;
}

bool ScriptSession::CloseActiveWindow()
{
    HWND active = GetActiveWindow();
    if (!active)
        active = GetForegroundWindow();
    if (!active)
        return false;
    PostMessageW(active, WM_CLOSE, 0, 0);
    return true;
}

}  // namespace platform
