// The thread's message queue and the message loop functions.
//
// Not supported: sending to a window of another thread (SendMessageW fails with
// ERROR_ACCESS_DENIED), SendMessageTimeout and SendNotifyMessage, hooks, timers of other
// threads' windows.
#include "user/MessageQueue.h"

#include "core/DateTime.h"
#include "core/EventSources.h"
#include "core/LastError.h"
#include "user/DisplayLink.h"
#include "user/Focus.h"
#include "user/Input.h"
#include "user/ModalLoop.h"
#include "user/InputApi.h"
#include "user/PaintState.h"
#include "user/Window.h"
#include "user/WindowApi.h"
#include "user/WindowTree.h"

#include <algorithm>
#include <map>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// Maps thread identifiers to their queues so that other threads can post. Through shared_ptr, a
// poster can keep a queue alive after its thread has removed it from the map.
struct QueueRegistry {
    std::mutex mutex;
    std::map<DWORD, std::shared_ptr<MessageQueue>> queues;
};

QueueRegistry& Registry()
{
    // Allocated once and never freed, so it still exists when the thread_local QueueHolder
    // destructors run at thread or program exit.
    static QueueRegistry* registry = new QueueRegistry;
    return *registry;
}

// Removes the thread's queue from the registry when the thread ends.
struct QueueHolder {
    std::shared_ptr<MessageQueue> queue;
    ~QueueHolder()
    {
        if (!queue)
            return;
        QueueRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        registry.queues.erase(queue->threadId());
    }
};

// The QS_* bit that a posted message sets in changed_, which GetQueueStatus reports.
UINT KindOf(UINT message)
{
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        return QS_KEY;
    if (message == WM_MOUSEMOVE)
        return QS_MOUSEMOVE;
    if (message > WM_MOUSEMOVE && message <= WM_MOUSELAST)
        return QS_MOUSEBUTTON;
    return QS_POSTMESSAGE;
}

bool InRange(UINT message, UINT filterMin, UINT filterMax)
{
    // A 0..0 range means no filter, as in PeekMessageW; otherwise both bounds are inclusive.
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

}  // namespace

MessageQueue& MessageQueue::Current()
{
    // Each thread creates its queue on first use and registers it. The holder's destructor
    // unregisters it when the thread ends.
    thread_local QueueHolder holder;
    if (!holder.queue) {
        holder.queue = std::shared_ptr<MessageQueue>(new MessageQueue(GetCurrentThreadId()));
        QueueRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        registry.queues[holder.queue->threadId()] = holder.queue;
    }
    return *holder.queue;
}

std::shared_ptr<MessageQueue> MessageQueue::ForThread(DWORD threadId)
{
    QueueRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.queues.find(threadId);
    // Null for a thread that never called Current or has ended.
    return it == registry.queues.end() ? nullptr : it->second;
}

void MessageQueue::Post(const MSG& msg)
{
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(msg);
        changed_ |= KindOf(msg.message);
    }
    // The event loop is woken after the lock is released, so a waiting owner thread can take the
    // message at once.
    WakeEventLoop();
}

void MessageQueue::PostFirst(const MSG& msg)
{
    {
        std::lock_guard lock(mutex_);
        // Goes ahead of every other posted message; TranslateMessage uses this so that a character
        // directly follows its key.
        posted_.push_front(msg);
        changed_ |= KindOf(msg.message);
    }
    WakeEventLoop();
}

void MessageQueue::PostQuit(int exitCode)
{
    {
        std::lock_guard lock(mutex_);
        // The quit is a flag, not a queue entry. Posting it twice keeps a single quit with the
        // last exit code, and PeekOnce offers it only after posted messages and input.
        quit_ = true;
        quitCode_ = exitCode;
        changed_ |= QS_POSTMESSAGE;
    }
    WakeEventLoop();
}

bool MessagePassesFilter(const MSG& msg, HWND filter, UINT filterMin, UINT filterMax)
{
    if (!InRange(msg.message, filterMin, filterMax))
        return false;
    // A null filter passes any window. HWND_THREAD_ONLY passes only messages without a window. Any
    // other filter passes that window and the windows under it.
    if (!filter)
        return true;
    if (filter == HWND_THREAD_ONLY)
        return !msg.hwnd;
    return msg.hwnd == filter || IsChild(filter, msg.hwnd);
}

bool MessageQueue::TakePosted(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    std::lock_guard lock(mutex_);
    // Takes the first posted message that passes the filter and skips earlier ones that do not.
    // When remove is false, the message is only copied.
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if (!MessagePassesFilter(*it, filter, filterMin, filterMax))
            continue;
        *msg = *it;
        if (remove)
            posted_.erase(it);
        return true;
    }
    return false;
}

