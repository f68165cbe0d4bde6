// Running a common control's message on the state behind its window. A control sends
// notifications in the middle of its work, and the parent may destroy the control while
// answering one: the state then outlives the window until the outermost message returns,
// marked destroyed, so the control's code can stop instead of touching freed memory.
#pragma once

#include "user/ControlState.h"

namespace platform {

// State needs `int depth` and `bool destroyed`; WM_NCCREATE is the control's own affair
// (it attaches the state with ControlState<State>::Attach).
template <class State>
LRESULT RunOnState(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                   LRESULT (*dispatch)(State&, UINT, WPARAM, LPARAM))
{
    State* state = ControlState<State>::Get(hwnd);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, 0, 0);
        if (state) {
            state->destroyed = true;
            if (state->depth == 0)
                delete state;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (!state)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    ++state->depth;
    LRESULT result = dispatch(*state, message, wParam, lParam);
    if (--state->depth == 0 && state->destroyed)
        delete state;
    return result;
}

// Runs work(state) with the state held alive as RunOnState holds it, for functions of the
// library that reach a control's state outside its window procedure: the parent may
// destroy the control from a notification sent meanwhile.
template <class State, class Work>
auto HoldState(State& state, Work&& work)
{
    ++state.depth;
    auto result = work(state);
    if (--state.depth == 0 && state.destroyed)
        delete &state;
    return result;
}

}  // namespace platform
