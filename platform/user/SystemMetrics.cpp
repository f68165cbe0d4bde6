// GetSystemMetrics, SystemParametersInfoW.
//
// Not supported: multiple monitors, mouse-wheel and accessibility metrics (they return 0);
// every SystemParametersInfoW action but SPI_GETWORKAREA (ERROR_INVALID_PARAMETER).
#include "user/SystemMetrics.h"

#include "core/LastError.h"
#include "user/DisplayLink.h"

// The screen size is read from the display on each call, and the part sizes come from the
// constants the library's own drawing uses; any index not listed returns 0.
int GetSystemMetrics(int index)
{
    using namespace platform;
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return DisplayLink::ScreenWidth();
    case SM_CYSCREEN:
        return DisplayLink::ScreenHeight();
    // The full-screen width is the whole screen width, while the height gives up one caption.
    case SM_CYFULLSCREEN:
        return DisplayLink::ScreenHeight() - kCaptionHeight;
    // Arrows are squares as thick as the bar, so their length equals the bar's width.
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return kScrollBarSize;
    // Caption buttons are squares of the caption height, matching the close box in
    // Window::HitTest.
    case SM_CYCAPTION:
    case SM_CXSIZE:
    case SM_CYSIZE:
        return kCaptionHeight;
    case SM_CYMENU:
        return kMenuHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return kBorderSize;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
        return kDialogFrameSize;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return kEdgeSize;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        // These are fixed values and do not depend on the screen.
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXMIN:
    case SM_CYMIN:
        return 10;
    default:
        return 0;
    }
}

BOOL SystemParametersInfoW(UINT action, UINT, void* pv, UINT)
{
    // param and winIni are ignored; the work area is the whole screen from 0,0.
    if (action != SPI_GETWORKAREA || !pv) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *static_cast<RECT*>(pv) = RECT{0, 0, platform::DisplayLink::ScreenWidth(), platform::DisplayLink::ScreenHeight()};
    return TRUE;
}