bool MessageQueue::TakeQuit(MSG* msg, UINT filterMin, UINT filterMax, bool remove)
{
    std::lock_guard lock(mutex_);
    if (!quit_ || !InRange(WM_QUIT, filterMin, filterMax))
        return false;
    *msg = MSG{HWND(), WM_QUIT, static_cast<WPARAM>(static_cast<LPARAM>(quitCode_)), 0, GetTickCount(), lastPoint};
    if (remove)
        quit_ = false;
    return true;
}

void MessageQueue::DropMessagesFor(HWND hwnd)
{
    std::lock_guard lock(mutex_);
    // Removes every posted message addressed to the window; its timers are dropped separately by
    // DropTimersFor.
    std::erase_if(posted_, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
}

std::uintptr_t MessageQueue::AddTimer(HWND hwnd, std::uintptr_t id, UINT interval, TIMERPROC proc)
{
    std::lock_guard lock(mutex_);
    // A thread timer given identifier 0 gets a fresh identifier. A timer with the same window and
    // identifier as an existing one replaces it and restarts its interval.
    if (!hwnd && id == 0)
        id = nextThreadTimer_++;
    DWORD due = GetTickCount() + interval;
    for (Timer& timer : timers_) {
        if (timer.hwnd == hwnd && timer.id == id) {
            timer = Timer{hwnd, id, interval, due, proc};
            return id;
        }
    }
    timers_.push_back(Timer{hwnd, id, interval, due, proc});
    return id;
}

bool MessageQueue::RemoveTimer(HWND hwnd, std::uintptr_t id)
{
    std::lock_guard lock(mutex_);
    return std::erase_if(timers_, [&](const Timer& timer) { return timer.hwnd == hwnd && timer.id == id; }) > 0;
}

void MessageQueue::DropTimersFor(HWND hwnd)
{
    std::lock_guard lock(mutex_);
    std::erase_if(timers_, [&](const Timer& timer) { return timer.hwnd == hwnd; });
}

bool MessageQueue::TakeTimer(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    std::lock_guard lock(mutex_);
    DWORD now = GetTickCount();
    for (Timer& timer : timers_) {
        // The signed difference handles tick-count wraparound. For example, a due time of
        // 0xFFFFFFF0 with now at 0x10 gives 32, so the timer counts as due.
        if (static_cast<int>(now - timer.due) < 0)
            continue;
        // The timer procedure travels in lParam, for DispatchMessageW to call.
        MSG candidate{timer.hwnd, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc), now, lastPoint};
        if (!MessagePassesFilter(candidate, filter, filterMin, filterMax))
            continue;
        *msg = candidate;
        if (remove)
            timer.due = now + timer.interval;
        return true;
    }
    return false;
}

// Milliseconds until the earliest timer: 0 when one is already due, and -1 when there are none.
int MessageQueue::UntilNextTimer()
{
    std::lock_guard lock(mutex_);
    DWORD now = GetTickCount();
    int wait = -1;
    for (const Timer& timer : timers_) {
        int left = std::max(0, static_cast<int>(timer.due - now));
        wait = wait < 0 ? left : std::min(wait, left);
    }
    return wait;
}

bool MessageQueue::HasPosted()
{
    std::lock_guard lock(mutex_);
    // A pending quit counts as posted.
    return !posted_.empty() || quit_;
}

void MessageQueue::PostInput(const RawInput& input)
{
    {
        std::lock_guard lock(mutex_);
        // Raw input waits here unrouted; TakeInput routes it to a window only when it reaches the
        // front of the queue.
        input_.push_back(input);
        bool key = input.kind == RawInput::Kind::KeyDown || input.kind == RawInput::Kind::KeyUp ||
                   input.kind == RawInput::Kind::Char;
        // Char input counts as a key, StylusMove as a mouse move, and every other kind as a
        // button.
        changed_ |= key ? QS_KEY : input.kind == RawInput::Kind::StylusMove ? QS_MOUSEMOVE : QS_MOUSEBUTTON;
    }
    WakeEventLoop();
}

bool MessageQueue::FirstInput(RawInput* input)
{
    std::lock_guard lock(mutex_);
    if (input_.empty())
        return false;
    *input = input_.front();
    return true;
}

// Only the thread that owns the queue takes input, so the first entry is still the one it
// looked at.
void MessageQueue::DropFirstInput()
{
    std::lock_guard lock(mutex_);
    if (!input_.empty())
        input_.pop_front();
}

