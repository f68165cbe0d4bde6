// Keyboard navigation in dialogs: tab stops, groups, mnemonics, the default push button and
// the focus a dialog keeps while it is inactive.
#pragma once

#include "user/DialogApi.h"

#include <vector>

namespace platform {

class DialogNavigation {
public:
    // The dialog's controls in tab order, the controls of a WS_EX_CONTROLPARENT child (a
    // property page) taking that child's place while it is visible.
    static std::vector<HWND> Items(HWND dialog);
    static HWND NextTabItem(HWND dialog, HWND control, bool previous);
    static HWND NextGroupItem(HWND dialog, HWND control, bool previous);

    // Gives a control the focus as the dialog keys do: an edit's text is selected and the
    // default push button look moves to a push button that gets the focus (and back).
    static void FocusControl(HWND dialog, HWND control);
    static void OnNextControl(HWND dialog, WPARAM wParam, LPARAM lParam);
    // DM_GETDEFID's answer and DM_SETDEFID.
    static LRESULT DefaultId(HWND dialog);
    static void SetDefaultId(HWND dialog, WORD id);
    // The command Enter gives: the focused push button, else the default one, else IDOK.
    static WORD EnterCommand(HWND dialog, HWND focus);

    static void SaveFocus(HWND dialog);
    static void RestoreFocus(HWND dialog);

    // IsDialogMessageW's keys: true when the key was one of the dialog's.
    static bool HandleKey(HWND dialog, const MSG& msg);
    // WM_CHAR and WM_SYSCHAR: true when the character was a control's mnemonic.
    static bool HandleMnemonic(HWND dialog, const MSG& msg);
};

}  // namespace platform
