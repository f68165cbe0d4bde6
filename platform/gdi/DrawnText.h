// What a surface context tells the window library about the text it draws, so that the
// library can keep, for each window, the text its last paint put on the screen.
#pragma once

#include "core/WinTypes.h"

#include <functional>
#include <string_view>

namespace platform {

// One line of DrawTextW (after prefixes, wrapping and ellipsis) or the text of one
// ExtTextOutW call, in surface coordinates.
struct DrawnTextEvent {
    std::u16string_view text;
    RECT cell;     // where its glyphs lie
    RECT clip;     // the call's own clipping rectangle; the cell when it has none
    bool clipped;  // the call has a clipping rectangle
    bool line;     // a line of DrawTextW, not an ExtTextOutW run
};

using DrawnTextSink = std::function<void(const DrawnTextEvent&)>;

}  // namespace platform