bool MessageQueue::HasInput()
{
    std::lock_guard lock(mutex_);
    return !input_.empty();
}

void MessageQueue::DropInput()
{
    std::lock_guard lock(mutex_);
    input_.clear();
}

UINT MessageQueue::ChangedSinceLastStatus(bool clear)
{
    // The QS_* bits set since the last clear. GetQueueStatus clears them, so each arrival is
    // reported as new once.
    std::lock_guard lock(mutex_);
    UINT changed = changed_;
    if (clear)
        changed_ = 0;
    return changed;
}

namespace {

bool IsPress(UINT message)
{
    // Primary-button presses, in the client area or on the frame; these can activate a window.
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_NCLBUTTONDOWN ||
           message == WM_NCLBUTTONDBLCLK;
}

// A press taken from the queue for a window of an inactive top-level window asks the
// window first (WM_MOUSEACTIVATE, which DefWindowProcW passes up to the parents) and then
// activates that top-level window before the press arrives, unless the answer says not to
// (a drop-down list or a pop-up that leaves the activation where it is). True when the
// answer eats the press.
bool ActivateOnPress(const MSG& msg)
{
    if (!IsPress(msg.message))
        return false;
    HWND top = WindowTree::TopLevelOf(msg.hwnd);
    auto window = Window::Get(top);
    // No activation step when the top-level window is unknown, already active, disabled or hidden.
    if (!window || top == Focus::ActiveWindow() || !window->IsEnabled() || !window->IsVisible())
        return false;
    bool frame = msg.message == WM_NCLBUTTONDOWN || msg.message == WM_NCLBUTTONDBLCLK;
    // A frame press takes its hit-test code from wParam; a client press uses HTCLIENT. The press
    // message itself goes in the high word.
    WORD hit = static_cast<WORD>(frame ? msg.wParam : static_cast<WPARAM>(HTCLIENT));
    LRESULT answer = SendMessageW(msg.hwnd, WM_MOUSEACTIVATE, static_cast<WPARAM>(top.value),
                                  MAKELPARAM(hit, static_cast<WORD>(msg.message)));
    // Only MA_NOACTIVATE and MA_NOACTIVATEANDEAT leave the activation alone; any other answer, 0
    // included, activates.
    bool activate = answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT;
    // The WM_MOUSEACTIVATE handler may already have destroyed or activated the window.
    if (activate && IsWindow(top) && top != Focus::ActiveWindow())
        Focus::Activate(top, WA_CLICKACTIVE);
    // A press whose target was destroyed along the way is eaten as well.
    return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT || !IsWindow(msg.hwnd);
}

// The first input that goes to some window, routed now. Input that goes nowhere is
// dropped on the way; input that the filter does not pass stays, and so does everything
// behind it, so that input keeps its order.
bool TakeInput(MessageQueue& queue, MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    RawInput raw;
    while (queue.FirstInput(&raw)) {
        MSG routed{};
        // Input that routes to no window is committed as undelivered and dropped, and the loop
        // moves on to the next entry.
        if (!Input::Route(raw, &routed)) {
            Input::Commit(raw, false, routed);
            queue.DropFirstInput();
            continue;
        }
        // When the filter rejects the first routable input, nothing behind it is offered either.
        if (!MessagePassesFilter(routed, filter, filterMin, filterMax))
            return false;
        // A peek without removal commits nothing and leaves the input in place, so a later take
        // routes it again.
        if (remove) {
            Input::Commit(raw, true, routed);
            queue.DropFirstInput();
        }
        *msg = routed;
        return true;
    }
    return false;
}

// One look at the queue in the platform's order: posted messages, input, WM_QUIT, WM_PAINT,
// timers.
bool PeekOnce(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    MessageQueue& queue = MessageQueue::Current();
    if (queue.TakePosted(msg, filter, filterMin, filterMax, remove) ||
        TakeInput(queue, msg, filter, filterMin, filterMax, remove) ||
        queue.TakeQuit(msg, filterMin, filterMax, remove)) {
        // GetMessageTime and GetMessagePos report the last message found among posted messages,
        // input and WM_QUIT; paint and timer messages leave them unchanged.
        queue.lastTime = msg->time;
        queue.lastPoint = msg->pt;
        if (remove) {
            Input::MessageTaken(*msg);
            // When the press was eaten, the search starts over for the next message. Each round
            // removes one message, so the recursion ends.
            if (ActivateOnPress(*msg))
                return PeekOnce(msg, filter, filterMin, filterMax, remove);
        }
        return true;
    }
    // WM_PAINT is made up rather than queued. It names whichever window PaintState says needs
    // painting, and it is never offered under a thread-only filter.
    if (InRange(WM_PAINT, filterMin, filterMax) && filter != HWND_THREAD_ONLY) {
        if (HWND paint = PaintState::NextToPaint(queue.threadId(), filter)) {
            POINT cursor{};
            GetCursorPos(&cursor);
            *msg = MSG{paint, WM_PAINT, 0, 0, GetTickCount(), cursor};
            return true;
        }
    }
    // Timers are looked at last, so a steady flow of other messages holds them back.
    return queue.TakeTimer(msg, filter, filterMin, filterMax, remove);
}

// Shows what was drawn, takes in what the host and the event sources already have, runs
// the idle step when there is still nothing to do, and then waits for input, a posted
// message, an event source, a timer or the time the idle hook asked for.
void WaitForAnything(HWND filter, UINT filterMin, UINT filterMax)
{
    // Presenting first puts what was drawn on screen before the thread might block.
    DisplayLink::Present();
    MSG msg;
    DisplayLink::PumpEvents(0);
    WaitForEventSources(0);
    if (PeekOnce(&msg, filter, filterMin, filterMax, false))
        return;
    // The idle hook runs only when nothing is pending. Its result is a wait in milliseconds: 0
    // means return at once, and a negative value means no limit.
    int idleWait = RunIdleHook();
    DisplayLink::Present();
    if (idleWait == 0 || PeekOnce(&msg, filter, filterMin, filterMax, false))
        return;
    int timer = MessageQueue::Current().UntilNextTimer();
    // The wait is the shorter of the next timer and the idle hook's wait, where -1 on either side
    // sets no limit. For example, a timer at 40 with an idle result of -1 gives 40.
    int wait = timer < 0 ? idleWait : idleWait < 0 ? timer : std::min(timer, idleWait);
    // Headless, only the event sources can wake the thread, so it blocks on them for the whole
    // wait.
    if (DisplayLink::IsHeadless()) {
        WaitForEventSources(wait);
        return;
    }
    // With a display, the host is polled again within 15 ms at most. When PumpEvents reports
    // events, the function returns at once so the caller can look again.
    if (!DisplayLink::PumpEvents(0))
        WaitForEventSources(wait < 0 ? 15 : std::min(wait, 15));
}

bool IsBadFilter(HWND filter)
{
    // A null filter and HWND_THREAD_ONLY are valid; any other handle must be a live window.
    return filter && filter != HWND_THREAD_ONLY && !IsWindow(filter);
}

}  // namespace

}  // namespace platform

