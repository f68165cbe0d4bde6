// Tasks as a file carries them (iCalendar or JSON), before they meet the store: the fields
// the store keeps, what the reader had to adjust and what it could not take.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace taskfile {

// A whole day; year 0 is no date.
struct Day {
    int year = 0;
    int month = 0;
    int day = 0;
    bool IsSet() const { return year != 0; }
    bool operator==(const Day&) const = default;
};

enum class Importance { Low = 0, Normal = 1, High = 2 };

struct Task {
    // The line of the file where the task starts, for reports.
    int line = 0;
    std::string uid;
    std::string subject;
    std::string notes;
    Day start;
    Day due;
    // Kept only for a complete task.
    Day completed;
    Importance importance = Importance::Normal;
    bool complete = false;
    bool isPrivate = false;
    // The names as the file has them; the importer tells which the store cannot hold.
    std::vector<std::string> categories;
};

struct Contents {
    std::vector<Task> tasks;
    // "line N: what was read otherwise than written, and how".
    std::vector<std::string> notes;
    // What the store cannot hold, counted by kind ("alarms", "VEVENT components", ...).
    std::map<std::string, int> skipped;
    // "line N: what is wrong"; set when the file cannot be read, and then nothing is taken.
    std::string error;
};

// Reads a file of tasks, iCalendar or JSON, told by its content. False with contents->error
// set when it cannot be read. Text must be UTF-8 (a leading byte-order mark is dropped).
bool Read(const std::string& text, Contents* contents);

// The first and last days the store keeps: 4501-01-01 means no date there.
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 4500;
// True for a real calendar day the store can keep; otherwise why not, in *why.
bool IsStorableDay(const Day& day, std::string* why);

std::string LineNote(int line, const std::string& text);
// Every line break (CR LF, a lone LF or a lone CR) as CR LF.
std::string DeviceLineBreaks(const std::string& text);
// Whether text is well-formed UTF-8; *bad is the byte offset of the first bad sequence.
bool IsUtf8(const std::string& text, size_t* bad = nullptr);

}  // namespace taskfile
