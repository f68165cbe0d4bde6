/*
 * Drives SdlInputTranslator with hand-built SDL events and checks the device events it emits,
 * written out as text. The Step helpers fill only the fields each SDL event type needs. Translate
 * runs a list of steps through a new translator set to a 240x320 screen at scale 2: tick steps go
 * to CheckHold, the rest to Translate, and Describe's text of each output event is joined. The
 * table covers taps, drags, double taps, holds, buttons, keys, text and window events. The other
 * tests cover the key map, the time left before a hold, and a hold across the tick counter
 * wrapping.
 */
#include "display/SdlInputTranslator.h"

#include "core/WideText.h"
#include "display/VirtualKeys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::InputEvent;
using platform::SdlInputTranslator;

// One step of a case: an SDL event, or (when tick is set) only the passing of time.
struct Step {
    // Value-initialised, so any field a helper leaves alone reads as zero, for example the
    // timestamp of the key events.
    SDL_Event event{};
    // When true, only the time in common.timestamp counts, and the step goes to CheckHold instead
    // of Translate.
    bool tick = false;
};

// Positions are in window pixels, so at scale 2 an x of 20 comes out as 10.
Step Button(Uint32 type, Uint8 button, Uint32 time, int x, int y)
{
    Step step;
    step.event.type = type;
    step.event.button.timestamp = time;
    step.event.button.button = button;
    step.event.button.x = x;
    step.event.button.y = y;
    return step;
}

Step Down(Uint32 time, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    return Button(SDL_MOUSEBUTTONDOWN, button, time, x, y);
}

Step Up(Uint32 time, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    return Button(SDL_MOUSEBUTTONUP, button, time, x, y);
}

Step Move(Uint32 time, int x, int y)
{
    Step step;
    step.event.type = SDL_MOUSEMOTION;
    step.event.motion.timestamp = time;
    step.event.motion.x = x;
    step.event.motion.y = y;
    return step;
}

Step Tick(Uint32 time)
{
    Step step;
    step.tick = true;
    step.event.common.timestamp = time;
    return step;
}

Step Key(Uint32 type, SDL_Keycode key)
{
    Step step;
    step.event.type = type;
    step.event.key.keysym.sym = key;
    return step;
}

Step TextInput(const char* text)
{
    Step step;
    step.event.type = SDL_TEXTINPUT;
    // Copies at most the size of the event's text field and always terminates it, so a longer text
    // is cut off.
    std::snprintf(step.event.text.text, sizeof step.event.text.text, "%s", text);
    return step;
}

// For SDL_WINDOWEVENT_SIZE_CHANGED, data1 and data2 carry the new width and height in window
// pixels.
Step Window(Uint8 what, int data1 = 0, int data2 = 0)
{
    Step step;
    step.event.type = SDL_WINDOWEVENT;
    step.event.window.event = what;
    step.event.window.data1 = data1;
    step.event.window.data2 = data2;
    return step;
}

Step Quit()
{
    Step step;
    step.event.type = SDL_QUIT;
    return step;
}

// Text and Close return their own string; every other case formats into the 64-byte buffer, which
// snprintf cuts short rather than overruns.
std::string Describe(const InputEvent& e)
{
    char buffer[64];
    using T = InputEvent::Type;
    switch (e.type) {
    case T::StylusDown: std::snprintf(buffer, sizeof buffer, "Down %d,%d", e.x, e.y); break;
    case T::StylusMove: std::snprintf(buffer, sizeof buffer, "Move %d,%d", e.x, e.y); break;
    case T::StylusUp: std::snprintf(buffer, sizeof buffer, "Up %d,%d", e.x, e.y); break;
    case T::DoubleTap: std::snprintf(buffer, sizeof buffer, "DoubleTap %d,%d", e.x, e.y); break;
    case T::Hold: std::snprintf(buffer, sizeof buffer, "Hold %d,%d", e.x, e.y); break;
    // Key codes print as two hex digits, so 'N' shows as 4E and the Return key as 0D.
    case T::KeyDown: std::snprintf(buffer, sizeof buffer, "KeyDown %02X", e.key); break;
    case T::KeyUp: std::snprintf(buffer, sizeof buffer, "KeyUp %02X", e.key); break;
    case T::Text: return "Text " + platform::Utf16ToUtf8(e.text);
    case T::Close: return "Close";
    case T::Resize: std::snprintf(buffer, sizeof buffer, "Resize %dx%d", e.width, e.height); break;
    }
    return buffer;
}

// Runs the steps through a translator for a 240x320 screen at scale 2 and describes what
// came out, one event after another separated by "; ".
std::string Translate(const std::vector<Step>& steps)
{
    SdlInputTranslator translator;
    translator.SetGeometry(2, 240, 320);
    std::vector<InputEvent> out;
    for (const Step& step : steps) {
        if (step.tick)
            translator.CheckHold(step.event.common.timestamp, out);
        else
            translator.Translate(step.event, out);
    }
    std::string text;
    for (const InputEvent& event : out)
        text += (text.empty() ? "" : "; ") + Describe(event);
    return text;
}

struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* expected;
};