using platform::MessageQueue;
using platform::Window;

DWORD GetCurrentThreadId()
{
    // The kernel thread id, read once per thread and cached.
    thread_local DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
    return id;
}

BOOL IsWindow(HWND hwnd)
{
    return Window::Get(hwnd) ? TRUE : FALSE;
}

// Messages to HWND_BROADCAST go to every top-level window.
constexpr HWND HWND_BROADCAST{0xFFFFu};

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT cursor{};
    GetCursorPos(&cursor);
    MSG msg{hwnd, message, wParam, lParam, GetTickCount(), cursor};
    if (hwnd == HWND_BROADCAST) {
        // A broadcast posts to each child of the desktop, which are the top-level windows, and
        // always reports success.
        for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT))
            PostMessageW(top, message, wParam, lParam);
        return TRUE;
    }
    // A null window posts a thread message to the caller's own queue.
    if (!hwnd) {
        MessageQueue::Current().Post(msg);
        return TRUE;
    }
    auto window = Window::Get(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The message goes to the queue of the thread that owns the window; if that thread has no
    // queue, the post fails as if the handle were bad.
    auto queue = MessageQueue::ForThread(window->threadId);
    if (!queue) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    queue->Post(msg);
    return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto queue = MessageQueue::ForThread(threadId);
    if (!queue) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    queue->Post(MSG{HWND(), message, wParam, lParam, GetTickCount(), cursor});
    return TRUE;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT))
            SendMessageW(top, message, wParam, lParam);
        return 0;
    }
    auto window = Window::Get(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // A send runs the window procedure directly on the calling thread. A window of another thread
    // is refused, while a window whose threadId is 0 accepts any thread.
    if (window->threadId && window->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    return CallWindowProcW(window->proc, hwnd, message, wParam, lParam);
}

void PostQuitMessage(int exitCode)
{
    MessageQueue::Current().PostQuit(exitCode);
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg || platform::IsBadFilter(hwnd)) {
        // A null msg gives ERROR_INVALID_PARAMETER; a filter that is not a window gives
        // ERROR_INVALID_WINDOW_HANDLE.
        SetLastError(msg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool remove = (removeFlags & PM_REMOVE) != 0;
    if (platform::PeekOnce(msg, hwnd, filterMin, filterMax, remove))
        return TRUE;
    // Nothing waits: take in what the display and the event sources have, and look again.
    platform::DisplayLink::PumpEvents(0);
    platform::WaitForEventSources(0);
    if (platform::PeekOnce(msg, hwnd, filterMin, filterMax, remove))
        return TRUE;
    // An empty peek still presents what was drawn, because a loop that only peeks never reaches
    // WaitForAnything.
    platform::DisplayLink::Present();
    return FALSE;
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg || platform::IsBadFilter(hwnd)) {
        SetLastError(msg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return -1;
    }
    for (;;) {
        if (platform::PeekOnce(msg, hwnd, filterMin, filterMax, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        platform::WaitForAnything(hwnd, filterMin, filterMax);
    }
}

BOOL WaitMessage()
{
    MSG msg;
    // Returns at once when anything is waiting. Otherwise it waits for one round of
    // WaitForAnything, which can return with nothing new.
    if (!platform::PeekOnce(&msg, HWND(), 0, 0, false))
        platform::WaitForAnything(HWND(), 0, 0);
    return TRUE;
}

DWORD GetQueueStatus(UINT flags)
{
    MessageQueue& queue = MessageQueue::Current();
    // The high word holds the kinds that arrived since the last call, cleared by this call; the
    // low word holds the kinds present now. For example, one posted message shows in both words on
    // the first call and only in the low word on the next.
    UINT changed = queue.ChangedSinceLastStatus(true) & flags;
    UINT present = 0;
    if (queue.HasPosted())
        present |= QS_POSTMESSAGE;
    if (queue.HasInput())
        present |= QS_INPUT;
    if (platform::PaintState::NextToPaint(queue.threadId(), HWND()))
        present |= QS_PAINT;
    return MAKELONG(present & flags, changed);
}

DWORD GetMessageTime()
{
    return MessageQueue::Current().lastTime;
}

DWORD GetMessagePos()
{
    POINT point = MessageQueue::Current().lastPoint;
    // x goes in the low word and y in the high word, each cut to 16 bits.
    return static_cast<DWORD>(MAKELONG(point.x, point.y));
}

// A key makes the character of Input::CharacterOf with the modifiers as the key message
// left them (a system key a WM_SYSCHAR). Other characters arrive as text input.
BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    // Shift and Control are read from the key state as the key message left it.
    WCHAR ch = platform::Input::CharacterOf(static_cast<UINT>(msg->wParam), (GetKeyState(VK_SHIFT) & 0x8000) != 0,
                                            (GetKeyState(VK_CONTROL) & 0x8000) != 0);
    if (!ch)
        return FALSE;
    // The character comes next, ahead of input that arrived after the key.
    UINT character = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    MessageQueue::Current().PostFirst(MSG{msg->hwnd, character, ch, msg->lParam, msg->time, msg->pt});
    return TRUE;
}

std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT intervalMs, TIMERPROC proc)
{
    if (hwnd) {
        auto window = Window::Get(hwnd);
        if (!window || window->threadId != GetCurrentThreadId()) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
    }
    std::uintptr_t timer = MessageQueue::Current().AddTimer(hwnd, id, intervalMs, proc);
    // A window timer returns its identifier, except that identifier 0 returns 0 even though the
    // timer is set. A thread timer returns the identifier it was given or assigned.
    return hwnd && id == 0 ? 0 : timer;
}

BOOL KillTimer(HWND hwnd, std::uintptr_t id)
{
    return MessageQueue::Current().RemoveTimer(hwnd, id) ? TRUE : FALSE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg)
        return 0;
    // A timer that carries a procedure calls it directly instead of the window procedure, passing
    // the current tick count as the last argument.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    // Thread messages, which have no window, are not dispatched.
    if (!msg->hwnd)
        return 0;
    auto window = Window::Get(msg->hwnd);
    // A window of another thread is refused; a window whose threadId is 0 accepts any thread.
    if (!window || (window->threadId && window->threadId != GetCurrentThreadId())) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    MessageQueue& queue = MessageQueue::Current();
    // Set again here, so a message dispatched without passing through PeekOnce still reports its
    // own time and point.
    queue.lastTime = msg->time;
    queue.lastPoint = msg->pt;
    LRESULT result = CallWindowProcW(window->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT)
        platform::PaintState::AfterPaintMessage(msg->hwnd);
    return result;
}
