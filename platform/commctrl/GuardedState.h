// A control's state that stays alive while one of its handlers runs. A parent may destroy
// the control from inside a notification the control sends (a date pop-up ends on
// MCN_SELECT and destroys its calendar); the handler that sent it still finishes on live
// state, and the state goes when the outermost handler returns.
#pragma once

#include "user/ControlState.h"

namespace platform {

struct GuardedState {
    int busy = 0;
    bool detached = false;
};

// Runs handler(state) with the state held alive.
template <class State, class Handler>
LRESULT WithState(State& state, Handler&& handler)
{
    ++state.busy;
    LRESULT result = handler(state);
    if (--state.busy == 0 && state.detached)
        delete &state;
    return result;
}

// WM_NCDESTROY: empties the window's slot; the state is deleted now, or by the handler
// that is still running on it.
template <class State>
void DetachState(HWND hwnd)
{
    State* state = ControlState<State>::Get(hwnd);
    SetWindowLongPtrW(hwnd, 0, 0);
    if (!state)
        return;
    if (state->busy)
        state->detached = true;
    else
        delete state;
}

}  // namespace platform
