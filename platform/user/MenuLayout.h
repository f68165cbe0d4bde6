// Where the items of an open pop-up menu lie: measured once when the pop-up opens.
#pragma once

#include "core/WinTypes.h"

#include <vector>

namespace platform {

class Menu;

struct MenuLayout {
    static constexpr int kEdge = 2;           // the raised edge round the pop-up
    static constexpr int kInset = 1;          // face colour between the edge and the items
    static constexpr int kItemHeight = 17;
    static constexpr int kSeparatorHeight = 7;
    static constexpr int kCheckWidth = 15;    // the check mark's column, left of the labels
    static constexpr int kArrowWidth = 14;    // the sub-menu triangle's column, right of the labels
    static constexpr int kKeyGap = 14;        // between the longest label and the key texts
    static constexpr int kMinWidth = 48;

    int width = 0;
    int height = 0;
    int keyRight = 0;            // key texts are right-aligned here
    std::vector<RECT> items;     // one per item, in the pop-up's client coordinates

    // Measures the menu's items in the menu font.
    static MenuLayout Measure(const Menu& menu);
    // The item at a client point, -1 for none (the edge, or past the items).
    int ItemAt(POINT client) const;
};

}  // namespace platform
