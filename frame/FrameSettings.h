// Whether the status bar is shown and the frame's font (which the status bar and the task
// list take their font from), kept as "ShowStatusBar" and "FrameWindowFont".
#pragma once

#include "text/FontDescription.h"

// "FrameWindowFont" holds only the font's LOGFONTW.
constexpr DWORD kFrameFontBytes = sizeof(LOGFONTW);
static_assert(kFrameFontBytes == 92);

class FrameSettings {
public:
    FrameSettings();

    void SetDefaults();
    // A value that cannot be read, or is not of its type and size, keeps what is held.
    void Load();
    void Save() const;

    int showStatusBar;
    FontSpec frameFont;
};
