#include "entry/ScriptSession.h"

#include "core/DateTime.h"
#include "entry/WindowTreeDump.h"
#include "testing/PngFile.h"
#include "user/User.h"

namespace platform {

namespace {

BOOL CALLBACK FindVisible(HWND hwnd, LPARAM found)
{
    if (!IsWindowVisible(hwnd))
        return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// Whether the host window's close button would reach a window.
bool HasWindowToClose()
{
    bool found = GetActiveWindow() != HWND();
    if (!found)
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

ScriptSession::ScriptSession(const std::string& name, std::vector<ScriptCommand> commands, bool closeAtEnd,
                             bool drivesModalLoops)
    : runner_(std::make_unique<ScriptRunner>(*this, Display::Instance(), name, std::move(commands))),
      closeAtEnd_(closeAtEnd),
      drivesModalLoops_(drivesModalLoops)
{
}

ScriptSession::~ScriptSession()
{
    if (!finished_) {
        SetIdleHook(nullptr);
        SetModalLoopsDriven(false);
    }
}

void ScriptSession::Install()
{
    SetIdleHook([this] { return OnIdle(); });
    SetModalLoopsDriven(drivesModalLoops_);
}

// The running loop is idle: the first time, the start-up screenshot; then the next command.
int ScriptSession::OnIdle()
{
    if (finished_)
        return -1;
    if (!startScreenshot_.empty()) {
        std::string problem;
        if (!WritePng(Display::Instance().Screen(), startScreenshot_, problem))
            error_ = "--screenshot: " + problem;
        startScreenshot_.clear();
    }
    int wait = error_.empty() ? runner_->Step() : -1;
    if (!error_.empty() || runner_->Finished())
        Finish();
    return wait;
}

// Once the script has ended (or failed), the program is closed as a user would close it,
// with the host window's close button; message boxes and dialogs on that path take their
// default answer, as nothing drives them any more.
void ScriptSession::Finish()
{
    finished_ = true;
    SetModalLoopsDriven(false);
    SetIdleHook(nullptr);
    if (!Failed() && !closeAtEnd_)
        return;
    if (!HasWindowToClose()) {
        PostQuitMessage(Failed() ? 1 : 0);
        return;
    }
    InputEvent close;
    close.type = InputEvent::Type::Close;
    Display::Instance().Inject(close);
}

void ScriptSession::ProgramEnded()
{
    runner_->ProgramEnded();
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

DWORD ScriptSession::Now()
{
    return GetTickCount();
}

}  // namespace platform
