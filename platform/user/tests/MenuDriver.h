// Drives a tracked menu from the modal-loop hook: each time the loop has nothing left to
// do, the next step runs (a tap, a key, a check). A menu still open after the last step is
// cancelled and the driver reports that it overran.
#pragma once

#include "display/Display.h"
#include "testing/MessageRecorder.h"
#include "user/MenuTracker.h"

#include <functional>
#include <vector>

namespace usertest {

inline void InjectTap(POINT at)
{
    using Type = platform::InputEvent::Type;
    for (Type type : {Type::StylusDown, Type::StylusUp}) {
        platform::InputEvent event;
        event.type = type;
        event.x = at.x;
        event.y = at.y;
        platform::Display::Instance().Inject(event);
    }
}

inline void InjectKey(UINT key)
{
    using Type = platform::InputEvent::Type;
    for (Type type : {Type::KeyDown, Type::KeyUp}) {
        platform::InputEvent event;
        event.type = type;
        event.key = key;
        platform::Display::Instance().Inject(event);
    }
}

inline void InjectText(const char16_t* text)
{
    platform::InputEvent event;
    event.type = platform::InputEvent::Type::Text;
    event.text = text;
    platform::Display::Instance().Inject(event);
}

// The centre of the open item showing label, in screen coordinates.
inline POINT ItemCentre(const std::u16string& label)
{
    RECT rect{};
    if (platform::MenuTracker* tracker = platform::MenuTracker::Current())
        tracker->FindItem(label, rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class MenuDriver {
public:
    explicit MenuDriver(std::vector<std::function<void()>> steps) : steps_(std::move(steps))
    {
        platform::SetModalLoopHook([this](HWND) { Round(); });
    }
    ~MenuDriver() { platform::SetModalLoopHook(nullptr); }

    bool Overran() const { return overran_; }
    size_t StepsRun() const { return next_; }

private:
    void Round()
    {
        MSG msg;
        if (PeekMessageW(&msg, HWND(), 0, 0, PM_NOREMOVE))
            return;
        // A step that sends no input would leave the loop waiting: a thread message wakes it.
        PostMessageW(HWND(), WM_NULL, 0, 0);
        if (next_ < steps_.size()) {
            steps_[next_++]();
            return;
        }
        overran_ = true;
        if (platform::MenuTracker* tracker = platform::MenuTracker::Current())
            tracker->Cancel();
    }

    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
    bool overran_ = false;
};

}  // namespace usertest
