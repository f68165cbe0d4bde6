#include "core/Locale.h"

#include "core/LastError.h"
#include "core/WideText.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {

namespace {

std::mutex gLocaleMutex;
std::u16string* gShortDate = nullptr;

const char16_t* const kMonthNames[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                       u"July",    u"August",   u"September", u"October", u"November", u"December"};
const char16_t* const kDayNames[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                     u"Thursday", u"Friday", u"Saturday"};

std::u16string Number(int value, int places)
{
    std::u16string text;
    do {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value);
    while (static_cast<int>(text.size()) < places)
        text.insert(text.begin(), u'0');
    return text;
}

// Length of the run of one picture letter starting at pos.
size_t RunLength(std::u16string_view picture, size_t pos)
{
    size_t end = pos;
    while (end < picture.size() && picture[end] == picture[pos])
        ++end;
    return end - pos;
}

std::u16string FormatDate(std::u16string_view picture, const SYSTEMTIME& date)
{
    std::u16string out;
    for (size_t pos = 0; pos < picture.size();) {
        char16_t ch = picture[pos];
        if (ch == u'\'') {
            size_t end = picture.find(u'\'', pos + 1);
            if (end == std::u16string_view::npos)
                end = picture.size();
            if (end == pos + 1 && end < picture.size())
                out += u'\'';
            else
                out += picture.substr(pos + 1, end - pos - 1);
            pos = end + 1;
            continue;
        }
        size_t run = RunLength(picture, pos);
        if (ch == u'd') {
            if (run <= 2)
                out += Number(date.wDay, static_cast<int>(run));
            else
                out += run == 3 ? std::u16string(kDayNames[date.wDayOfWeek % 7], 3) : kDayNames[date.wDayOfWeek % 7];
        } else if (ch == u'M') {
            if (run <= 2)
                out += Number(date.wMonth, static_cast<int>(run));
            else
                out += run == 3 ? std::u16string(kMonthNames[(date.wMonth + 11) % 12], 3)
                                : kMonthNames[(date.wMonth + 11) % 12];
        } else if (ch == u'y') {
            out += run <= 2 ? Number(date.wYear % 100, run == 1 ? 1 : 2) : Number(date.wYear, 4);
        } else {
            out.append(run, ch);
        }
        pos += run;
    }
    return out;
}

// The pieces of a picture, for parsing.
struct PictureElement {
    enum class Kind { Day, DayName, Month, MonthName, Year, Literal } kind;
    size_t run = 0;            // letters in the run (d, dd, ddd, ...)
    std::u16string_view text;  // Literal
};

std::vector<PictureElement> SplitPicture(std::u16string_view picture)
{
    std::vector<PictureElement> elements;
    for (size_t pos = 0; pos < picture.size();) {
        char16_t ch = picture[pos];
        if (ch == u'\'') {
            size_t end = picture.find(u'\'', pos + 1);
            if (end == std::u16string_view::npos)
                end = picture.size();
            // '' stands for one quote, as the formatting writes it.
            std::u16string_view text = end == pos + 1 && end < picture.size() ? picture.substr(pos, 1)
                                                                              : picture.substr(pos + 1, end - pos - 1);
            elements.push_back({PictureElement::Kind::Literal, 0, text});
            pos = end + 1;
            continue;
        }
        size_t run = RunLength(picture, pos);
        using Kind = PictureElement::Kind;
        if (ch == u'd')
            elements.push_back({run <= 2 ? Kind::Day : Kind::DayName, run, {}});
        else if (ch == u'M')
            elements.push_back({run <= 2 ? Kind::Month : Kind::MonthName, run, {}});
        else if (ch == u'y')
            elements.push_back({Kind::Year, run, {}});
        else
            elements.push_back({Kind::Literal, 0, picture.substr(pos, run)});
        pos += run;
    }
    return elements;
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// The year of a two-digit year: the one nearest the device's year, from 50 years before it
// to 49 after.
int WindowedYear(int twoDigits)
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    int current = now.wYear;
    int year = current - current % 100 + twoDigits;
    if (year > current + 49)
        year -= 100;
    else if (year < current - 50)
        year += 100;
    return year;
}

struct ParsedDate {
    int year = -1;
    int month = -1;
    int day = -1;
};

// Matches the elements from index on against the text from pos on, to a valid date. Numbers
// of one or two digits try the longer reading first and the shorter when the rest does not
// make a date. Strictly, dd, MM and yy take two digits and yyyy four, as they are written;
// so a picture without separators between numbers parses what it formats.
bool MatchFrom(const std::vector<PictureElement>& elements, size_t index, std::u16string_view text, size_t pos,
               bool strict, ParsedDate date, ParsedDate* result)
{
    if (index == elements.size()) {
        *result = date;
        return pos == text.size() && IsValidDate(date.year, date.month, date.day);
    }
    const PictureElement& element = elements[index];
    using Kind = PictureElement::Kind;
    auto next = [&](size_t to, ParsedDate with) {
        return MatchFrom(elements, index + 1, text, to, strict, with, result);
    };
    switch (element.kind) {
    case Kind::Literal:
        return text.substr(pos, element.text.size()) == element.text && next(pos + element.text.size(), date);
    case Kind::DayName:
    case Kind::MonthName:
        for (int i = 0; i < (element.kind == Kind::DayName ? 7 : 12); ++i) {
            std::u16string_view name = element.kind == Kind::DayName ? kDayNames[i] : kMonthNames[i];
            if (element.run == 3)
                name = name.substr(0, 3);
            if (!StartsWithIgnoringCase(text.substr(pos), name))
                continue;
            ParsedDate with = date;
            if (element.kind == Kind::MonthName)
                with.month = i + 1;
            if (next(pos + name.size(), with))
                return true;
        }
        return false;
    default:
        break;
    }
    size_t most = element.kind == Kind::Year && element.run > 2 ? 4 : 2;
    size_t least = strict && element.run > 1 ? most : 1;
    size_t digits = 0;
    while (digits < most && pos + digits < text.size() && text[pos + digits] >= u'0' && text[pos + digits] <= u'9')
        ++digits;
    for (size_t take = digits; take >= least && take >= 1; --take) {
        int value = 0;
        for (size_t i = 0; i < take; ++i)
            value = value * 10 + (text[pos + i] - u'0');
        ParsedDate with = date;
        if (element.kind == Kind::Day)
            with.day = value;
        else if (element.kind == Kind::Month)
            with.month = value;
        else
            with.year = element.run <= 2 ? WindowedYear(value) : value;
        if (next(pos + take, with))
            return true;
    }
    return false;
}

}  // namespace

