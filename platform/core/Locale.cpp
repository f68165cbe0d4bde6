/*
 * Formats and parses dates and times for one fixed English locale. TokenizePicture splits a
 * picture such as "M/d/yyyy" into runs of one letter and quoted literals. FormatDate and
 * FormatTime pass the tokens to Render with a callback that turns field letters into numbers or
 * names. ParseShortDate turns the tokens into PictureElements, which MatchFrom matches against
 * text by backtracking. The short-date picture is the only changing state: it is set by
 * SetShortDateFormat or read once from HANDHELD_SHORTDATE, and guarded by gLocaleMutex.
 * GetDateFormatW, GetTimeFormatW and GetLocaleInfoW sit on top and share CopyOut's buffer rules.
 */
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
// Created by the first call to ShortDateFormat or by SetShortDateFormat, and read or replaced only
// under gLocaleMutex.
std::u16string* gShortDate = nullptr;

const char16_t* const kMonthNames[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                       u"July",    u"August",   u"September", u"October", u"November", u"December"};
const char16_t* const kDayNames[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                     u"Thursday", u"Friday", u"Saturday"};
constexpr std::u16string_view kAm = u"AM";
constexpr std::u16string_view kPm = u"PM";
constexpr char16_t kLongDate[] = u"dddd, MMMM dd, yyyy";
constexpr char16_t kTimeFormat[] = u"h:mm:ss tt";

// Pads with zeros up to places but never cuts: Number(5, 2) is "05" and Number(2024, 1) is "2024".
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

// Reads the quoted text that starts at pos: two quotes inside it stand for one, and an
// empty pair of quotes for a quote. Returns the position after the closing quote.
size_t Unquote(std::u16string_view picture, size_t pos, std::vector<PictureToken>& tokens)
{
    // Example: 'o''clock' yields o'clock, and '' yields one quote. A quote with no closing partner
    // takes the rest of the picture and returns a position past its end, which ends the caller's
    // loop.
    std::u16string text;
    size_t at = pos + 1;
    while (at < picture.size()) {
        if (picture[at] != u'\'') {
            text += picture[at++];
        } else if (at + 1 < picture.size() && picture[at + 1] == u'\'' && at > pos + 1) {
            text += u'\'';
            at += 2;
        } else {
            break;
        }
    }
    if (at == pos + 1 && at < picture.size())
        text = u"'";
    tokens.push_back(PictureToken{0, 0, std::move(text)});
    return at + 1;
}

}  // namespace

std::vector<PictureToken> TokenizePicture(std::u16string_view picture)
{
    std::vector<PictureToken> tokens;
    for (size_t pos = 0; pos < picture.size();) {
        if (picture[pos] == u'\'') {
            pos = Unquote(picture, pos, tokens);
            continue;
        }
        size_t run = RunLength(picture, pos);
        // Any other character, letter or not, becomes a run token: "M/d" gives M, / and d, each
        // with run 1.
        tokens.push_back(PictureToken{picture[pos], run, {}});
        pos += run;
    }
    return tokens;
}

