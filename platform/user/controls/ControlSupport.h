// What every standard control shares: notifications to the parent, colours from
// WM_CTLCOLOR*, the font, and the text looks (normal and disabled).
#pragma once

#include "user/OwnerDraw.h"
#include "user/WindowApi.h"

#include <string>

namespace platform {

// Sends WM_COMMAND (the control's identifier and the code, the control as lParam) to the
// control's parent; nothing for a control without one.
void NotifyParent(HWND control, WORD code);

// The brush that paints the control's background: the parent's answer to the WM_CTLCOLOR*
// message when it is a brush, else the system colour given. The device context leaves with
// the text and background colours the parent chose (the system ones unless it set others).
HBRUSH ControlBrush(HWND control, HDC hdc, UINT ctlColorMessage, int backgroundColor, int textColor = COLOR_WINDOWTEXT);

// The font a control draws with: the one given by WM_SETFONT, else the UI font.
HFONT ControlFont(HFONT chosen);
// The height of a line of text in the font (tmHeight).
int FontLineHeight(HFONT font);
int FontAverageWidth(HFONT font);

// Draws text in the device context's current colour, or greyed with a white emboss when
// disabled; the format is DrawTextW's.
void DrawControlText(HDC hdc, const std::u16string& text, RECT rect, UINT format, bool enabled);

// The window's text, read through WM_GETTEXT.
std::u16string WindowText(HWND hwnd);

POINT PointFromLParam(LPARAM lParam);
bool IsKeyPressed(int virtualKey);
DWORD StyleOf(HWND hwnd);

}  // namespace platform
