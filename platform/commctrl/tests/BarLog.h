// What the bars' tests share: a parent window that writes down the commands, notifications
// and close requests its bars send (decoded while the notification's record exists) and
// answers chosen notifications; stylus input through the display; pixel reads and
// screenshots of the headless screen.
#pragma once

#include "display/Display.h"
#include "testing/MessageRecorder.h"
#include "user/OwnerDraw.h"

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bartest {

constexpr long long kAny = LLONG_MIN;

// One thing the parent heard: WM_COMMAND (id, notification code), WM_NOTIFY (sender's id,
// code, and the part, button or band it names as item), WM_CLOSE or WM_HELP. Fields left
// at kAny are not compared.
struct Heard {
    UINT message = 0;
    long long id = kAny;
    long long code = kAny;
    long long item = kAny;
};

class BarLog {
public:
    // Makes the parent window (all of the screen) and starts writing down.
    HWND CreateParent();
    void Reset();
    void Clear()
    {
        heard.clear();
        drawn.clear();
    }
    // The parent's answer to a notification code (0 when not set).
    void Answer(UINT code, LRESULT answer) { answers_[code] = answer; }
    // Runs after something is written down.
    std::function<void(const Heard&)> onHeard;

    bool Matches(const std::vector<Heard>& expected) const;
    std::string Describe() const { return Describe(heard); }
    static std::string Describe(const std::vector<Heard>& list);
    // The heard entries of one message only.
    std::vector<Heard> Of(UINT message) const;

    HWND parent;
    std::vector<Heard> heard;
    // The owner-drawn items the parent was asked to draw (their hDC is gone).
    std::vector<DRAWITEMSTRUCT> drawn;

private:
    LRESULT Reply(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
    std::map<UINT, LRESULT> answers_;
};

// Input as the display reports it, each followed by running the queue.
void Press(POINT at);
void MoveTo(POINT at);
void Release(POINT at);
void HoldHere(POINT at);  // the hold gesture of a press that is down
void Tap(POINT at);
void DoubleTap(POINT at);
void Hold(POINT at);      // press, hold, release
void Drag(POINT from, POINT to, int steps = 4);
void Key(UINT key);

DWORD Pixel(int x, int y);
// True for the black of text (antialiased edges aside).
bool IsInk(DWORD pixel);
// How many ink pixels a screen rectangle holds.
int InkIn(RECT rect);
// Paints everything pending and writes the screen to the tests' folder as bars-NAME.png.
void Screenshot(const char* name);
// A part of the screen, enlarged scale times, as bars-NAME.png: for looking at details.
void Closeup(const char* name, RECT rect, int scale);
// Makes the screen width x height, with the parent filling it.
void ResizeScreen(int width, int height);

// The centre of a rectangle given in a window's client coordinates, on the screen.
POINT CentreOnScreen(HWND hwnd, RECT rect);

}  // namespace bartest

#define EXPECT_HEARD(log, ...)                                                                       \
    do {                                                                                             \
        std::vector<bartest::Heard> expected__ = __VA_ARGS__;                                        \
        EXPECT_TRUE((log).Matches(expected__)) << "expected:\n"                                      \
                                               << bartest::BarLog::Describe(expected__) << "got:\n" \
                                               << (log).Describe();                                  \
    } while (0)
