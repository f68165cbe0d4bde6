/*
 * Implements the C wide-string functions for the platform's 16-bit WCHAR, comparing code units as
 * unsigned numbers and folding case for ASCII letters only, plus conversion between UTF-8 and
 * UTF-16. Utf8ToUtf16 decodes one sequence at a time with DecodeUtf8 and splits code points above
 * U+FFFF into surrogate pairs; Utf16ToUtf8 joins well-formed pairs back and encodes with
 * AppendUtf8. Malformed input in either direction becomes U+FFFD rather than failing the whole
 * conversion.
 */
#include "core/WideText.h"

size_t wcslen(const WCHAR* text)
{
    size_t length = 0;
    while (text[length])
        ++length;
    return length;
}

int wcscmp(const WCHAR* a, const WCHAR* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    // char16_t promotes to int without going negative, so the sign follows the first differing
    // unit and units above 0x7F sort after ASCII.
    return static_cast<int>(*a) - static_cast<int>(*b);
}

int wcsncmp(const WCHAR* a, const WCHAR* b, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // Stopping on a terminator keeps the loop from reading past the shorter text; when both
        // end together the result is 0.
        if (a[i] != b[i] || !a[i])
            return static_cast<int>(a[i]) - static_cast<int>(b[i]);
    }
    return 0;
}

int _wcsicmp(const WCHAR* a, const WCHAR* b)
{
    while (*a && towlower(*a) == towlower(*b)) {
        ++a;
        ++b;
    }
    return static_cast<int>(towlower(*a)) - static_cast<int>(towlower(*b));
}

WCHAR* wcscpy(WCHAR* target, const WCHAR* source)
{
    WCHAR* out = target;
    while ((*out++ = *source++)) {
    }
    return target;
}

WCHAR* wcsncpy(WCHAR* target, const WCHAR* source, size_t count)
{
    size_t i = 0;
    for (; i < count && source[i]; ++i)
        target[i] = source[i];
    // Pads target with zeros up to count; when source has count or more units, no terminator is
    // written.
    for (; i < count; ++i)
        target[i] = 0;
    return target;
}

WCHAR* wcscat(WCHAR* target, const WCHAR* source)
{
    wcscpy(target + wcslen(target), source);
    return target;
}

const WCHAR* wcschr(const WCHAR* text, WCHAR ch)
{
    // Tests for ch before the terminator, so searching for 0 returns the terminator's address.
    for (;; ++text) {
        if (*text == ch)
            return text;
        if (!*text)
            return nullptr;
    }
}

WCHAR* wcschr(WCHAR* text, WCHAR ch)
{
    return const_cast<WCHAR*>(wcschr(static_cast<const WCHAR*>(text), ch));
}

const WCHAR* wcsstr(const WCHAR* text, const WCHAR* part)
{
    size_t partLength = wcslen(part);
    for (; *text; ++text) {
        if (wcsncmp(text, part, partLength) == 0)
            return text;
    }
    // An empty part matches at the start: wcsncmp with count 0 returns 0 on the first pass, and
    // for empty text the loop never runs and this returns text.
    return partLength == 0 ? text : nullptr;
}

WCHAR towupper(WCHAR ch)
{
    return (ch >= u'a' && ch <= u'z') ? static_cast<WCHAR>(ch - 32) : ch;
}

WCHAR towlower(WCHAR ch)
{
    return (ch >= u'A' && ch <= u'Z') ? static_cast<WCHAR>(ch + 32) : ch;
}

size_t CopyText(WCHAR* target, size_t size, const WCHAR* source)
{
    if (size == 0)
        return 0;
    size_t i = 0;
    for (; i + 1 < size && source && source[i]; ++i)
        target[i] = source[i];
    target[i] = 0;
    return i;
}

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[pos]; advances pos past it.
char32_t DecodeUtf8(std::string_view text, size_t& pos)
{
    unsigned char lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t cp;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        // A lead byte with too few continuation bytes gives U+FFFD and leaves pos on the offending
        // byte, which is then decoded again as a new lead.
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80)
            return kReplacement;
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    // Rejects overlong forms by the smallest code point each length may carry (C0 80 decodes to 0,
    // below 0x80), values above U+10FFFF and surrogate halves.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = DecodeUtf8(text, pos);
        // For U+1F600: 0x1F600 - 0x10000 = 0xF600, high unit 0xD800 + 0x3D = 0xD83D, low unit
        // 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (towlower(a[i]) != towlower(b[i]))
            return false;
    }
    return true;
}

}  // namespace platform
