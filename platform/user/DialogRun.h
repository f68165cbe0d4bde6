// Dialogs that the platform builds in code from a template object (message boxes, property
// sheets, the colour dialog): they are made and run exactly as dialogs of a module's
// templates, so they share the dialog keys and the modal loop.
#pragma once

#include "loader/ResourceObjects.h"
#include "user/DialogApi.h"

#include <functional>

namespace platform {

struct ModalDialogSteps {
    // Sees each message before IsDialogMessageW does and returns true when it has dealt
    // with it; it may also change the message (its target) and return false.
    std::function<bool(HWND dialog, MSG& msg)> filter;
};

// DialogBoxIndirectParamW for a template object, with the extra steps.
INT_PTR RunModalDialog(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND owner, DLGPROC proc,
                       LPARAM param, const ModalDialogSteps& steps = {});
// CreateDialogIndirectParamW for a template object.
HWND CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent, DLGPROC proc,
                              LPARAM param);

}  // namespace platform
