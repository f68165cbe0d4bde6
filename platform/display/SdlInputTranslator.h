// Turns the host window's SDL events into the device's input events: mouse buttons into
// stylus taps, double taps and tap-and-hold, keys into virtual keys, text input into text.
// It keeps only the little state the gestures need and reads no clock of its own: every
// decision uses the events' timestamps, or the time given to CheckHold.
#pragma once

#include "display/Display.h"

#include <SDL.h>

#include <vector>

namespace platform {

// The virtual-key code of an SDL key, 0 for keys the device does not know.
UINT VirtualKeyFromSdl(SDL_Keycode key);

class SdlInputTranslator {
public:
    static constexpr Uint32 kDoubleTapMs = 500;     // from the first press to the second
    static constexpr int kDoubleTapDistance = 8;    // screen pixels, each axis
    static constexpr Uint32 kHoldMs = 600;          // a press held this long is a hold
    static constexpr int kHoldSlop = 4;             // screen pixels a hold may wander

    // Host-window pixels per screen pixel and the screen's size, for mapping positions.
    void SetGeometry(int scale, int screenWidth, int screenHeight);

    // Appends the input that one SDL event stands for; a hold that fell due before the
    // event's timestamp comes first.
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    // Appends the Hold of a press held long enough by the time now (SDL ticks).
    void CheckHold(Uint32 now, std::vector<InputEvent>& out);
    // Milliseconds from now until a pending hold falls due; -1 when none is pending.
    int MillisecondsUntilHold(Uint32 now) const;

private:
    struct Point {
        int x = 0;
        int y = 0;
    };

    Point ToScreen(int hostX, int hostY) const;
    void OnButtonDown(const SDL_MouseButtonEvent& button, std::vector<InputEvent>& out);
    void OnButtonUp(const SDL_MouseButtonEvent& button, std::vector<InputEvent>& out);
    void OnMotion(const SDL_MouseMotionEvent& motion, std::vector<InputEvent>& out);
    void OnKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out);
    void OnWindow(const SDL_WindowEvent& window, std::vector<InputEvent>& out);
    bool IsSecondTap(Uint32 time, Point at) const;

    int scale_ = 1;
    int screenWidth_ = 1;
    int screenHeight_ = 1;

    Uint8 pressedButton_ = 0;  // the SDL button of the press under way, 0 when none
    Point pressAt_;
    Point lastAt_;
    Uint32 pressTime_ = 0;
    bool holdArmed_ = false;   // the press may still become a hold

    bool firstTapValid_ = false;  // a recent press that a second one may make a double tap
    Point firstTapAt_;
    Uint32 firstTapTime_ = 0;
};

}  // namespace platform
