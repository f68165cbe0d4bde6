// Writes tasks as iCalendar (one VCALENDAR of VTODOs) or as the JSON array that
// "tasks list --json" prints, each a task at a time, so an export of many tasks is written
// as it is read.
#pragma once

#include "tools/handheld/TaskFile.h"

#include <string>

namespace taskfile {

class TaskFileWriter {
public:
    enum class Format { Ics, Json };
    // stamp: the time of the export, "YYYYMMDDTHHMMSSZ" (DTSTAMP of every VTODO).
    TaskFileWriter(Format format, std::string stamp) : format_(format), stamp_(std::move(stamp)) {}

    std::string Begin() const;
    // withNotes: JSON with the notes, the completion date and the UID (an export), or only
    // the list's fields.
    std::string Entry(const Task& task, long oid, bool withNotes = true);
    std::string End() const;

private:
    std::string Ics(const Task& task) const;
    std::string Json(const Task& task, long oid, bool withNotes) const;

    Format format_;
    std::string stamp_;
    bool first_ = true;
};

// The text as a JSON string, in double quotes.
std::string JsonString(const std::string& text);
// "YYYY-MM-DD", or "-" for no date.
std::string DayText(const Day& day);

}  // namespace taskfile
