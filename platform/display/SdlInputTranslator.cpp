#include "display/SdlInputTranslator.h"

#include "core/WideText.h"
#include "display/VirtualKeys.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

InputEvent PlainEvent(InputEvent::Type type)
{
    InputEvent event;
    event.type = type;
    return event;
}

InputEvent StylusEvent(InputEvent::Type type, int x, int y)
{
    InputEvent event = PlainEvent(type);
    event.x = x;
    event.y = y;
    return event;
}

InputEvent KeyEvent(InputEvent::Type type, UINT key)
{
    InputEvent event;
    event.type = type;
    event.key = key;
    return event;
}

UINT NamedVirtualKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    default: return 0;
    }
}

UINT KeypadDigit(SDL_Keycode key)
{
    switch (key) {
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_1: return VK_NUMPAD0 + 1;
    case SDLK_KP_2: return VK_NUMPAD0 + 2;
    case SDLK_KP_3: return VK_NUMPAD0 + 3;
    case SDLK_KP_4: return VK_NUMPAD0 + 4;
    case SDLK_KP_5: return VK_NUMPAD0 + 5;
    case SDLK_KP_6: return VK_NUMPAD0 + 6;
    case SDLK_KP_7: return VK_NUMPAD0 + 7;
    case SDLK_KP_8: return VK_NUMPAD0 + 8;
    case SDLK_KP_9: return VK_NUMPAD0 + 9;
    default: return 0;
    }
}

}  // namespace

// Letters and digits of the main keyboard map to their own upper-case character; function
// keys F1..F12 are consecutive in both code sets. Keys the device has no code for (most
// punctuation) give 0: their characters still arrive as text input.
UINT VirtualKeyFromSdl(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<UINT>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<UINT>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + static_cast<UINT>(key - SDLK_F1);
    if (UINT digit = KeypadDigit(key))
        return digit;
    return NamedVirtualKey(key);
}

void SdlInputTranslator::SetGeometry(int scale, int screenWidth, int screenHeight)
{
    scale_ = std::max(scale, 1);
    screenWidth_ = std::max(screenWidth, 1);
    screenHeight_ = std::max(screenHeight, 1);
}

// The screen fills the window's top-left corner at the scale; positions beyond it (a drag
// leaving the window, a window grown before the screen follows) are clamped to its edge.
SdlInputTranslator::Point SdlInputTranslator::ToScreen(int hostX, int hostY) const
{
    int x = hostX < 0 ? 0 : hostX / scale_;
    int y = hostY < 0 ? 0 : hostY / scale_;
    return Point{std::min(x, screenWidth_ - 1), std::min(y, screenHeight_ - 1)};
}

void SdlInputTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>& out)
{
    CheckHold(event.common.timestamp, out);
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: OnButtonDown(event.button, out); break;
    case SDL_MOUSEBUTTONUP: OnButtonUp(event.button, out); break;
    case SDL_MOUSEMOTION: OnMotion(event.motion, out); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(event.key, out); break;
    case SDL_TEXTINPUT: {
        // A committed IME composition arrives here too; SDL_TEXTEDITING only shows the
        // composition under way, which the device never sees.
        InputEvent text = PlainEvent(InputEvent::Type::Text);
        text.text = Utf8ToUtf16(event.text.text);
        if (!text.text.empty())
            out.push_back(std::move(text));
        break;
    }
    case SDL_WINDOWEVENT: OnWindow(event.window, out); break;
    case SDL_QUIT: out.push_back(PlainEvent(InputEvent::Type::Close)); break;
    default: break;
    }
}

bool SdlInputTranslator::IsSecondTap(Uint32 time, Point at) const
{
    return firstTapValid_ && time - firstTapTime_ <= kDoubleTapMs &&
           std::abs(at.x - firstTapAt_.x) <= kDoubleTapDistance &&
           std::abs(at.y - firstTapAt_.y) <= kDoubleTapDistance;
}

