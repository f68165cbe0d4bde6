// How a control tells the window-tree dump what its window text does not say: its items,
// columns, parts, selection or value. The dump sends WM_DESCRIBE with lParam pointing to a
// ControlDescription; a control that knows the message adds its lines and returns TRUE.
// Other windows leave the message to DefWindowProcW, which returns 0.
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

// Private to the platform: in the system's range, where no program's message lies.
constexpr UINT WM_DESCRIBE = 0x03F0;
// Where a control shows an item that carries an identifier of its own (a toolbar's button
// by its command), so scripts can tap it as they tap a child window: wParam the
// identifier, lParam a RECT filled in client coordinates. TRUE when the item is shown.
constexpr UINT WM_LOCATEITEM = 0x03F1;

namespace platform {

class ControlDescription {
public:
    // One fact a line, "name=value" words or an item: "items=3 top=0 selected=1".
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const { return lines_; }

    // Text in double quotes, UTF-8, with quotes, backslashes and line breaks escaped.
    static std::string Quote(std::u16string_view text);

private:
    std::vector<std::string> lines_;
};

// The lines a window gives about itself; none when it does not answer WM_DESCRIBE.
std::vector<std::string> DescribeWindow(HWND hwnd);

}  // namespace platform
