// The About box: dialog template 102 of the resource library, with a bold heading font on
// its title (1000) and tips heading (1003). Modal; one at a time.
#pragma once

#include "core/WinTypes.h"
#include "gdi/Gdi.h"
#include "user/DialogApi.h"

class AboutDialog {
public:
    // Registers itself as the current About box; one exists at a time.
    explicit AboutDialog(HMODULE resources);
    ~AboutDialog();
    AboutDialog(const AboutDialog&) = delete;
    AboutDialog& operator=(const AboutDialog&) = delete;

    // Shows the box owned by the window and returns once it has been closed: 1, or 0 when
    // the template cannot be found or the dialog cannot be shown.
    int Show(HWND owner);

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND dialog);
    void OnClose(HWND dialog);

    HMODULE m_hResources;
    HFONT m_hHeadingFont = nullptr;
};