// The left button is the stylus. A second press soon after and near the first becomes a
// DoubleTap instead of a StylusDown, and cannot itself become a hold or the first tap of
// another double tap. The right button is a hold at once. A second button pressed during a
// press is ignored.
void SdlInputTranslator::OnButtonDown(const SDL_MouseButtonEvent& button, std::vector<InputEvent>& out)
{
    if (pressedButton_ != 0 || (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT))
        return;
    Point at = ToScreen(button.x, button.y);
    pressedButton_ = button.button;
    pressAt_ = at;
    lastAt_ = at;
    pressTime_ = button.timestamp;
    if (button.button == SDL_BUTTON_RIGHT) {
        firstTapValid_ = false;
        holdArmed_ = false;
        out.push_back(StylusEvent(InputEvent::Type::StylusDown, at.x, at.y));
        out.push_back(StylusEvent(InputEvent::Type::Hold, at.x, at.y));
        return;
    }
    if (IsSecondTap(button.timestamp, at)) {
        firstTapValid_ = false;
        holdArmed_ = false;
        out.push_back(StylusEvent(InputEvent::Type::DoubleTap, at.x, at.y));
        return;
    }
    firstTapValid_ = true;
    firstTapAt_ = at;
    firstTapTime_ = button.timestamp;
    holdArmed_ = true;
    out.push_back(StylusEvent(InputEvent::Type::StylusDown, at.x, at.y));
}

void SdlInputTranslator::OnButtonUp(const SDL_MouseButtonEvent& button, std::vector<InputEvent>& out)
{
    if (button.button != pressedButton_ || pressedButton_ == 0)
        return;
    Point at = ToScreen(button.x, button.y);
    pressedButton_ = 0;
    holdArmed_ = false;
    out.push_back(StylusEvent(InputEvent::Type::StylusUp, at.x, at.y));
}

// Moves count only while the stylus is down, and only when they reach another screen
// pixel. Wandering off the press point ends its chance of becoming a hold or a first tap.
void SdlInputTranslator::OnMotion(const SDL_MouseMotionEvent& motion, std::vector<InputEvent>& out)
{
    if (pressedButton_ == 0)
        return;
    Point at = ToScreen(motion.x, motion.y);
    if (at.x == lastAt_.x && at.y == lastAt_.y)
        return;
    lastAt_ = at;
    if (std::abs(at.x - pressAt_.x) > kHoldSlop || std::abs(at.y - pressAt_.y) > kHoldSlop) {
        holdArmed_ = false;
        firstTapValid_ = false;
    }
    out.push_back(StylusEvent(InputEvent::Type::StylusMove, at.x, at.y));
}

// Auto-repeat gives repeated KeyDowns, as the device's keyboard does.
void SdlInputTranslator::OnKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out)
{
    UINT vk = VirtualKeyFromSdl(key.keysym.sym);
    if (vk == 0)
        return;
    out.push_back(KeyEvent(key.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, vk));
}

void SdlInputTranslator::OnWindow(const SDL_WindowEvent& window, std::vector<InputEvent>& out)
{
    if (window.event == SDL_WINDOWEVENT_CLOSE) {
        out.push_back(PlainEvent(InputEvent::Type::Close));
    } else if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        InputEvent resize = PlainEvent(InputEvent::Type::Resize);
        resize.width = std::max(window.data1 / scale_, 1);
        resize.height = std::max(window.data2 / scale_, 1);
        out.push_back(resize);
    }
}

// A hold is reported at the press point; the StylusUp still follows at release.
void SdlInputTranslator::CheckHold(Uint32 now, std::vector<InputEvent>& out)
{
    if (!holdArmed_ || now - pressTime_ < kHoldMs)
        return;
    holdArmed_ = false;
    firstTapValid_ = false;
    out.push_back(StylusEvent(InputEvent::Type::Hold, pressAt_.x, pressAt_.y));
}

int SdlInputTranslator::MillisecondsUntilHold(Uint32 now) const
{
    if (!holdArmed_)
        return -1;
    Uint32 held = now - pressTime_;
    return held >= kHoldMs ? 0 : static_cast<int>(kHoldMs - held);
}

}  // namespace platform