namespace {

// Writes the tokens: field letters through the given function (which returns false for a
// letter that is not a field), everything else as it stands.
template <class Field>
std::u16string Render(const std::vector<PictureToken>& tokens, Field field)
{
    std::u16string out;
    for (const PictureToken& token : tokens) {
        // A token with letter 0 holds quoted text.
        if (!token.letter)
            out += token.text;
        else if (!field(token.letter, token.run, out))
            out.append(token.run, token.letter);
    }
    return out;
}

std::u16string FormatDate(std::u16string_view picture, const SYSTEMTIME& date)
{
    return Render(TokenizePicture(picture), [&](char16_t letter, size_t run, std::u16string& out) {
        // For d and M, runs of 1 or 2 print the number with at least that many digits, 3 gives the
        // abbreviated name and 4 or more the full one. For y, one letter keeps the last digit, two
        // keep the last two, and three or more print the whole year with at least four digits.
        if (letter == u'd')
            out += run <= 2 ? Number(date.wDay, static_cast<int>(run)) : DayName(date.wDayOfWeek, run == 3);
        else if (letter == u'M')
            out += run <= 2 ? Number(date.wMonth, static_cast<int>(run)) : MonthName(date.wMonth, run == 3);
        else if (letter == u'y')
            out += run == 1 ? Number(date.wYear % 10, 1) : run == 2 ? Number(date.wYear % 100, 2) : Number(date.wYear, 4);
        else
            return false;
        return true;
    });
}

bool IsTimeLetter(char16_t letter)
{
    return letter == u'h' || letter == u'H' || letter == u'm' || letter == u's' || letter == u't';
}

// Leaves out the fields the flags name, each with the separator text before it.
void ApplyTimeFlags(std::vector<PictureToken>& tokens, DWORD flags)
{
    auto dropped = [flags](char16_t letter) {
        return ((flags & TIME_NOMINUTESORSECONDS) && (letter == u'm' || letter == u's')) ||
               ((flags & TIME_NOSECONDS) && letter == u's') || ((flags & TIME_NOTIMEMARKER) && letter == u't');
    };
    std::vector<PictureToken> kept;
    for (PictureToken& token : tokens) {
        if (token.letter == u'h' && (flags & TIME_FORCE24HOURFORMAT))
            token.letter = u'H';
        if (!dropped(token.letter)) {
            kept.push_back(std::move(token));
            continue;
        }
        // Dropping a field also pops the separators before it, back to the previous time field.
        // Example: "h:mm:ss tt" with TIME_NOSECONDS drops ss and the ':' before it but keeps the
        // space and tt, so it prints as "h:mm tt".
        while (!kept.empty() && !IsTimeLetter(kept.back().letter))
            kept.pop_back();
    }
    tokens = std::move(kept);
}

std::u16string FormatTime(std::u16string_view picture, const SYSTEMTIME& time, DWORD flags)
{
    std::vector<PictureToken> tokens = TokenizePicture(picture);
    ApplyTimeFlags(tokens, flags);
    return Render(tokens, [&](char16_t letter, size_t run, std::u16string& out) {
        // A run of two or more pads to two digits; t gives "A" or "P" for one letter and "AM" or
        // "PM" for more.
        int places = run >= 2 ? 2 : 1;
        // Hours 0 and 12 both show as 12 on the 12-hour clock, and 13 shows as 1.
        if (letter == u'h')
            out += Number(time.wHour % 12 ? time.wHour % 12 : 12, places);
        else if (letter == u'H')
            out += Number(time.wHour, places);
        else if (letter == u'm')
            out += Number(time.wMinute, places);
        else if (letter == u's')
            out += Number(time.wSecond, places);
        else if (letter == u't')
            out += (time.wHour < 12 ? kAm : kPm).substr(0, run >= 2 ? 2 : 1);
        else
            return false;
        return true;
    });
}

// Copies text and its terminator into the caller's buffer, by the rules of the
// formatting calls (size 0 asks for the size).
int CopyOut(const std::u16string& text, LPWSTR buffer, int size)
{
    // Counts include the terminator, both the size returned for size 0 and the count returned
    // after a copy: "5/3/2024" needs 9.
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

// The pieces of a picture, for parsing.
struct PictureElement {
    enum class Kind { Day, DayName, Month, MonthName, Year, Literal } kind;
    size_t run = 0;            // letters in the run (d, dd, ddd, ...)
    std::u16string text;  // Literal
};

// The picture's tokens as the parse matches them: fields, and the text between them.
std::vector<PictureElement> SplitPicture(std::u16string_view picture)
{
    std::vector<PictureElement> elements;
    using Kind = PictureElement::Kind;
    for (PictureToken& token : TokenizePicture(picture)) {
        size_t run = token.run;
        // Day and month runs longer than 2 become names, and letters that are not fields become
        // literals of their whole run.
        if (token.letter == u'd')
            elements.push_back({run <= 2 ? Kind::Day : Kind::DayName, run, {}});
        else if (token.letter == u'M')
            elements.push_back({run <= 2 ? Kind::Month : Kind::MonthName, run, {}});
        else if (token.letter == u'y')
            elements.push_back({Kind::Year, run, {}});
        else if (token.letter)
            elements.push_back({Kind::Literal, 0, std::u16string(run, token.letter)});
        else
            elements.push_back({Kind::Literal, 0, std::move(token.text)});
    }
    return elements;
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// The year written with its last digits (one or two): the one nearest the device's year,
// from half the span (10 or 100 years) before it to one year less after.
int WindowedYear(int lastDigits, size_t digits)
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    int current = now.wYear;
    // The year is the device's year rounded down to the span, plus the digits. It moves one span
    // back when it reaches half a span ahead, and one span forward when it falls more than half a
    // span behind. For two digits the result therefore lies from 50 years before the device's year
    // to 49 after.
    int span = digits == 1 ? 10 : 100;
    int year = current - current % span + lastDigits;
    if (year >= current + span / 2)
        year -= span;
    else if (year < current - span / 2)
        year += span;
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
    // Once all elements are matched, this succeeds only when the text is used up as well and the
    // fields make a valid date.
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
        // Literals must match exactly, case included.
        return text.substr(pos, element.text.size()) == element.text && next(pos + element.text.size(), date);
    case Kind::DayName:
    case Kind::MonthName:
        // Names match ignoring case, and each matching name is tried in turn; a day name only
        // consumes text and sets no field.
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
    // Example: under "dd/MM/yyyy" the text "5/3/2024" fails the strict pass, where dd needs two
    // digits, and the second pass reads day 5. Without strictness, a field reads up to its limit
    // of digits, longest first, and backs off one digit at a time when the rest fails.
    size_t most = element.kind == Kind::Year && element.run > 2 ? 4 : 2;
    size_t least = strict && element.run > 1 ? most : 1;
    size_t digits = 0;
    while (digits < most && pos + digits < text.size() && text[pos + digits] >= u'0' && text[pos + digits] <= u'9')
        ++digits;
    // The countdown stops before zero digits, so a field with no digits at its position fails.
    for (size_t take = digits; take >= least && take >= 1; --take) {
        int value = 0;
        for (size_t i = 0; i < take; ++i)
            value = value * 10 + (text[pos + i] - u'0');
        // Only y and yy are windowed; yyy and longer take the digits as the year itself.
        ParsedDate with = date;
        if (element.kind == Kind::Day)
            with.day = value;
        else if (element.kind == Kind::Month)
            with.month = value;
        else
            with.year = element.run <= 2 ? WindowedYear(value, take) : value;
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
    // Returns a copy so the caller keeps it after the lock is released.
    return *gShortDate;
}

std::u16string LongDateFormat()
{
    return kLongDate;
}

std::u16string TimeFormat()
{
    return kTimeFormat;
}

std::u16string MonthName(int month, bool abbreviated)
{
    if (month < 1 || month > 12)
        return {};
    std::u16string name = kMonthNames[month - 1];
    return abbreviated ? name.substr(0, 3) : name;
}

std::u16string DayName(int dayOfWeek, bool abbreviated)
{
    if (dayOfWeek < 0 || dayOfWeek > 6)
        return {};
    std::u16string name = kDayNames[dayOfWeek];
    return abbreviated ? name.substr(0, 3) : name;
}

int FirstDayOfWeek()
{
    return 0;
}

bool ParseShortDate(std::u16string_view text, SYSTEMTIME* date)
{
    std::u16string picture = ShortDateFormat();
    std::vector<PictureElement> elements = SplitPicture(picture);
    ParsedDate parsed;
    // The strict pass goes first so that a picture with no separators, such as "yyyyMMdd", reads
    // back what it formats; the lenient pass then accepts shorter numbers.
    if (!MatchFrom(elements, 0, text, 0, true, ParsedDate{}, &parsed) &&
        !MatchFrom(elements, 0, text, 0, false, ParsedDate{}, &parsed))
        return false;
    SYSTEMTIME result{};
    // The round trip through the day number fills wDayOfWeek.
    DateFromDayNumber(DayNumber(parsed.year, parsed.month, parsed.day), &result);
    *date = result;
    return true;
}

}  // namespace platform

namespace {

// The locale's items by number; false for an item it does not have.
bool LocaleItem(LCTYPE type, std::u16string& text)
{
    using namespace platform;
    // LOCALE_SDAYNAME1 is Monday, so adding 1 modulo 7 maps items 1 to 7 onto DayName's 1 (Monday)
    // through 0 (Sunday). Likewise Sunday, day 0 here, is reported as first day 6, counted from
    // Monday.
    if (type >= LOCALE_SDAYNAME1 && type <= LOCALE_SDAYNAME7)
        text = DayName(static_cast<int>(type - LOCALE_SDAYNAME1 + 1) % 7, false);
    else if (type >= LOCALE_SABBREVDAYNAME1 && type <= LOCALE_SABBREVDAYNAME7)
        text = DayName(static_cast<int>(type - LOCALE_SABBREVDAYNAME1 + 1) % 7, true);
    else if (type >= LOCALE_SMONTHNAME1 && type <= LOCALE_SMONTHNAME12)
        text = MonthName(static_cast<int>(type - LOCALE_SMONTHNAME1 + 1), false);
    else if (type >= LOCALE_SABBREVMONTHNAME1 && type <= LOCALE_SABBREVMONTHNAME12)
        text = MonthName(static_cast<int>(type - LOCALE_SABBREVMONTHNAME1 + 1), true);
    else if (type == LOCALE_SSHORTDATE)
        text = ShortDateFormat();
    else if (type == LOCALE_SLONGDATE)
        text = LongDateFormat();
    else if (type == LOCALE_STIMEFORMAT)
        text = TimeFormat();
    else if (type == LOCALE_SDATE)
        text = u"/";
    else if (type == LOCALE_STIME)
        text = u":";
    else if (type == LOCALE_S1159)
        text = kAm;
    else if (type == LOCALE_S2359)
        text = kPm;
    else if (type == LOCALE_IFIRSTDAYOFWEEK)  // counted from Monday (0)
        text = std::u16string(1, static_cast<char16_t>(u'0' + (FirstDayOfWeek() + 6) % 7));
    else
        return false;
    return true;
}

}  // namespace

int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR buffer, int size)
{
    SYSTEMTIME when;
    if (date) {
        // The caller's wDayOfWeek is not used as given: the date goes through its day number
        // again, which recomputes it.
        if (!platform::IsValidDate(date->wYear, date->wMonth, date->wDay)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        when = *date;
        platform::DateFromDayNumber(platform::DayNumber(when.wYear, when.wMonth, when.wDay), &when);
    } else {
        GetLocalTime(&when);
    }
    // The locale argument is not used. Without a picture, DATE_LONGDATE picks the long format and
    // anything else the short one.
    std::u16string format = picture ? std::u16string(picture)
                                    : (flags & DATE_LONGDATE) ? platform::LongDateFormat() : platform::ShortDateFormat();
    return platform::CopyOut(platform::FormatDate(format, when), buffer, size);
}

int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture, LPWSTR buffer, int size)
{
    SYSTEMTIME when;
    if (time) {
        // Only hour, minute and second are checked; the time pictures never read the date fields.
        if (time->wHour > 23 || time->wMinute > 59 || time->wSecond > 59) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        when = *time;
    } else {
        GetLocalTime(&when);
    }
    std::u16string format = picture ? std::u16string(picture) : platform::TimeFormat();
    return platform::CopyOut(platform::FormatTime(format, when, flags), buffer, size);
}

int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR buffer, int size)
{
    std::u16string text;
    // An item number LocaleItem does not know fails with ERROR_INVALID_FLAGS and returns 0.
    if (!LocaleItem(type, text)) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    return platform::CopyOut(text, buffer, size);
}
