// Dialog windows and their controls made from a template.
#pragma once

#include "loader/ResourceObjects.h"
#include "user/Dialog.h"

namespace platform {

// A rectangle in dialog units turned into pixels with the base units of a font.
RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits);

class DialogBuilder {
public:
    struct Request {
        HINSTANCE instance;
        HWND owner;          // the owner of a pop-up dialog, the parent of a child one
        DLGPROC proc = nullptr;
        LPARAM param = 0;
        DialogRun* run = nullptr;  // set for a modal dialog
    };

    // Makes the dialog window (hidden), its font and controls, and sends WM_INITDIALOG;
    // the dialog is shown afterwards when its template asks for WS_VISIBLE and it is not
    // modal. Null when the dialog cannot be made: its class is not a dialog class, or a
    // control's class is unknown (unless DS_NOFAILCREATE), or its procedure destroyed it.
    static HWND Create(const DialogTemplate& dialogTemplate, const Request& request);
};

}  // namespace platform
