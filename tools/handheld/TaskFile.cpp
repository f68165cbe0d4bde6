/*
 * Recognises a task file's format and hands the text to the iCalendar or JSON reader. It also
 * holds the helpers that the readers and the importer share: the check that a date is a calendar
 * day within the store's years, the "line N: " prefix of reports, device line breaks and UTF-8
 * validation. Read clears the contents first, so a failed read never leaves tasks from an earlier
 * one.
 */
#include "tools/handheld/TaskFile.h"

#include "tools/handheld/IcsReader.h"
#include "tools/handheld/JsonReader.h"

#include <cctype>

namespace taskfile {

namespace {

// Only the text's characters are raised to capitals, so the prefix must be written in capitals.
// Running past the end of the text counts as a mismatch.
bool StartsWithIgnoringCase(const std::string& text, size_t at, const char* prefix)
{
    for (size_t i = 0; prefix[i]; ++i) {
        if (at + i >= text.size() || std::toupper(static_cast<unsigned char>(text[at + i])) != prefix[i])
            return false;
    }
    return true;
}

}  // namespace

// The format is told by the first thing in the file: a JSON array, or the BEGIN:VCALENDAR
// that opens every iCalendar file.
bool Read(const std::string& text, Contents* contents)
{
    *contents = Contents();
    size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::string body = text.substr(at);
    size_t first = body.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && body[first] == '[')
        return JsonReader::Read(body, contents);
    if (first != std::string::npos && StartsWithIgnoringCase(body, first, "BEGIN:VCALENDAR"))
        return IcsReader::Read(body, contents);
    int line = 1;
    for (size_t i = 0; first != std::string::npos && i < first; ++i)
        line += body[i] == '\n';
    contents->error = LineNote(line, first == std::string::npos ? "the file is empty"
                                                                : "neither iCalendar (BEGIN:VCALENDAR) nor a JSON array");
    return false;
}

bool IsStorableDay(const Day& day, std::string* why)
{
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The table allows 29 days in February, and the leap-year test then takes that day away again.
    // 2023-02-29 and 1900-02-29 fail, because 1900 divides by 100 but not by 400. 2000-02-29
    // passes.
    if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > kDays[day.month - 1] ||
        (day.month == 2 && day.day == 29 && !(day.year % 4 == 0 && (day.year % 100 != 0 || day.year % 400 == 0)))) {
        *why = "is not a day of the calendar";
        return false;
    }
    if (day.year < kFirstYear || day.year > kLastYear) {
        *why = "is outside the years the store keeps (1601 to 4500)";
        return false;
    }
    return true;
}

std::string LineNote(int line, const std::string& text)
{
    return "line " + std::to_string(line) + ": " + text;
}

// The device's notes break lines with CRLF, as its edit controls do and its text view
// expects.
std::string DeviceLineBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone LF and a lone CR each become CRLF, and a CRLF is consumed as one break. An LF
        // followed by a CR therefore counts as two breaks.
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool IsUtf8(const std::string& text, size_t* bad)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t size = text.size();
    for (size_t i = 0; i < size;) {
        unsigned char lead = bytes[i];
        // The lead byte gives the sequence length. A continuation byte (10xxxxxx) or a byte from
        // F8 to FF in the lead position gives 0 and is rejected. A sequence cut off by the end of
        // the text is rejected too.
        size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        bool good = length != 0 && i + length <= size;
        for (size_t k = 1; good && k < length; ++k)
            good = (bytes[i + k] & 0xC0) == 0x80;
        if (good && length > 1) {
            // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
            unsigned value = lead & (0x7F >> length);
            for (size_t k = 1; k < length; ++k)
                value = (value << 6) | (bytes[i + k] & 0x3F);
            static const unsigned kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
            good = value >= kLeast[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        }
        if (!good) {
            if (bad)
                *bad = i;
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace taskfile
