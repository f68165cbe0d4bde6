// The state of a control lives behind its window, not in the shared window record: the
// control's class reserves ControlState<T>::kExtraBytes extra bytes and its procedure keeps
// a pointer to its own state object there, from WM_NCCREATE to WM_NCDESTROY. A class whose
// first extra bytes are taken (a dialog's DWL_* slots) keeps it at a later Offset.
//
// A control sends notifications in the middle of its work, and the parent may destroy the
// control while it answers one. A control whose state derives from ControlGuard runs its
// messages through Run: the state then outlives the window until the outermost message
// of the control returns, marked destroyed, so the code still running on it can stop
// instead of touching freed memory.
#pragma once

#include "user/WindowApi.h"

#include <type_traits>

namespace platform {

struct ControlGuard {
    int depth = 0;            // messages of this control being handled
    bool destroyed = false;   // the window is gone; the state waits for the outermost message
};

template <class State, int Offset = 0>
class ControlState {
public:
    static constexpr int kExtraBytes = Offset + static_cast<int>(sizeof(State*));
    static constexpr bool kGuarded = std::is_base_of_v<ControlGuard, State>;

    // The window's state; null before WM_NCCREATE, after WM_NCDESTROY and for a window of
    // another class with fewer extra bytes.
    static State* Get(HWND hwnd) { return reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, Offset)); }

    // Makes the state object (constructed from args) and stores it behind the window.
    template <class... Args>
    static State* Attach(HWND hwnd, Args&&... args)
    {
        auto* state = new State(static_cast<Args&&>(args)...);
        SetWindowLongPtrW(hwnd, Offset, reinterpret_cast<LONG_PTR>(state));
        return state;
    }

    // Empties the window's slot first, so a message sent while the state is torn down finds
    // none. The state goes now, or, while a message of the control still runs on it, when
    // the outermost one returns.
    static void Detach(HWND hwnd)
    {
        State* state = Get(hwnd);
        SetWindowLongPtrW(hwnd, Offset, 0);
        if (!state)
            return;
        if constexpr (kGuarded) {
            state->destroyed = true;
            if (state->depth > 0)
                return;
        }
        delete state;
    }

    // Holds the state alive for the life of the scope, as Run does for one message: for
    // work on a control that starts outside its own messages (a menu bar opened by a key).
    class Hold {
    public:
        explicit Hold(State& state) : state_(state)
        {
            static_assert(kGuarded, "a held state derives from ControlGuard");
            ++state_.depth;
        }
        ~Hold()
        {
            if (--state_.depth == 0 && state_.destroyed)
                delete &state_;
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        State& state_;
    };

    // Runs handler(state) for one message with the state held alive. WM_NCDESTROY detaches
    // the state; a window without one (before WM_NCCREATE, which is the control's own
    // affair) gets DefWindowProcW.
    template <class Handler>
    static LRESULT Run(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, Handler&& handler)
    {
        if (message == WM_NCDESTROY) {
            Detach(hwnd);
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        State* state = Get(hwnd);
        if (!state)
            return DefWindowProcW(hwnd, message, wParam, lParam);
        Hold hold(*state);
        return handler(*state);
    }
};

}  // namespace platform
