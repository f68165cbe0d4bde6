// The calls of the bars, the tab control and the colour swatches for the guarded state of
// user/ControlState.h (their states derive from ControlGuard): RunOnState runs one
// message of the control, HoldState a piece of work that reaches the state outside the
// window procedure, with the state held alive while the parent may destroy the control.
#pragma once

#include "user/ControlState.h"

namespace platform {

template <class State>
LRESULT RunOnState(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                   LRESULT (*dispatch)(State&, UINT, WPARAM, LPARAM))
{
    return ControlState<State>::Run(hwnd, message, wParam, lParam,
                                    [&](State& state) { return dispatch(state, message, wParam, lParam); });
}

template <class State, class Work>
auto HoldState(State& state, Work&& work)
{
    typename ControlState<State>::Hold hold(state);
    return work(state);
}

}  // namespace platform
