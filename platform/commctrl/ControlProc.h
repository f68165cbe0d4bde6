// The calls of the bars, the tab control and the colour swatches for the guarded state of
// user/ControlState.h (their states derive from ControlGuard): RunOnState runs one
// message of the control, HoldState a piece of work that reaches the state outside the
// window procedure, with the state held alive while the parent may destroy the control.
// RegisterControlClass registers any of the library's classes once.
#pragma once

#include "user/ControlState.h"
#include "user/User.h"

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

// Registers the class unless it is there already, with the arrow cursor; true when it is
// there after.
inline bool RegisterControlClass(const WCHAR* name, WNDPROC proc, UINT style, int extraBytes,
                                 HBRUSH background = HBRUSH())
{
    WNDCLASSW windowClass{};
    if (GetClassInfoW(HINSTANCE(), name, &windowClass))
        return true;
    windowClass.style = style;
    windowClass.lpfnWndProc = proc;
    windowClass.cbWndExtra = extraBytes;
    windowClass.hCursor = LoadCursorW(HINSTANCE(), IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClassW(&windowClass) != 0;
}

}  // namespace platform
