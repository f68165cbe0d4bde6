/*
 * Measures text in one font on a memory device context that the object owns. The constructor
 * selects the font from ControlFont and the destructor restores the previous object before
 * deleting the context, so copying is deleted to keep that release to a single one.
 */
#include "user/TextMeasure.h"

#include "user/controls/ControlSupport.h"

namespace platform {

TextMeasure::TextMeasure(HFONT font) : hdc_(CreateCompatibleDC(HDC()))
{
    old_ = SelectObject(hdc_, ControlFont(font));
}

TextMeasure::~TextMeasure()
{
    SelectObject(hdc_, old_);
    DeleteDC(hdc_);
}

int TextMeasure::Width(const std::u16string& text) const
{
    SIZE size{};
    // The length is passed explicitly, so measuring does not rely on a terminator, and a failed
    // call leaves the width 0.
    GetTextExtentPoint32W(hdc_, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int TextMeasure::Height() const
{
    // The metrics are queried again on every call.
    return Metrics().tmHeight;
}

TEXTMETRICW TextMeasure::Metrics() const
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(hdc_, &metrics);
    return metrics;
}

}  // namespace platform
