#include "display/Display.h"

#include "display/DisplayHeadless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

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

// The backend module's path: beside the library that holds this code.
std::string SdlBackendPath()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&SdlBackendPath), &info) || !info.dli_fname)
        return kSdlBackendModule;
    std::string self = info.dli_fname;
    size_t slash = self.find_last_of('/');
    return slash == std::string::npos ? std::string(kSdlBackendModule) : self.substr(0, slash + 1) + kSdlBackendModule;
}

// Loads the module once; it stays loaded for the life of the process, since SDL does not
// take well to being unloaded.
OpenSdlBackendFunction LoadSdlBackend(std::string& error)
{
    static void* module = nullptr;
    if (!module) {
        module = dlopen(SdlBackendPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            error = std::string("the SDL backend cannot be loaded: ") + (why ? why : "unknown error");
            return nullptr;
        }
    }
    auto open = reinterpret_cast<OpenSdlBackendFunction>(dlsym(module, kSdlBackendEntry));
    if (!open)
        error = "the SDL backend module has no entry point";
    return open;
}

}  // namespace

bool HostHasDisplay()
{
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

Display& Display::Instance()
{
    static Display display;
    return display;
}

// Opening again replaces the backend. The screen starts blank and wholly unpresented, so
// the first Present shows all of it. A real window is only noted here: it opens when
// first needed.
bool Display::Open(int width, int height, int scale, bool headless)
{
    Close();
    scale_ = std::max(scale, 1);
    ResizeScreen(width, height);
    windowWanted_ = !headless;
    if (headless)
        backend_ = std::make_unique<DisplayHeadless>();
    return true;
}

void Display::Close()
{
    backend_.reset();
    windowWanted_ = false;
}

void Display::OpenWindowIfWanted()
{
    if (!windowWanted_)
        return;
    windowWanted_ = false;
    std::string error;
    if (!HostHasDisplay())
        error = "DISPLAY and WAYLAND_DISPLAY are not set";
    else if (OpenSdlBackendFunction open = LoadSdlBackend(error))
        backend_.reset(open(*this, scale_));  // reports its own failure
    if (!error.empty())
        std::fprintf(stderr, "display: no window (%s); running headless\n", error.c_str());
    if (!backend_)
        backend_ = std::make_unique<DisplayHeadless>();
    if (waitCursor_)
        backend_->ShowWaitCursor(true);
}

// Without a backend (never opened, or closed) the display behaves as the headless one.
bool Display::IsHeadless()
{
    OpenWindowIfWanted();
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
    OpenWindowIfWanted();
    if (backend_)
        backend_->Present(screen_, changed_);
    lastPresented_ = changed_;
    changed_ = RECT{0, 0, 0, 0};
    ++presentCount_;
}

bool Display::PumpEvents(int timeoutMs)
{
    OpenWindowIfWanted();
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
