/*
 * Parses iCalendar text in two passes. Unfold joins folded physical lines into content lines,
 * remembering where each physical line starts so that every report can name a line of the file,
 * then checks the bytes and records each line's upper-case name. Take walks the content lines in
 * order, keeping the stack of open components in open_. A VTODO directly inside a VCALENDAR starts
 * a fresh task_, which Property fills and End appends to contents->tasks. Unread components and
 * properties are counted in contents->skipped, and bad numbers become notes rather than errors;
 * any Fail empties the tasks, so a failed read yields none.
 */
#include "tools/handheld/IcsReader.h"

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

namespace taskfile {

namespace {

// Only the byte value changes. The cast to unsigned char keeps bytes above 0x7F from reaching
// toupper as negative numbers.
std::string Upper(std::string text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

std::string Trim(const std::string& text)
{
    // Only spaces and tabs are cut, so "  a b\t" gives "a b" and an all-blank text gives an empty
    // string.
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The value of a content line: what follows the first colon outside quoted parameter values.
std::string RawValue(const std::string& line)
{
    // A double quote toggles the quoted state, so for DESCRIPTION;X-P="a:b":text the value is
    // "text". A line whose only colons sit inside quotes yields an empty value.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return line.substr(i + 1);
    }
    return std::string();
}

// Reads a whole number; false for anything else.
bool ParseInteger(const std::string& text, long* value)
{
    // At most nine characters, sign included, so every accepted number lies within ±999999999 and
    // strtol cannot overflow a 32-bit long.
    std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed.size() > 9)
        return false;
    // The sign is skipped before the digit check, so "+5" gives 5 while "+", "-" and "5a" are
    // refused. Surrounding blanks were already cut by Trim.
    size_t at = trimmed[0] == '-' || trimmed[0] == '+' ? 1 : 0;
    if (at == trimmed.size() || !std::all_of(trimmed.begin() + static_cast<long>(at), trimmed.end(), ::isdigit))
        return false;
    *value = std::strtol(trimmed.c_str(), nullptr, 10);
    return true;
}


// TEXT unescaped: \\, \; \, and \n or \N; a backslash before anything else is dropped and
// the character kept. Escapes work on whole characters, so the result stays UTF-8.
std::string Unescape(const std::string& raw)
{
    // For example a\,b\nc becomes "a,b", a line break, then "c". A backslash that is the last
    // character fails the i + 1 test and is kept as written.
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            char next = raw[++i];
            text += next == 'n' || next == 'N' ? '\n' : next;
        } else {
            text += raw[i];
        }
    }
    return text;
}

// Properties that describe the file or the entry's history, not the task: read and let go.
const std::set<std::string> kIgnored = {"DTSTAMP", "CREATED", "LAST-MODIFIED", "SEQUENCE", "UID", "EXDATE",
                                        "RECURRENCE-ID"};

}  // namespace

bool IcsReader::Read(const std::string& text, Contents* contents)
{
    // Each call builds a fresh reader, so open_, task_ and recurring_ never carry over between
    // texts. Unfold must succeed before any line is taken, and lines are taken strictly in file
    // order because Begin and End depend on the stack.
    IcsReader reader(contents);
    std::vector<ContentLine> lines;
    if (!reader.Unfold(text, &lines))
        return false;
    for (const ContentLine& line : lines) {
        if (!reader.Take(line))
            return false;
    }
    // A component still open at the end fails the read. The report names the line of the innermost
    // unclosed BEGIN.
    if (!reader.open_.empty())
        return reader.Fail(reader.open_.back().line, "BEGIN:" + reader.open_.back().name + " is never closed");
    return true;
}

bool IcsReader::Fail(int line, const std::string& what)
{
    // Gathered tasks are dropped so that the caller never sees a partial result. Notes and skipped
    // counts are left as they are.
    contents_->tasks.clear();
    contents_->error = LineNote(line, what);
    return false;
}

// Splits the text into content lines: a line that starts with a space or a tab continues
// the one before it. Blank lines are let go.
bool IcsReader::Unfold(const std::string& text, std::vector<ContentLine>* lines)
{
    // Counts every physical line, blank ones included, so the numbers match the file's own line
    // numbers.
    int number = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        // Moves past the '\n'. When the text has no final newline, end equals the size and the
        // loop ends.
        at = end + 1;
        ++number;
        // Dropping the CR lets CRLF and LF files read alike; a line holding only "\r" becomes
        // empty and is skipped.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        // The leading space or tab is dropped and the rest appended; pieces records the offset in
        // text where this physical line begins. Blank lines were skipped above, so a continuation
        // after a blank line still joins the content line before it. A continuation with no line
        // before it starts a content line of its own.
        if ((line[0] == ' ' || line[0] == '\t') && !lines->empty()) {
            ContentLine& last = lines->back();
            last.pieces.push_back({last.text.size(), number});
            last.text += line.substr(1);
            continue;
        }
        ContentLine content;
        content.line = number;
        content.text = std::move(line);
        content.pieces.push_back({0, number});
        lines->push_back(std::move(content));
    }
    // Text is checked once unfolded: some programs fold in the middle of a character.
    for (ContentLine& content : *lines) {
        size_t bad = content.text.find('\0');
        if (bad != std::string::npos) {
            int where = content.line;
            for (const auto& piece : content.pieces)
                where = piece.first <= bad ? piece.second : where;
            return Fail(where, "a zero byte, which no text can hold");
        }
        if (!IsUtf8(content.text, &bad)) {
            int where = content.line;
            for (const auto& piece : content.pieces)
                where = piece.first <= bad ? piece.second : where;
            return Fail(where, "bytes that are not UTF-8 (save the file as UTF-8)");
        }
        // The name runs up to the first ';' or ':', so dtstart;TZID=x:... gets the name DTSTART.
        // With neither character the whole text is taken, and Take then rejects the line.
        content.name = Upper(Trim(content.text.substr(0, content.text.find_first_of(";:"))));
    }
    return true;
}

