// What the common controls' tests share: a parent window that writes down each WM_NOTIFY it
// gets (decoded while the notification's record still exists) and each WM_DRAWITEM, answers
// chosen notifications, and injects stylus and key input.
#pragma once

#include "commctrl/ListView.h"
#include "display/Display.h"
#include "testing/MessageRecorder.h"
#include "user/OwnerDraw.h"

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace commctrltest {

constexpr long long kAny = LLONG_MIN;

// One notification. In an expected table, fields left at kAny are not compared; `from` is
// 'L' for the list view, 'H' for its header, 'T' for a tab control (whose `item` is its
// selection when it sent the note) and '?' for any other window.
struct Note {
    UINT code = 0;
    char from = 'L';
    long long item = kAny;
    long long subItem = kAny;
    long long newState = kAny;
    long long oldState = kAny;
    long long changed = kAny;
    long long param = kAny;
    long long x = kAny;
    long long y = kAny;
    long long width = kAny;   // HDITEMW cxy when HDI_WIDTH is in its mask
    long long order = kAny;   // HDITEMW iOrder when HDI_ORDER is in its mask
    long long key = kAny;     // LVN_KEYDOWN
    long long keys = kAny;    // NMITEMACTIVATE uKeyFlags
};

struct Drawn {
    UINT itemID;
    UINT itemState;
    RECT rcItem;
    ULONG_PTR itemData;
};

class NotifyLog {
public:
    // Makes the parent window (full screen) and starts recording.
    HWND CreateParent();
    void Reset();

    void Clear() { notes.clear(); drawn.clear(); }
    // Only these codes are kept (empty: all).
    void Only(std::vector<UINT> codes) { only_ = std::move(codes); }
    // The answer the parent gives to a notification code (0 when not set).
    void Answer(UINT code, LRESULT answer) { answers_[code] = answer; }
    // Runs when a notification arrives, after it is written down.
    std::function<void(const NMHDR&)> onNotify;
    // Paints an owner-drawn row (when set) after it is written down.
    std::function<void(const DRAWITEMSTRUCT&)> onDrawItem;
    // The row height asked in WM_MEASUREITEM (0: leave it).
    UINT measuredHeight = 0;

    bool Matches(const std::vector<Note>& expected) const;
    std::string Describe() const;
    static std::string Describe(const std::vector<Note>& notes);

    HWND parent;
    HWND list;    // the senders 'L' and 'H' are this list and its header
    std::vector<Note> notes;
    std::vector<Drawn> drawn;

    void Record(const NMHDR& header);
    LRESULT Reply(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

private:
    std::vector<UINT> only_;
    std::map<UINT, LRESULT> answers_;
};

const char* CodeName(UINT code);

// Input as the display reports it, followed by running the queue.
void Tap(int x, int y);
void DoubleTap(int x, int y);
void Hold(int x, int y);
void Drag(POINT from, POINT to, int steps = 4);
void PressKey(UINT key);
DWORD ScreenPixel(int x, int y);

// A bitmap of width by height whose pixels (0x00RRGGBB) pixel(x, y) gives.
HBITMAP MakeBitmap(int width, int height, const std::function<DWORD(int, int)>& pixel);

}  // namespace commctrltest

#define EXPECT_NOTES(log, expected)                                   \
    EXPECT_TRUE((log).Matches(expected)) << "expected:\n"             \
                                         << commctrltest::NotifyLog::Describe(expected) << "got:\n" \
                                         << (log).Describe()
