#include "display/DisplaySdl.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace platform {

DisplaySdl::DisplaySdl(Display& display, int scale) : display_(display), scale_(scale) {}

std::unique_ptr<DisplaySdl> DisplaySdl::Create(Display& display, int scale)
{
    std::string error;
    std::unique_ptr<DisplaySdl> sdl(new DisplaySdl(display, scale));
    if (!HostHasDisplay())
        error = "DISPLAY and WAYLAND_DISPLAY are not set";
    else if (sdl->Start(error))
        return sdl;
    std::fprintf(stderr, "display: no window (%s); running headless\n", error.c_str());
    return nullptr;
}

// Closing the window must reach the program as a Close it can refuse, so SDL is told not
// to quit by itself; signals keep their usual effect, as in a headless run. Scaling is nearest neighbour, so pixels stay sharp. The renderer is
// SDL's software one drawing straight into the window, with no GL behind it: a handheld's
// screen is small, and a GL driver brings threads and start-up time for nothing.
bool DisplaySdl::Start(std::string& error)
{
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    const Surface& screen = display_.Screen();
    window_ = SDL_CreateWindow("Varnock", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               screen.Width() * scale_, screen.Height() * scale_, SDL_WINDOW_RESIZABLE);
    if (window_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (window_ && !renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    windowScreenWidth_ = screen.Width();
    windowScreenHeight_ = screen.Height();
    waitCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    SDL_StartTextInput();
    return true;
}

DisplaySdl::~DisplaySdl()
{
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (waitCursor_)
        SDL_FreeCursor(waitCursor_);
    // The display is SDL's only user in the process, so all of SDL goes, with the
    // connections it opened on the side (D-Bus for input methods and the screen saver).
    if (videoStarted_)
        SDL_Quit();
}

// The texture follows the screen's size; a new texture gets the whole screen. Returns
// false when it had to be made anew.
bool DisplaySdl::MatchTexture(const Surface& screen)
{
    if (texture_ && textureWidth_ == screen.Width() && textureHeight_ == screen.Height())
        return true;
    if (texture_)
        SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 screen.Width(), screen.Height());
    textureWidth_ = texture_ ? screen.Width() : 0;
    textureHeight_ = texture_ ? screen.Height() : 0;
    return false;
}

// When the program changed the screen's size itself (not by the user resizing the window),
// the window follows it. The comparison is with the screen size the window was last known
// to show, not with its current size, so a resize by the user that has not been pumped yet
// is not undone.
void DisplaySdl::FitWindow(const Surface& screen)
{
    if (screen.Width() == windowScreenWidth_ && screen.Height() == windowScreenHeight_)
        return;
    windowScreenWidth_ = screen.Width();
    windowScreenHeight_ = screen.Height();
    SDL_SetWindowSize(window_, screen.Width() * scale_, screen.Height() * scale_);
}

// Surface rows are 32-bit 0x00RRGGBB, which is SDL's RGB888, so rows go up unconverted.
void DisplaySdl::Present(const Surface& screen, const RECT& changed)
{
    if (screen.Width() == 0 || screen.Height() == 0)
        return;
    FitWindow(screen);
    bool whole = !MatchTexture(screen);
    if (!texture_)
        return;
    SDL_Rect area{0, 0, screen.Width(), screen.Height()};
    if (!whole)
        area = SDL_Rect{changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top};
    const DWORD* first = screen.Row(area.y) + area.x;
    SDL_UpdateTexture(texture_, &area, first, screen.Width() * static_cast<int>(sizeof(DWORD)));
    Render();
    SDL_RenderPresent(renderer_);
}

void DisplaySdl::Render()
{
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (!texture_)
        return;
    SDL_Rect target{0, 0, textureWidth_ * scale_, textureHeight_ * scale_};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

bool DisplaySdl::ReadBack(std::vector<DWORD>& pixels, int& width, int& height)
{
    Render();
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0)
        return false;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    int pitch = width * static_cast<int>(sizeof(DWORD));
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), pitch) == 0;
}

void DisplaySdl::ShowWaitCursor(bool show)
{
    SDL_SetCursor(show && waitCursor_ ? waitCursor_ : SDL_GetDefaultCursor());
}

// Resizes to the size the screen already has are not news for the program: they come
// back from FitWindow. Returns whether any input reached the display.
bool DisplaySdl::Inject(const std::vector<InputEvent>& events)
{
    bool any = false;
    for (const InputEvent& event : events) {
        if (event.type == InputEvent::Type::Resize) {
            windowScreenWidth_ = event.width;
            windowScreenHeight_ = event.height;
            if (event.width == display_.Width() && event.height == display_.Height())
                continue;
        }
        display_.Inject(event);
        any = true;
    }
    return any;
}

// Returns true when the event gave the program any input. A window uncovered again is
// drawn from the texture, which still holds the screen.
bool DisplaySdl::Dispatch(const SDL_Event& event)
{
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        Render();
        SDL_RenderPresent(renderer_);
    }
    translator_.SetGeometry(scale_, display_.Width(), display_.Height());
    std::vector<InputEvent> events;
    translator_.Translate(event, events);
    return Inject(events);
}

bool DisplaySdl::FireHold()
{
    std::vector<InputEvent> events;
    translator_.CheckHold(SDL_GetTicks(), events);
    return Inject(events);
}

// Waits for host events in slices that end when a pending hold falls due, so a held
// press becomes a Hold even while the program only waits. A negative timeout waits
// until input arrives.
bool DisplaySdl::PumpEvents(int timeoutMs)
{
    Uint32 start = SDL_GetTicks();
    SDL_Event event;
    for (;;) {
        bool any = false;
        while (SDL_PollEvent(&event))
            any = Dispatch(event) || any;
        any = FireHold() || any;
        if (any)
            return true;
        Uint32 now = SDL_GetTicks();
        int wait = -1;
        if (timeoutMs >= 0) {
            int remaining = timeoutMs - static_cast<int>(now - start);
            if (remaining <= 0)
                return false;
            wait = remaining;
        }
        int untilHold = translator_.MillisecondsUntilHold(now);
        if (untilHold >= 0 && (wait < 0 || untilHold < wait))
            wait = untilHold;
        bool got = wait < 0 ? SDL_WaitEvent(&event) != 0 : SDL_WaitEventTimeout(&event, wait) != 0;
        if (got && Dispatch(event))
            return true;
    }
}

}  // namespace platform

// The module's entry point (see Display.h), looked up by name when the display first needs
// a real window.
extern "C" __attribute__((visibility("default"))) platform::DisplayBackend* VarnockOpenSdlBackend(
    platform::Display& display, int scale)
{
    static_assert(std::is_same_v<decltype(&VarnockOpenSdlBackend), platform::OpenSdlBackendFunction>);
    return platform::DisplaySdl::Create(display, scale).release();
}
