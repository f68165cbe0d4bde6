// What a month calendar measures of its two fonts (the plain one of the days and the bold
// one of the title and the today line): the sizes its layout is built from. Measuring
// takes a few dozen text extents, so the calendar keeps them until its font changes.
#pragma once

#include "gdi/Gdi.h"

#include <array>

namespace platform {

struct MonthCalMetrics {
    static MonthCalMetrics Measure(HFONT font, HFONT boldFont);

    int cellWidth = 0;    // the widest two digits or day initial, with room around
    int rowHeight = 0;
    int namesHeight = 0;
    int titleHeight = 0;
    int boldHeight = 0;
    std::array<int, 12> monthWidths{};  // the months' names in the title
    int widestMonth = 0;
    int spaceWidth = 0;
    int yearWidth = 0;
};

}  // namespace platform
