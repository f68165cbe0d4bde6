// Small stand-ins for the standard controls, for tests of the dialog manager: they answer
// WM_GETDLGCODE and the button messages as the platform's controls do.
//   "TestButton": BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_CHECKBOX, BS_AUTOCHECKBOX,
//     BS_RADIOBUTTON, BS_AUTORADIOBUTTON: BM_GETCHECK, BM_SETCHECK, BM_SETSTYLE, BM_CLICK;
//     a tap, Space or BM_CLICK sends WM_COMMAND BN_CLICKED to the parent.
//   "TestEdit": wants characters (typed text is appended to its text) and, with
//     ES_WANTRETURN, Enter; answers DLGC_HASSETSEL and keeps EM_SETSEL's selection.
#pragma once

#include "user/User.h"

namespace usertest {

constexpr UINT kEditSetSelection = 0x00B1;  // EM_SETSEL
constexpr UINT kEditGetSelection = 0x00B0;  // EM_GETSEL
constexpr DWORD kEditWantReturn = 0x1000;   // ES_WANTRETURN

void RegisterTestControls();

}  // namespace usertest
