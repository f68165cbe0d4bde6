// The frame's two-part status bar: the counts of shown and stored tasks, and the view's
// name. It exists while the frame shows it, in the frame font or, with the Japanese text
// library in use, in "Tahoma" at the library's font height.
#pragma once

#include "core/WinTypes.h"
#include "frame/FrameSettings.h"

class StatusBar {
public:
    // A status window that cannot be made leaves an empty object.
    StatusBar(HWND parent, int& useKctrl, FrameSettings& frameSettings);
    virtual ~StatusBar();
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    void SetFont();
    void SetText(int part, const WCHAR* text);
    // Moves the window onto itself, so the status control docks at the frame's bottom again.
    void Redock();
    int Height() const;
    HWND Window() const { return window; }

private:
    HWND window;
    HWND parent;
    int& useKctrl;
    FrameSettings& frameSettings;
    HFONT font;
};
