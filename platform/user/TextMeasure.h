// Measures text in one font (the UI font when none is given), on a memory device context
// that stands in for the screen's.
#pragma once

#include "gdi/Gdi.h"

#include <string>

namespace platform {

class TextMeasure {
public:
    explicit TextMeasure(HFONT font);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    int Width(const std::u16string& text) const;
    int Height() const;
    TEXTMETRICW Metrics() const;

private:
    HDC hdc_;
    HGDIOBJ old_;
};

}  // namespace platform
