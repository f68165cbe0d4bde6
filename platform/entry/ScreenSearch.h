// What scripts look for on the screen: a control of the active window by its identifier,
// and the texts that windows drew (see user/PaintedText.h), topmost window first.
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <string_view>

namespace platform {

class ScreenSearch {
public:
    // The centre of the visible control with the identifier among the active window's
    // descendants, else of a shown item with it (a toolbar's button by its command).
    static bool FindControl(int id, POINT& where, std::string& problem);
    // Where a tap hits the text: a drawn text equal to it, else a visible window whose text
    // (without its & marks) equals it, else a drawn text that contains it; the topmost
    // window's first.
    static bool FindText(std::u16string_view text, POINT& where, std::string& problem);
    // Whether an uncovered text of a visible window contains text.
    static bool Shows(std::u16string_view text);
};

}  // namespace platform
