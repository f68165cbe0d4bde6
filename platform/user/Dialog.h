// A dialog's own state, kept behind its window (after the DWL_* slots of its extra bytes),
// and the default dialog procedure's handling.
#pragma once

#include "user/DialogApi.h"

namespace platform {

// What a modal run waits for: EndDialog sets it. It lives with the caller of DialogBox*,
// so it outlives the dialog's window.
struct DialogRun {
    bool ended = false;
    INT_PTR result = 0;
};

struct DialogState {
    explicit DialogState(HWND window) : hwnd(window) {}

    HWND hwnd;
    HFONT font;              // the template's font, made for this dialog
    bool ownsFont = false;
    SIZE baseUnits{0, 0};    // average character width and height of the dialog font
    WORD defaultId = 0;      // the default push button (0: none)
    HWND savedFocus;         // the control to give the focus when the dialog is activated
    bool selectOnFocus = false;  // the first focus selects an edit's text, as navigation does
    DialogRun* run = nullptr;  // the modal run, none for a modeless dialog
    bool ended = false;      // EndDialog of a modeless dialog
    INT_PTR result = 0;
};

class Dialog {
public:
    // The state of a dialog window; null for any other window (checked, so a window of
    // another class with as many extra bytes is never mistaken for a dialog).
    static DialogState* Get(HWND hwnd);
    static DialogState* Attach(HWND hwnd);
    static void Detach(HWND hwnd);

    // The class of dialogs whose template names none, registered on first use.
    static void RegisterClass();
    // The base units of a font (null: the system font): its average character width (of
    // the Latin letters) and its height.
    static SIZE BaseUnitsOf(HFONT font);
    // Ends the dialog's run (or hides a modeless dialog) with the result.
    static void End(DialogState& state, INT_PTR result);
};

}  // namespace platform
