// The tooltip window ("tooltips_class32"): a small pop-up in the tooltip colour with a black
// frame, showing one line of text near what it explains. It never takes the stylus (its
// hit test is transparent), the focus or the activation.
#pragma once

#include "user/WindowApi.h"

#include <string>

constexpr const WCHAR* TOOLTIPS_CLASSW = u"tooltips_class32";

namespace platform {

class ToolTip {
public:
    static void RegisterClass();
    // A hidden tip window for the top-level window of owner.
    static HWND Create(HWND owner);
    // Shows text just below the screen rectangle it explains (above it when the screen has
    // no room below), kept inside the screen.
    static void Show(HWND tip, const std::u16string& text, RECT explained);
    static void Hide(HWND tip);
};

}  // namespace platform