TEST(SdlInputTranslator, Table)
{
    // Times are milliseconds and positions window pixels. A second press 500 ms after the first
    // press is still a double tap, and 501 is not. It must also lie within 8 screen pixels on each
    // axis: 18,2 against 10,10 passes and 19,10 fails. A hold comes 600 ms after the press, not at
    // 599, and survives a wander of 4 screen pixels but not 5. A window resized to 501x641 reports
    // 501/2 by 641/2, that is 250x320, and never less than 1x1.
    const Case cases[] = {
        {"tap", {Down(0, 20, 20), Up(100, 20, 20)}, "Down 10,10; Up 10,10"},
        {"positions are divided and clamped", {Down(0, -5, 1000), Up(10, 481, 3)}, "Down 0,319; Up 239,1"},
        {"drag", {Down(0, 20, 20), Move(10, 60, 20), Up(20, 60, 20)}, "Down 10,10; Move 30,10; Up 30,10"},
        {"moves within one screen pixel are dropped", {Down(0, 20, 20), Move(5, 21, 21), Up(9, 21, 21)},
         "Down 10,10; Up 10,10"},
        {"moves without a press are dropped", {Move(0, 20, 20)}, ""},
        {"double tap", {Down(0, 20, 20), Up(80, 20, 20), Down(300, 22, 24), Up(380, 22, 24)},
         "Down 10,10; Up 10,10; DoubleTap 11,12; Up 11,12"},
        {"double tap at the time limit", {Down(0, 20, 20), Up(80, 20, 20), Down(500, 20, 20)},
         "Down 10,10; Up 10,10; DoubleTap 10,10"},
        {"second press too late", {Down(0, 20, 20), Up(80, 20, 20), Down(501, 20, 20)},
         "Down 10,10; Up 10,10; Down 10,10"},
        {"second press at the distance limit", {Down(0, 20, 20), Up(80, 20, 20), Down(200, 36, 4)},
         "Down 10,10; Up 10,10; DoubleTap 18,2"},
        {"second press too far", {Down(0, 20, 20), Up(80, 20, 20), Down(200, 38, 20)},
         "Down 10,10; Up 10,10; Down 19,10"},
        {"a third press starts afresh",
         {Down(0, 20, 20), Up(50, 20, 20), Down(100, 20, 20), Up(150, 20, 20), Down(200, 20, 20)},
         "Down 10,10; Up 10,10; DoubleTap 10,10; Up 10,10; Down 10,10"},
        {"a drag is no first tap", {Down(0, 20, 20), Move(20, 60, 20), Up(40, 60, 20), Down(100, 20, 20)},
         "Down 10,10; Move 30,10; Up 30,10; Down 10,10"},
        {"hold while waiting", {Down(0, 20, 20), Tick(599), Tick(600), Up(900, 20, 20)},
         "Down 10,10; Hold 10,10; Up 10,10"},
        {"hold fires once", {Down(0, 20, 20), Tick(600), Tick(700), Tick(2000)}, "Down 10,10; Hold 10,10"},
        {"a late event comes after the hold it passed", {Down(0, 20, 20), Up(700, 20, 20)},
         "Down 10,10; Hold 10,10; Up 10,10"},
        {"a small wander keeps the hold", {Down(0, 20, 20), Move(100, 28, 12), Tick(600)},
         "Down 10,10; Move 14,6; Hold 10,10"},
        {"a larger move cancels it", {Down(0, 20, 20), Move(100, 30, 20), Tick(600)},
         "Down 10,10; Move 15,10"},
        {"released before the hold", {Down(0, 20, 20), Up(599, 20, 20), Tick(1000)}, "Down 10,10; Up 10,10"},
        {"a hold is no first tap", {Down(0, 20, 20), Tick(600), Up(610, 20, 20), Down(640, 20, 20)},
         "Down 10,10; Hold 10,10; Up 10,10; Down 10,10"},
        {"the double-tap press never holds", {Down(0, 20, 20), Up(50, 20, 20), Down(100, 20, 20), Tick(5000)},
         "Down 10,10; Up 10,10; DoubleTap 10,10"},
        {"right button holds at once",
         {Down(0, 20, 20, SDL_BUTTON_RIGHT), Up(50, 20, 20, SDL_BUTTON_RIGHT), Down(100, 20, 20)},
         "Down 10,10; Hold 10,10; Up 10,10; Down 10,10"},
        {"middle button is ignored", {Down(0, 20, 20, SDL_BUTTON_MIDDLE), Up(5, 20, 20, SDL_BUTTON_MIDDLE)}, ""},
        {"a second button during a press is ignored",
         {Down(0, 20, 20), Down(10, 20, 20, SDL_BUTTON_RIGHT), Up(20, 20, 20, SDL_BUTTON_RIGHT), Up(30, 20, 20)},
         "Down 10,10; Up 10,10"},
        {"enter", {Key(SDL_KEYDOWN, SDLK_RETURN), Key(SDL_KEYUP, SDLK_RETURN)}, "KeyDown 0D; KeyUp 0D"},
        {"letter with its text", {Key(SDL_KEYDOWN, SDLK_n), TextInput("n"), Key(SDL_KEYUP, SDLK_n)},
         "KeyDown 4E; Text n; KeyUp 4E"},
        {"control chord", {Key(SDL_KEYDOWN, SDLK_LCTRL), Key(SDL_KEYDOWN, SDLK_n)}, "KeyDown 11; KeyDown 4E"},
        {"keys without a code give no key event", {Key(SDL_KEYDOWN, SDLK_COMMA), TextInput(",")}, "Text ,"},
        {"IME text", {TextInput("\xE6\x97\xA5\xE6\x9C\xAC")}, "Text \xE6\x97\xA5\xE6\x9C\xAC"},
        {"empty text is dropped", {TextInput("")}, ""},
        {"window close", {Window(SDL_WINDOWEVENT_CLOSE)}, "Close"},
        {"quit request", {Quit()}, "Close"},
        {"window resized", {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 501, 641)}, "Resize 250x320"},
        {"window shrunk to nothing", {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1, 0)}, "Resize 1x1"},
        {"other window events", {Window(SDL_WINDOWEVENT_EXPOSED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}, ""},
    };
    // Each case gets a fresh translator, so no press or first tap carries into the next case, and
    // the case name labels a failure. In the clamping case, -5/2 and 1000/2 become 0 and 319, the
    // edges of the 240x320 screen, and 481/2 becomes 239.
    for (const Case& c : cases)
        EXPECT_EQ(Translate(c.steps), c.expected) << c.name;
}

