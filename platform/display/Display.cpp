#include "display/Display.h"

#include "display/DisplayHeadless.h"
#include "display/DisplaySdl.h"

#include <algorithm>

namespace platform {

namespace {

constexpr DWORD kBlankScreen = 0xFFFFFF;

bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

RECT Clip(const RECT& r, int width, int height)
{
    RECT clipped{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0),
                 std::min<LONG>(r.right, width), std::min<LONG>(r.bottom, height)};
    return IsEmpty(clipped) ? RECT{0, 0, 0, 0} : clipped;
}

RECT Union(const RECT& a, const RECT& b)
{
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

}  // namespace

Display& Display::Instance()
{
    static Display display;
    return display;
}

// Opening again replaces the backend. The screen starts blank and wholly unpresented, so
// the first Present shows all of it.
bool Display::Open(int width, int height, int scale, bool headless)
{
    Close();
    scale_ = std::max(scale, 1);
    ResizeScreen(width, height);
    if (!headless)
        backend_ = DisplaySdl::Create(*this, scale_);
    if (!backend_)
        backend_ = std::make_unique<DisplayHeadless>();
    if (waitCursor_)
        backend_->ShowWaitCursor(true);
    return true;
}

void Display::Close()
{
    backend_.reset();
}

// Without a backend (never opened, or closed) the display behaves as the headless one.
bool Display::IsHeadless() const
{
    return !backend_ || backend_->IsHeadless();
}

void Display::Invalidate(const RECT& area)
{
    changed_ = Union(changed_, Clip(area, Width(), Height()));
}

// Presents only when something changed since the last time, so a message loop may call
// this on every round.
void Display::Present()
{
    if (IsEmpty(changed_))
        return;
    if (backend_)
        backend_->Present(screen_, changed_);
    lastPresented_ = changed_;
    changed_ = RECT{0, 0, 0, 0};
    ++presentCount_;
}

bool Display::PumpEvents(int timeoutMs)
{
    return backend_ ? backend_->PumpEvents(timeoutMs) : false;
}

void Display::ShowWaitCursor(bool show)
{
    waitCursor_ = show;
    if (backend_)
        backend_->ShowWaitCursor(show);
}

void Display::SetInputHandler(std::function<void(const InputEvent&)> handler)
{
    handler_ = std::move(handler);
}

// A Resize event changes the screen before the handler hears of it, whether it came from
// the host window or from a test. Input that arrives before a handler is registered is
// dropped: there is no window yet to receive it.
void Display::Inject(const InputEvent& event)
{
    if (event.type == InputEvent::Type::Resize && event.width > 0 && event.height > 0 &&
        (event.width != Width() || event.height != Height()))
        ResizeScreen(event.width, event.height);
    if (handler_)
        handler_(event);
}

// The new screen is blank; all of it is to be painted and presented again.
void Display::ResizeScreen(int width, int height)
{
    screen_.Resize(std::max(width, 1), std::max(height, 1), kBlankScreen);
    changed_ = RECT{0, 0, static_cast<LONG>(Width()), static_cast<LONG>(Height())};
}

}  // namespace platform
