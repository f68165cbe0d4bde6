// The common colour dialog: ChooseColorW and the common dialogs' error code.
#pragma once

#include "user/WindowApi.h"

using LPCCHOOKPROC = UINT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

struct CHOOSECOLORW {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;  // 16 colours, kept by the caller
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
};
using LPCHOOSECOLORW = CHOOSECOLORW*;

// CHOOSECOLORW flags.
constexpr DWORD CC_RGBINIT = 0x0001;
constexpr DWORD CC_FULLOPEN = 0x0002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x0004;
constexpr DWORD CC_SHOWHELP = 0x0008;
constexpr DWORD CC_ENABLEHOOK = 0x0010;
constexpr DWORD CC_ENABLETEMPLATE = 0x0020;
constexpr DWORD CC_ENABLETEMPLATEHANDLE = 0x0040;
constexpr DWORD CC_SOLIDCOLOR = 0x0080;
constexpr DWORD CC_ANYCOLOR = 0x0100;

// The dialog's controls.
constexpr int COLOR_RED = 706;
constexpr int COLOR_GREEN = 707;
constexpr int COLOR_BLUE = 708;
constexpr int COLOR_CURRENT = 709;
constexpr int COLOR_ADD = 712;
constexpr int COLOR_MIX = 719;
constexpr int COLOR_BOX1 = 720;
constexpr int COLOR_CUSTOM1 = 721;

// CommDlgExtendedError's codes.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
constexpr DWORD CDERR_NOHOOK = 0x000B;

// Shows the colour dialog: 48 basic colours, the caller's 16 custom colours, and (opened
// at once with CC_FULLOPEN or CC_ANYCOLOR, else by its "Define Custom Colors" button) the
// current colour entered by its red, green and blue parts. CC_RGBINIT starts from
// rgbResult, else from black. OK gives TRUE with the colour in rgbResult; Cancel FALSE.
// "Add to Custom Colors" writes the caller's array at once. FALSE with CommDlgExtendedError
// for a null structure or array (CDERR_INITIALIZATION), a wrong lStructSize
// (CDERR_STRUCTSIZE), CC_ENABLEHOOK without a hook (CDERR_NOHOOK) and custom templates
// (CDERR_NOTEMPLATE: not supported). On a headless screen that nothing drives it is
// answered as Enter would answer it (OK).
BOOL ChooseColorW(LPCHOOSECOLORW choose);
// The error of the last common dialog call that failed, 0 after one that did not.
DWORD CommDlgExtendedError();
