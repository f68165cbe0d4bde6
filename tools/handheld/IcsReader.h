// Reads the VTODOs of iCalendar text (one or several VCALENDARs) into tasks. Content lines
// are unfolded and numbered here, so that every report names the line of the file; libical
// reads the DATE and DATE-TIME values. Lines may end in CRLF or LF, names may be in any case.
#pragma once

#include "tools/handheld/TaskFile.h"

#include <string>
#include <vector>

namespace taskfile {

class IcsReader {
public:
    // False with contents->error set when the text cannot be read; nothing is taken then.
    static bool Read(const std::string& text, Contents* contents);

private:
    struct ContentLine {
        int line = 0;
        std::string text;
        std::string name;  // upper case
        // Where each physical line of a folded content line starts in text.
        std::vector<std::pair<size_t, int>> pieces;
    };
    struct Open {
        std::string name;
        int line = 0;
    };

    IcsReader(Contents* contents) : contents_(contents) {}
    bool Unfold(const std::string& text, std::vector<ContentLine>* lines);
    bool Take(const ContentLine& line);
    bool Begin(const ContentLine& line, const std::string& component);
    bool End(const ContentLine& line, const std::string& component);
    bool Property(const ContentLine& line);
    bool Date(const ContentLine& line, Day* day);
    void Priority(const ContentLine& line);
    void PercentComplete(const ContentLine& line);
    void Categories(const ContentLine& line);
    bool Fail(int line, const std::string& what);
    void Skip(const std::string& kind) { ++contents_->skipped[kind]; }

    Contents* contents_;
    std::vector<Open> open_;
    Task task_;
    bool recurring_ = false;
};

}  // namespace taskfile
