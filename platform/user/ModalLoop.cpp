#include "user/ModalLoop.h"

#include "user/MessageQueue.h"
#include "user/WindowApi.h"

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
};

std::vector<LoopState>& Loops()
{
    static auto* loops = new std::vector<LoopState>;
    return *loops;
}

std::function<void()>& IdleHook()
{
    static auto* hook = new std::function<void()>;
    return *hook;
}

bool gInIdleHook = false;

}  // namespace

void SetIdleHook(std::function<void()> hook)
{
    IdleHook() = std::move(hook);
}

void RunIdleHook()
{
    if (gInIdleHook || !IdleHook())
        return;
    gInIdleHook = true;
    auto hook = IdleHook();
    hook();
    gInIdleHook = false;
}

bool InnermostLoopEnded()
{
    if (!Loops().empty()) {
        const LoopState& innermost = Loops().back();
        return *innermost.done || !IsWindow(innermost.window);
    }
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

bool RunModalLoop(HWND modalWindow, const bool& done)
{
    Loops().push_back(LoopState{modalWindow, &done});
    bool ended = true;
    while (!done && IsWindow(modalWindow)) {
        // A copy, so that the hook may replace itself while it runs.
        if (auto hook = Hook())
            hook(modalWindow);
        if (done || !IsWindow(modalWindow))
            break;
        MSG msg;
        if (!GetMessageW(&msg, HWND(), 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            ended = false;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    Loops().pop_back();
    return ended;
}

}  // namespace platform