bool IcsReader::Take(const ContentLine& line)
{
    if (line.text.find(':') == std::string::npos)
        return Fail(line.line, "not a content line (NAME:VALUE)");
    if (line.name == "BEGIN")
        return Begin(line, Upper(Trim(RawValue(line.text))));
    if (line.name == "END")
        return End(line, Upper(Trim(RawValue(line.text))));
    // Any property before the first BEGIN:VCALENDAR or after its END fails, while another
    // BEGIN:VCALENDAR there is allowed.
    if (open_.empty())
        return Fail(line.line, line.name + " outside a VCALENDAR");
    // Only properties at depth 2 under a VTODO are read. Those directly in the VCALENDAR, in a
    // VALARM, or in any other component pass by without a count.
    if (open_.size() == 2 && open_.back().name == "VTODO")
        return Property(line);
    return true;
}

bool IcsReader::Begin(const ContentLine& line, const std::string& component)
{
    if (component.empty())
        return Fail(line.line, "BEGIN names no component");
    if (open_.empty() && component != "VCALENDAR")
        return Fail(line.line, "BEGIN:" + component + " outside a VCALENDAR");
    // A VCALENDAR may not open directly inside the single open VCALENDAR.
    if (open_.size() == 1 && component == "VCALENDAR")
        return Fail(line.line, "BEGIN:VCALENDAR inside a VCALENDAR");
    // A task starts only for a VTODO directly under the VCALENDAR. Resetting recurring_ keeps one
    // task's RRULE from marking the next.
    if (open_.size() == 1 && component == "VTODO") {
        task_ = Task();
        task_.line = line.line;
        recurring_ = false;
    } else if (open_.size() == 1 && (component == "VEVENT" || component == "VJOURNAL" || component == "VFREEBUSY")) {
        // Only these three top-level kinds are counted, once per component. Any other top-level
        // component, such as VTIMEZONE, is entered and passed over without a count.
        Skip(component + " components");
    } else if (open_.size() == 2 && open_.back().name == "VTODO") {
        Skip(component == "VALARM" ? "alarms" : component + " components inside tasks");
    }
    // Every accepted BEGIN is pushed, counted or not, so that End can match it.
    open_.push_back({component, line.line});
    return true;
}

bool IcsReader::End(const ContentLine& line, const std::string& component)
{
    if (open_.empty())
        return Fail(line.line, "END:" + component + " without its BEGIN");
    // Both names are upper case here, so END must close the innermost open component; the message
    // names the line of that BEGIN.
    if (open_.back().name != component)
        return Fail(line.line, "END:" + component + " where BEGIN:" + open_.back().name + " of line " +
                                   std::to_string(open_.back().line) + " is open");
    open_.pop_back();
    // After the pop, a depth of 1 with VTODO means a task directly under the VCALENDAR has just
    // closed.
    if (open_.size() == 1 && component == "VTODO") {
        // A completion day is kept only on a task marked complete.
        if (!task_.complete)
            task_.completed = Day();
        // The task is still taken; each recurring task adds one to this count.
        if (recurring_)
            Skip("recurring tasks (kept as their first occurrence)");
        contents_->tasks.push_back(std::move(task_));
    }
    return true;
}