// Letters map to their upper-case code and keypad digits to consecutive codes from VK_NUMPAD0.
// Both Enter keys map to VK_RETURN and either shift to VK_SHIFT. A key with no code maps to 0,
// which is why a comma gives only its text in the table.
TEST(SdlInputTranslator, VirtualKeys)
{
    const struct {
        SDL_Keycode sdl;
        UINT vk;
    } cases[] = {
        {SDLK_a, 'A'}, {SDLK_z, 'Z'}, {SDLK_0, '0'}, {SDLK_9, '9'},
        {SDLK_F1, VK_F1}, {SDLK_F12, VK_F12}, {SDLK_KP_0, VK_NUMPAD0}, {SDLK_KP_9, VK_NUMPAD0 + 9},
        {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB}, {SDLK_SPACE, VK_SPACE}, {SDLK_DELETE, VK_DELETE},
        {SDLK_LEFT, VK_LEFT}, {SDLK_UP, VK_UP}, {SDLK_RIGHT, VK_RIGHT}, {SDLK_DOWN, VK_DOWN},
        {SDLK_HOME, VK_HOME}, {SDLK_END, VK_END}, {SDLK_PAGEUP, VK_PRIOR}, {SDLK_PAGEDOWN, VK_NEXT},
        {SDLK_LSHIFT, VK_SHIFT}, {SDLK_RSHIFT, VK_SHIFT}, {SDLK_RCTRL, VK_CONTROL}, {SDLK_LALT, VK_MENU},
        {SDLK_F13, 0}, {SDLK_COMMA, 0}, {SDLK_UNKNOWN, 0},
    };
    // SDL_GetKeyName names the key in a failure message.
    for (const auto& c : cases)
        EXPECT_EQ(platform::VirtualKeyFromSdl(c.sdl), c.vk) << SDL_GetKeyName(c.sdl);
}

// With no press down the result is -1. After a press it counts down from 600, stops at 0 once the
// hold is due, and goes back to -1 after the release. With the press at 100, time 650 leaves 50
// and time 800 gives 0, not -100.
TEST(SdlInputTranslator, TimeUntilHold)
{
    SdlInputTranslator translator;
    translator.SetGeometry(1, 100, 100);
    std::vector<InputEvent> out;
    EXPECT_EQ(translator.MillisecondsUntilHold(0), -1);
    translator.Translate(Down(100, 5, 5).event, out);
    EXPECT_EQ(translator.MillisecondsUntilHold(100), 600);
    EXPECT_EQ(translator.MillisecondsUntilHold(650), 50);
    EXPECT_EQ(translator.MillisecondsUntilHold(800), 0);
    translator.Translate(Up(200, 5, 5).event, out);
    EXPECT_EQ(translator.MillisecondsUntilHold(300), -1);
}

// No geometry is set, since only the timing is checked. The elapsed time must be taken modulo
// 2^32, as unsigned subtraction gives it: 0x100 - 0xFFFFFF00 is 0x200, under the hold time, while
// 0x160 - 0xFFFFFF00 is 0x260, past it.
TEST(SdlInputTranslator, HoldSurvivesTheTickCounterWrapping)
{
    SdlInputTranslator translator;
    std::vector<InputEvent> out;
    translator.Translate(Down(0xFFFFFF00u, 5, 5).event, out);
    translator.CheckHold(0x100u, out);  // 512 ms later, past the wrap
    // Only the Down so far.
    EXPECT_EQ(out.size(), 1u);
    translator.CheckHold(0x160u, out);  // 608 ms later
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].type, InputEvent::Type::Hold);
}

}  // namespace
