// DrawTextW: prefix characters, line breaking (long words too with DT_EDITCONTROL), end ellipses, alignment in the rectangle,
// clipping, and the rectangle calculation of DT_CALCRECT.
#pragma once

#include "gdi/DeviceContext.h"
#include "gdi/TextRenderer.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class TextFormatter {
public:
    TextFormatter(DeviceContext& dc, const Font& font, UINT format);

    // Returns the height of the text (or, with DT_VCENTER or DT_BOTTOM, the offset from the
    // rectangle's top to the text's bottom); with DT_CALCRECT only the rectangle changes.
    // With DT_MODIFYSTRING the shortened text is written back into buffer when it fits.
    int Format(std::u16string_view text, RECT& rect, WCHAR* buffer);

private:
    struct Line {
        std::u16string text;
        int prefixIndex = -1;  // the character to underline, or -1
        int width = 0;
    };

    std::u16string StripPrefixes(std::u16string_view text, std::vector<int>& underlined) const;
    std::vector<Line> BreakLines(const std::u16string& text, const std::vector<int>& underlined, int width) const;
    void WrapLine(Line line, int width, std::vector<Line>& lines) const;
    static size_t FittingEnd(const std::u16string& text, size_t start, size_t end,
                             const std::function<bool(size_t)>& fits);
    void AddEllipsis(Line& line, int width) const;
    int Measure(std::u16string_view text) const;
    void DrawLine(const Line& line, const RECT& rect, int top);

    DeviceContext& dc_;
    TextRenderer renderer_;
    UINT format_;
    int tabWidth_ = 0;
    int lineHeight_ = 0;
};

}  // namespace platform