// One property of a task. Numbers are read here, so that one out of range can be told from
// one that is not a number; text is unescaped here, a character at a time.
bool IcsReader::Property(const ContentLine& line)
{
    // Malformed dates in DTSTART, DUE or COMPLETED fail the whole read, while bad PRIORITY or
    // PERCENT-COMPLETE values only add notes. A repeated property overwrites the earlier one,
    // except CATEGORIES, which accumulates.
    const std::string& name = line.name;
    if (name == "DTSTART")
        return Date(line, &task_.start);
    if (name == "DUE")
        return Date(line, &task_.due);
    if (name == "COMPLETED") {
        task_.complete = true;
        return Date(line, &task_.completed);
    }
    if (name == "PRIORITY") {
        Priority(line);
        return true;
    }
    if (name == "PERCENT-COMPLETE") {
        PercentComplete(line);
        return true;
    }
    if (name == "CATEGORIES") {
        Categories(line);
        return true;
    }
    // Recurrence only sets recurring_; End reports it once the task closes.
    if (name == "RRULE" || name == "RDATE") {
        recurring_ = true;
        return true;
    }
    if (name == "ATTACH" || name == "RELATED-TO") {
        Skip(name == "ATTACH" ? "attachments" : "related-to links");
        return true;
    }
    bool text = name == "SUMMARY" || name == "DESCRIPTION" || name == "CLASS" || name == "STATUS" || name == "UID";
    if (!text) {
        // Other properties are counted by name, such as "LOCATION properties". Those in kIgnored
        // and X- extensions pass silently.
        if (!kIgnored.count(name) && name.rfind("X-", 0) != 0)
            Skip(name + " properties");
        return true;
    }
    if (name == "SUMMARY" || name == "DESCRIPTION" || name == "UID") {
        std::string& target = name == "SUMMARY" ? task_.subject : name == "DESCRIPTION" ? task_.notes : task_.uid;
        target = Unescape(RawValue(line.text));
        if (name == "DESCRIPTION")
            target = DeviceLineBreaks(target);
    } else if (name == "CLASS") {
        std::string value = Upper(Trim(RawValue(line.text)));
        // CLASS PUBLIC or any other value clears the private mark set by an earlier CLASS.
        task_.isPrivate = value == "PRIVATE" || value == "CONFIDENTIAL";
    } else if (Upper(Trim(RawValue(line.text))) == "COMPLETED") {
        task_.complete = true;
    }
    return true;
}

// A DATE or DATE-TIME value; with a time zone or in UTC the day as written is taken.
bool IcsReader::Date(const ContentLine& line, Day* day)
{
    // A value shorter than eight characters is refused even if libical reads it.
    std::string raw = Trim(RawValue(line.text));
    icaltimetype time = icaltime_from_string(raw.c_str());
    // Resets libical's global error state after every parse, so a failure here does not linger
    // into later calls.
    icalerror_clear_errno();
    if (icaltime_is_null_time(time) || raw.size() < 8)
        return Fail(line.line, line.name + " '" + raw + "' is not a date (YYYYMMDD or YYYYMMDDTHHMMSS)");
    // Only year, month and day are taken, so a UTC or zoned time keeps the calendar day as
    // written, whatever the local day would be.
    Day read{time.year, time.month, time.day};
    std::string why;
    if (!IsStorableDay(read, &why))
        return Fail(line.line, line.name + " '" + raw + "' " + why);
    *day = read;
    return true;
}

// 1 to 4 is high, 5 normal, 6 to 9 low, 0 undefined (normal).
void IcsReader::Priority(const ContentLine& line)
{
    // For example 3 gives High, 0 or 5 gives Normal, 7 gives Low, while "high" or 12 gives a note
    // and Normal. The last PRIORITY of a task wins.
    long value = 0;
    std::string raw = Trim(RawValue(line.text));
    if (!ParseInteger(raw, &value) || value < 0 || value > 9) {
        contents_->notes.push_back(LineNote(line.line, "PRIORITY '" + raw + "' is not 0 to 9; read as normal"));
        task_.importance = Importance::Normal;
        return;
    }
    task_.importance = value == 0 || value == 5 ? Importance::Normal : value < 5 ? Importance::High : Importance::Low;
}

void IcsReader::PercentComplete(const ContentLine& line)
{
    long value = 0;
    std::string raw = Trim(RawValue(line.text));
    // A value that is not a number changes nothing.
    if (!ParseInteger(raw, &value)) {
        contents_->notes.push_back(LineNote(line.line, "PERCENT-COMPLETE '" + raw + "' is not a number; let go"));
        return;
    }
    // The note reports a clamp, but only the 100 threshold below acts. Negative values and values
    // 1 to 99 change nothing, and no value clears a completion set elsewhere.
    if (value < 0 || value > 100)
        contents_->notes.push_back(LineNote(line.line, "PERCENT-COMPLETE " + raw + " is not 0 to 100; read as " +
                                                           (value < 0 ? "0" : "100")));
    if (value >= 100)
        task_.complete = true;
}

// Names are separated by commas; an escaped comma belongs to the name. Both several
// CATEGORIES properties and several names in one are read.
void IcsReader::Categories(const ContentLine& line)
{
    // i runs up to the size inclusive so that the last name is flushed. A backslash skips the next
    // character, so an escaped comma does not split. For example A\,B, C,,C gives "A,B" and "C":
    // the empty piece and the second C are dropped.
    std::string raw = RawValue(line.text);
    size_t start = 0;
    for (size_t i = 0; i <= raw.size(); ++i) {
        if (i < raw.size() && raw[i] == '\\') {
            ++i;
            continue;
        }
        if (i < raw.size() && raw[i] != ',')
            continue;
        std::string name = Trim(Unescape(raw.substr(start, i - start)));
        if (!name.empty() && std::find(task_.categories.begin(), task_.categories.end(), name) == task_.categories.end())
            task_.categories.push_back(name);
        start = i + 1;
    }
}

}  // namespace taskfile
