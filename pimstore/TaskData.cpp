#include "pimstore/TaskData.h"

#include "core/WideText.h"

#include <algorithm>
#include <cmath>

namespace pimstore {

namespace {

// The range of OLE dates the platform converts: 0100-01-01 .. 9999-12-31.
constexpr DATE kFirstDate = -657434.0;
constexpr DATE kEndDate = 2958466.0;

}  // namespace

DATE ValidDateOr(DATE date, DATE fallback)
{
    return std::isfinite(date) && date >= kFirstDate && date < kEndDate ? date : fallback;
}

// An OLE date's day is its whole part, also before 1899-12-30, where the fraction counts
// the time forward from midnight with a negative sign.
DATE WholeDay(DATE date)
{
    return std::trunc(ValidDateOr(date, kMissingDate));
}

DATE Today()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    now.wHour = now.wMinute = now.wSecond = now.wMilliseconds = 0;
    DATE date = kMissingDate;
    SystemTimeToVariantTime(&now, &date);
    return date;
}

int CompareIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        WCHAR x = towlower(a[i]);
        WCHAR y = towlower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool HasCategory(std::u16string_view categories, std::u16string_view name)
{
    constexpr std::u16string_view kSeparator = u", ";
    size_t start = 0;
    while (start <= categories.size()) {
        size_t end = categories.find(kSeparator, start);
        std::u16string_view piece = categories.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
        if (!piece.empty() && platform::EqualsIgnoreCase(piece, name))
            return true;
        if (end == std::u16string_view::npos)
            break;
        start = end + kSeparator.size();
    }
    return false;
}

}  // namespace pimstore
