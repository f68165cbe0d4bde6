#include "core/Locale.h"

#include "core/LastError.h"
#include "core/WideText.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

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

bool ReadDigits(std::u16string_view text, size_t& pos, size_t maxDigits, int& value)
{
    size_t start = pos;
    value = 0;
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= u'0' && text[pos] <= u'9')
        value = value * 10 + (text[pos++] - u'0');
    return pos > start;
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
    int year = -1, month = -1, day = -1;
    size_t pos = 0;
    for (size_t p = 0; p < picture.size();) {
        char16_t ch = picture[p];
        size_t run = RunLength(picture, p);
        if (ch == u'd' || ch == u'M' || ch == u'y') {
            int value = 0;
            size_t start = pos;
            size_t maxDigits = ch == u'y' ? (run <= 2 ? 2 : 4) : 2;
            if (run > 2 && ch != u'y')
                return false;  // month and day names are not parsed
            if (!ReadDigits(text, pos, maxDigits, value))
                return false;
            if (ch == u'y' && run <= 2 && pos - start <= 2)
                value += value < 30 ? 2000 : 1900;
            (ch == u'd' ? day : ch == u'M' ? month : year) = value;
            p += run;
            continue;
        }
        if (ch == u'\'') {
            size_t end = picture.find(u'\'', p + 1);
            std::u16string_view literal = std::u16string_view(picture).substr(p + 1, end == std::u16string::npos ? std::u16string::npos : end - p - 1);
            if (text.substr(pos, literal.size()) != literal)
                return false;
            pos += literal.size();
            p = end == std::u16string::npos ? picture.size() : end + 1;
            continue;
        }
        if (pos >= text.size() || text[pos] != ch)
            return false;
        ++pos;
        ++p;
    }
    if (pos != text.size() || !IsValidDate(year, month, day))
        return false;
    SYSTEMTIME parsed{};
    DateFromDayNumber(DayNumber(year, month, day), &parsed);
    *date = parsed;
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
