/*
 * Turns tasks into iCalendar or JSON text in pieces: a caller writes Begin, then Entry for each
 * task, then End, and the pieces joined make a whole file. Only Entry changes state, through
 * first_. On the JSON path, first_ decides whether an entry starts with a comma and how the array
 * is closed. On the iCalendar path, every content line passes through AddLine, which folds long
 * lines, and text values pass through IcsText, which escapes them.
 */
#include "tools/handheld/TaskFileWriter.h"

#include <cstdio>

namespace taskfile {

namespace {

// TEXT as iCalendar escapes it; every line break (CRLF, LF or CR) is written as \n.
std::string IcsText(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        // Backslash, semicolon and comma separate values in iCalendar, so they are escaped. A
        // comma inside a category name therefore stays part of that name in CATEGORIES.
        if (ch == '\\' || ch == ';' || ch == ',') {
            escaped += '\\';
            escaped += ch;
        } else if (ch == '\r' || ch == '\n') {
            escaped += "\\n";
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            escaped += ch;
        }
    }
    return escaped;
}

// A content line folded at 75 octets, never inside a UTF-8 sequence, ended by CRLF.
void AddLine(std::string* out, const std::string& line)
{
    size_t at = 0;
    size_t room = 75;
    // A folded line begins with a space that counts toward the 75 octets, so the first piece takes
    // 75 octets and each later one 74. A 160-octet line is written as pieces of 75, 74 and 11
    // octets.
    while (line.size() - at > room) {
        size_t cut = at + room;
        // Moving the cut back over continuation bytes puts it on the lead byte of a sequence, so
        // that sequence starts the next piece whole.
        while (cut > at && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out->append(line, at, cut - at);
        out->append("\r\n ");
        at = cut;
        room = 74;
    }
    out->append(line, at, std::string::npos);
    out->append("\r\n");
}

std::string IcsDay(const Day& day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", day.year, day.month, day.day);
    return text;
}

}  // namespace

std::string DayText(const Day& day)
{
    if (!day.IsSet())
        return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

std::string JsonString(const std::string& text)
{
    std::string json = "\"";
    for (unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            json += '\\';
            json += static_cast<char>(ch);
        } else if (ch < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", ch);
            json += escape;
        } else {
            json += static_cast<char>(ch);
        }
    }
    return json + "\"";
}

std::string TaskFileWriter::Begin() const
{
    if (format_ == Format::Json)
        return "[";
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Ostrel//Varnock handheld 0.81//EN\r\n";
}

std::string TaskFileWriter::End() const
{
    // With no entry written, the array closes as "[]". Otherwise every entry began with a line
    // break, and the closing bracket goes on a line of its own.
    if (format_ == Format::Json)
        return first_ ? "]\n" : "\n]\n";
    return "END:VCALENDAR\r\n";
}

std::string TaskFileWriter::Entry(const Task& task, long oid, bool withNotes)
{
    // first_ is cleared only after the entry is built, so Json still sees whether this is the
    // first entry.
    std::string entry = format_ == Format::Ics ? Ics(task) : Json(task, oid, withNotes);
    first_ = false;
    return entry;
}

// Complete tasks carry all three marks of completion, so that every reader sees them.
std::string TaskFileWriter::Ics(const Task& task) const
{
    std::string out;
    out.reserve(256 + task.notes.size());
    AddLine(&out, "BEGIN:VTODO");
    AddLine(&out, "UID:" + IcsText(task.uid));
    AddLine(&out, "DTSTAMP:" + stamp_);
    AddLine(&out, "SUMMARY:" + IcsText(task.subject));
    if (!task.notes.empty())
        AddLine(&out, "DESCRIPTION:" + IcsText(task.notes));
    if (task.start.IsSet())
        AddLine(&out, "DTSTART;VALUE=DATE:" + IcsDay(task.start));
    if (task.due.IsSet())
        AddLine(&out, "DUE;VALUE=DATE:" + IcsDay(task.due));
    // Indexed by the Importance value (Low 0, Normal 1, High 2). High becomes priority 1, the
    // highest in iCalendar, and low becomes 9.
    static const char* const kPriorities[] = {"9", "5", "1"};
    AddLine(&out, std::string("PRIORITY:") + kPriorities[static_cast<int>(task.importance)]);
    AddLine(&out, task.isPrivate ? "CLASS:PRIVATE" : "CLASS:PUBLIC");
    if (!task.categories.empty()) {
        std::string line = "CATEGORIES:";
        for (size_t i = 0; i < task.categories.size(); ++i)
            line += (i ? "," : "") + IcsText(task.categories[i]);
        AddLine(&out, line);
    }
    if (task.complete) {
        AddLine(&out, "STATUS:COMPLETED");
        AddLine(&out, "PERCENT-COMPLETE:100");
        if (task.completed.IsSet())
            AddLine(&out, "COMPLETED:" + IcsDay(task.completed) + "T000000Z");
    } else {
        AddLine(&out, "STATUS:NEEDS-ACTION");
    }
    AddLine(&out, "END:VTODO");
    return out;
}

std::string TaskFileWriter::Json(const Task& task, long oid, bool withNotes) const
{
    auto date = [](const Day& day) { return day.IsSet() ? JsonString(DayText(day)) : std::string("null"); };
    std::string categories;
    // In JSON the categories are one string joined by ", ", the same way the list line shows them,
    // and not an array.
    for (size_t i = 0; i < task.categories.size(); ++i)
        categories += (i ? ", " : "") + task.categories[i];
    static const char* const kImportance[] = {"low", "normal", "high"};
    char number[16];
    std::snprintf(number, sizeof number, "%ld", oid);
    std::string out = std::string(first_ ? "\n" : ",\n") + "  {\"oid\": " + number +
                      ", \"complete\": " + (task.complete ? "true" : "false") + ", \"importance\": \"" +
                      kImportance[static_cast<int>(task.importance)] + "\", \"start\": " + date(task.start) +
                      ", \"due\": " + date(task.due) + ", \"private\": " + (task.isPrivate ? "true" : "false") +
                      ", \"categories\": " + JsonString(categories) + ", \"subject\": " + JsonString(task.subject);
    if (withNotes)
        out += ", \"notes\": " + JsonString(task.notes) + ", \"completed\": " + date(task.completed) +
               ", \"uid\": " + JsonString(task.uid);
    return out + "}";
}

}  // namespace taskfile
