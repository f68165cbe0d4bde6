// The thread's message queue: posting, sending, fetching and dispatching window messages.
#pragma once

#include "core/WinTypes.h"
#include "user/Input.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// GetQueueStatus flags.
constexpr UINT QS_KEY = 0x0001;
constexpr UINT QS_MOUSEMOVE = 0x0002;
constexpr UINT QS_MOUSEBUTTON = 0x0004;
constexpr UINT QS_POSTMESSAGE = 0x0008;
constexpr UINT QS_TIMER = 0x0010;
constexpr UINT QS_PAINT = 0x0020;
constexpr UINT QS_SENDMESSAGE = 0x0040;
constexpr UINT QS_MOUSE = QS_MOUSEMOVE | QS_MOUSEBUTTON;
constexpr UINT QS_INPUT = QS_MOUSE | QS_KEY;
constexpr UINT QS_ALLINPUT = QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_SENDMESSAGE;

// Posting is allowed from any thread and process-local; the message reaches the thread
// that owns the window. A null window posts to the calling thread.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure directly; only the thread that owns the window may send.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits for the next message (serving the display and the event sources meanwhile).
// Returns 0 for WM_QUIT, -1 for a bad window filter.
BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
BOOL WaitMessage();
// The high word: kinds of messages added since the last call; the low word: kinds present.
DWORD GetQueueStatus(UINT flags);
using TIMERPROC = void (*)(HWND, UINT, std::uintptr_t, DWORD);
// A timer of the calling thread: WM_TIMER comes every interval milliseconds, after posted
// messages and WM_PAINT, for a window (id is the caller's) or for the thread (null window:
// the id is chosen and returned).
std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT intervalMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, std::uintptr_t id);
BOOL IsWindow(HWND hwnd);
DWORD GetCurrentThreadId();
DWORD GetMessageTime();
DWORD GetMessagePos();

namespace platform {

// One thread's queue of posted messages and raw input. Messages are taken in the
// platform's order: posted messages, then input, then WM_QUIT (kept as a flag, so it comes
// after everything posted), then WM_PAINT (never queued but made up when a window of the
// thread needs painting), then timers.
class MessageQueue {
public:
    // The calling thread's queue, made on first use.
    static MessageQueue& Current();
    // The queue of another thread, or null when that thread has none.
    static std::shared_ptr<MessageQueue> ForThread(DWORD threadId);

    void Post(const MSG& msg);
    // Puts a message ahead of everything posted (the character TranslateMessage makes).
    void PostFirst(const MSG& msg);
    void PostQuit(int exitCode);
    // Takes (or only looks at) the first posted message that passes the filter.
    bool TakePosted(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove);
    bool TakeQuit(MSG* msg, UINT filterMin, UINT filterMax, bool remove);
    // Removes every message for a window that is being destroyed.
    void DropMessagesFor(HWND hwnd);
    bool HasPosted();

    // Raw input, kept in arrival order after the posted messages; a window is chosen for
    // it when it is taken (see Input::Route).
    void PostInput(const RawInput& input);
    bool FirstInput(RawInput* input);
    void DropFirstInput();
    bool HasInput();
    void DropInput();
    UINT ChangedSinceLastStatus(bool clear);

    struct Timer {
        HWND hwnd;
        std::uintptr_t id;
        UINT interval;
        DWORD due;
        TIMERPROC proc;
    };
    std::uintptr_t AddTimer(HWND hwnd, std::uintptr_t id, UINT interval, TIMERPROC proc);
    bool RemoveTimer(HWND hwnd, std::uintptr_t id);
    void DropTimersFor(HWND hwnd);
    // The first timer that is due and passes the filter; with remove, it starts again.
    bool TakeTimer(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove);
    // Milliseconds until the next timer is due (-1: no timer).
    int UntilNextTimer();

    DWORD threadId() const { return threadId_; }

    // The message being handled, for GetMessageTime and GetMessagePos.
    DWORD lastTime = 0;
    POINT lastPoint{0, 0};

private:
    explicit MessageQueue(DWORD threadId) : threadId_(threadId) {}

    std::mutex mutex_;
    std::deque<MSG> posted_;
    std::deque<RawInput> input_;
    bool quit_ = false;
    int quitCode_ = 0;
    UINT changed_ = 0;
    DWORD threadId_;
    std::deque<Timer> timers_;
    std::uintptr_t nextThreadTimer_ = 1;
};

// True when the message passes a window filter and a message-number range.
bool MessagePassesFilter(const MSG& msg, HWND filter, UINT filterMin, UINT filterMax);

}  // namespace platform
