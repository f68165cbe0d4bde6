// The adornments of a command bar or of command bands: small buttons at the right end of
// the bar that close its window (always there), confirm it (CMDBAR_OK) or ask for help
// (CMDBAR_HELP). A tap released over one posts to the target window: WM_CLOSE, WM_COMMAND
// with IDOK, or WM_HELP (lParam 0).
#pragma once

#include "gdi/Gdi.h"
#include "user/WindowApi.h"

#include <vector>

// CommandBar_AddAdornments and CommandBands_AddAdornments flags.
constexpr DWORD CMDBAR_HELP = 0x0001;
constexpr DWORD CMDBAR_OK = 0x0002;

namespace platform {

class Adornments {
public:
    // Adds the buttons the flags ask for, and the close button; twice adds nothing new.
    void Add(DWORD flags);
    bool Empty() const { return buttons_.empty(); }
    // The width all of them take at the right end of a bar, margins included.
    int Width(HFONT font) const;
    // Lays them out at the right end of area (client coordinates), centred in its height.
    void Place(RECT area, HFONT font);
    void Paint(HDC hdc, HFONT font) const;
    // The button at the point, or -1.
    int HitTest(POINT point) const;

    // The stylus. Press takes a press on a button (true: it is theirs) and the caller
    // captures the stylus; Move follows it; Release ends it and, over the pressed button,
    // posts its message to target. Each returns true when the looks changed.
    bool Press(POINT point);
    bool Pressing() const { return pressed_ >= 0; }
    bool Move(POINT point);
    bool Release(POINT point, HWND target, HWND bar);
    bool Cancel();

private:
    enum class Kind { Help, Ok, Close };
    struct Button {
        Kind kind;
        RECT rect;
    };
    bool Has(Kind kind) const;
    int ButtonWidth(Kind kind, HFONT font) const;
    void PaintButton(HDC hdc, const Button& button, bool down, HFONT font) const;

    std::vector<Button> buttons_;  // left to right
    int pressed_ = -1;
    bool inside_ = false;
};

}  // namespace platform
