// The state of a control lives behind its window, not in the shared window record: the
// control's class reserves ControlState<T>::kExtraBytes extra bytes and its procedure keeps
// a pointer to its own state object there, from WM_NCCREATE to WM_NCDESTROY. A class whose
// first extra bytes are taken (a dialog's DWL_* slots) keeps it at a later Offset.
#pragma once

#include "user/WindowApi.h"

namespace platform {

template <class State, int Offset = 0>
class ControlState {
public:
    static constexpr int kExtraBytes = Offset + static_cast<int>(sizeof(State*));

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

    // Deletes the state object; the window's slot is cleared first, so a message sent while
    // the state is torn down finds none.
    static void Detach(HWND hwnd)
    {
        State* state = Get(hwnd);
        SetWindowLongPtrW(hwnd, Offset, 0);
        delete state;
    }
};

}  // namespace platform
