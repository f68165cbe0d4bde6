/*
 * Measures the plain and bold fonts once. It uses the plain font when no bold font is given. The
 * cell width comes from the widest doubled digit or weekday initial, and the title and name widths
 * come from the bold font. The month calendar's layout copies every size it needs from the result.
 */
#include "commctrl/MonthCalMetrics.h"

#include "user/TextMeasure.h"
#include "core/Locale.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kCellPadding = 8;
constexpr int kNamesPadding = 2;
constexpr int kMinimumTitleHeight = 18;

}  // namespace

MonthCalMetrics MonthCalMetrics::Measure(HFONT font, HFONT boldFont)
{
    MonthCalMetrics metrics;
    TextMeasure plain(font);
    TextMeasure bold(boldFont ? boldFont : font);
    int digits = 0;
    // Each digit is measured doubled, as "00" to "99", so any two-digit day fits in a cell.
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        digits = std::max(digits, plain.Width(std::u16string(2, digit)));
    int initials = 0;
    for (int day = 0; day < 7; ++day)
        initials = std::max(initials, plain.Width(DayName(day, true).substr(0, 1)));
    metrics.cellWidth = std::max(digits, initials) + kCellPadding;
    metrics.rowHeight = plain.Height() + 2;
    metrics.namesHeight = plain.Height() + kNamesPadding;
    metrics.boldHeight = bold.Height();
    // The title is never lower than 18 pixels, whatever the bold font's height.
    metrics.titleHeight = std::max(metrics.boldHeight + 8, kMinimumTitleHeight);
    for (int month = 1; month <= 12; ++month) {
        metrics.monthWidths[static_cast<size_t>(month - 1)] = bold.Width(MonthName(month, false));
        metrics.widestMonth = std::max(metrics.widestMonth, metrics.monthWidths[static_cast<size_t>(month - 1)]);
    }
    metrics.spaceWidth = bold.Width(u" ");
    // Every year gets the width of four zeros.
    metrics.yearWidth = bold.Width(u"0000");
    return metrics;
}

}  // namespace platform
