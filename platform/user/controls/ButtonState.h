// The state behind a button's window, shared by its input and painting files.
#pragma once

#include "user/ControlState.h"
#include "user/controls/Button.h"

namespace platform {

struct ButtonState : ControlGuard {
    HFONT font;
    LRESULT check = BST_UNCHECKED;
    bool pushed = false;     // drawn pressed (stylus down on it, Space held, BM_SETSTATE)
    bool tracking = false;   // the stylus went down on it and the capture is ours
    bool spaceDown = false;
};

// The kind of a button (BS_PUSHBUTTON ... BS_OWNERDRAW).
DWORD ButtonKind(HWND hwnd);
bool IsCheckKind(DWORD kind);
bool IsRadioKind(DWORD kind);
bool IsPushKind(DWORD kind);

void PaintButton(HWND hwnd, ButtonState& state);

}  // namespace platform