void SetShortDateFormat(std::u16string_view picture)
{
    std::lock_guard lock(gLocaleMutex);
    delete gShortDate;
    gShortDate = new std::u16string(picture);
}

std::u16string ShortDateFormat()
{
    std::lock_guard lock(gLocaleMutex);
    if (!gShortDate) {
        const char* fromEnvironment = std::getenv("HANDHELD_SHORTDATE");
        gShortDate = new std::u16string(fromEnvironment && *fromEnvironment ? Utf8ToUtf16(fromEnvironment) : u"M/d/yyyy");
    }
    return *gShortDate;
}

bool ParseShortDate(std::u16string_view text, SYSTEMTIME* date)
{
    std::u16string picture = ShortDateFormat();
    std::vector<PictureElement> elements = SplitPicture(picture);
    ParsedDate parsed;
    if (!MatchFrom(elements, 0, text, 0, true, ParsedDate{}, &parsed) &&
        !MatchFrom(elements, 0, text, 0, false, ParsedDate{}, &parsed))
        return false;
    SYSTEMTIME result{};
    DateFromDayNumber(DayNumber(parsed.year, parsed.month, parsed.day), &result);
    *date = result;
    return true;
}

}  // namespace platform

int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR buffer, int size)
{
    SYSTEMTIME when;
    if (date) {
        if (!platform::IsValidDate(date->wYear, date->wMonth, date->wDay)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        when = *date;
        platform::DateFromDayNumber(platform::DayNumber(when.wYear, when.wMonth, when.wDay), &when);
    } else {
        GetLocalTime(&when);
    }
    std::u16string format = picture ? std::u16string(picture)
                                    : (flags & DATE_LONGDATE) ? u"dddd, MMMM dd, yyyy" : platform::ShortDateFormat();
    std::u16string text = platform::FormatDate(format, when);
    int needed = static_cast<int>(text.size()) + 1;
    if (size == 0)
        return needed;
    if (!buffer || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return needed;
}
