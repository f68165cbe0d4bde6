#include "user/ModalLoop.h"

#include "user/InputApi.h"
#include "user/MessageQueue.h"
#include "user/WindowApi.h"
#include "user/WindowTree.h"

#include <vector>

namespace platform {

namespace {

std::function<void(HWND)>& Hook()
{
    static auto* hook = new std::function<void(HWND)>;
    return *hook;
}

struct LoopState {
    HWND window;
    const bool* done;
    const ModalLoopSteps* steps;
};

std::vector<LoopState>& Loops()
{
    static auto* loops = new std::vector<LoopState>;
    return *loops;
}

std::function<int()>& IdleHook()
{
    static auto* hook = new std::function<int()>;
    return *hook;
}

bool gInIdleHook = false;
// The depth of the loop the modal-loop hook runs for (0: it does not run), so that it is
// called for a loop it opens itself but not again for its own.
int gHookDepth = 0;
bool gModalLoopsDriven = false;

bool LoopEnded(const LoopState& loop)
{
    return *loop.done || !IsWindow(loop.window);
}

void RunModalLoopHook(const LoopState& innermost)
{
    int depth = ModalLoopDepth();
    if (!Hook() || gHookDepth >= depth)
        return;
    int outer = gHookDepth;
    gHookDepth = depth;
    // A copy, so that the hook may replace itself while it runs.
    auto hook = Hook();
    hook(innermost.window);
    gHookDepth = outer;
}

}  // namespace

void SetIdleHook(std::function<int()> hook)
{
    IdleHook() = std::move(hook);
}

// A step that ended the innermost loop (EndDialog from the hook) wakes it with WM_NULL, as
// the loop only looks at its end after a message.
int RunIdleHook()
{
    if (!Loops().empty()) {
        LoopState innermost = Loops().back();
        if (innermost.steps && innermost.steps->idle && !LoopEnded(innermost))
            innermost.steps->idle();
        if (!LoopEnded(innermost))
            RunModalLoopHook(innermost);
        if (LoopEnded(innermost))
            PostMessageW(HWND(), WM_NULL, 0, 0);
    }
    if (gInIdleHook || !IdleHook())
        return -1;
    gInIdleHook = true;
    auto hook = IdleHook();
    int wait = hook();
    gInIdleHook = false;
    return wait;
}

void SetModalLoopsDriven(bool driven)
{
    gModalLoopsDriven = driven;
}

bool ModalLoopsAreDriven()
{
    return gModalLoopsDriven || HasModalLoopHook();
}

bool InnermostLoopEnded()
{
    if (!Loops().empty())
        return LoopEnded(Loops().back());
    MSG msg;
    return MessageQueue::Current().TakeQuit(&msg, 0, 0, false);
}

void SetModalLoopHook(std::function<void(HWND modalWindow)> hook)
{
    Hook() = std::move(hook);
}

bool HasModalLoopHook()
{
    return static_cast<bool>(Hook());
}

int ModalLoopDepth()
{
    return static_cast<int>(Loops().size());
}

ModalOwnerScope::ModalOwnerScope(HWND owner) : top_(owner ? WindowTree::TopLevelOf(owner) : HWND())
{
    if (top_ && IsWindowEnabled(top_)) {
        EnableWindow(top_, FALSE);
        disabled_ = true;
    }
}

ModalOwnerScope::~ModalOwnerScope()
{
    Restore();
}

void ModalOwnerScope::Restore()
{
    if (!disabled_)
        return;
    disabled_ = false;
    if (!IsWindow(top_))
        return;
    EnableWindow(top_, TRUE);
    HWND active = GetActiveWindow();
    if (IsWindowVisible(top_) && (!active || !IsWindowVisible(active)))
        SetActiveWindow(top_);
}

bool RunModalLoop(HWND modalWindow, const bool& done, const ModalLoopSteps& steps)
{
    ModalOwnerScope owner(steps.owner);
    Loops().push_back(LoopState{modalWindow, &done, &steps});
    bool ended = true;
    while (!done && IsWindow(modalWindow)) {
        MSG msg;
        if (!GetMessageW(&msg, HWND(), 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            ended = false;
            break;
        }
        if (steps.filter && steps.filter(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    Loops().pop_back();
    return ended;
}

bool RunModalLoop(HWND modalWindow, const bool& done)
{
    return RunModalLoop(modalWindow, done, ModalLoopSteps{});
}

}  // namespace platform
