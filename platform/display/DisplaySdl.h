// The display backend with a real window: an SDL2 window showing the screen scaled by
// nearest neighbour, its mouse, keyboard and text input turned into the device's input.
#pragma once

#include "display/Display.h"
#include "display/SdlInputTranslator.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace platform {

class DisplaySdl : public DisplayBackend {
public:
    // Opens the host window for the display's current screen; null (after one line on
    // stderr) when there is no display to open it on.
    static std::unique_ptr<DisplaySdl> Create(Display& display, int scale);
    ~DisplaySdl() override;

    void Present(const Surface& screen, const RECT& changed) override;
    bool PumpEvents(int timeoutMs) override;
    bool IsHeadless() const override { return false; }
    void ShowWaitCursor(bool show) override;

    // Draws the screen again and reads back what the window shows, in host pixels
    // (0x00RRGGBB); for the smoke test under a virtual X server.
    bool ReadBack(std::vector<DWORD>& pixels, int& width, int& height);
    SDL_Window* Window() const { return window_; }

private:
    DisplaySdl(Display& display, int scale);
    bool Start(std::string& error);
    bool Dispatch(const SDL_Event& event);
    bool FireHold();
    bool Inject(const std::vector<InputEvent>& events);
    bool MatchTexture(const Surface& screen);
    void FitWindow(const Surface& screen);
    void Render();

    Display& display_;
    int scale_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int windowScreenWidth_ = 0;   // the screen size the window is known to show
    int windowScreenHeight_ = 0;
    SDL_Cursor* waitCursor_ = nullptr;
    SdlInputTranslator translator_;
};

}  // namespace platform
