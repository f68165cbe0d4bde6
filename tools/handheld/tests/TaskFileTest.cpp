// Reading task files apart from the store: the oddities of real iCalendar files, JSON, and
// errors that name the line.
#include "tools/handheld/TaskFile.h"
#include "tools/handheld/TaskFileWriter.h"

#include <gtest/gtest.h>

#include <string>

using namespace taskfile;

namespace {

// One task on one line: subject|notes|start|due|completed|importance|x for complete|P for
// private|categories joined by "/"|uid.
std::string Describe(const Task& task)
{
    // Indexed by the importance's integer value, so this relies on Importance converting to 0, 1
    // and 2 in the order low, normal, high.
    static const char* const kImportance[] = {"low", "normal", "high"};
    // Joined with "/" and no leading separator, so {"Work", "Home"} gives "Work/Home" while a
    // comma inside a name, as in "A, B", stays as it is.
    std::string categories;
    for (const std::string& name : task.categories)
        categories += (categories.empty() ? "" : "/") + name;
    // Empty fields leave nothing between the bars, so "||-|-|-|normal|-|-||" is a task with no
    // subject, notes, dates, categories or uid, and an unset date shows as "-".
    return task.subject + "|" + task.notes + "|" + DayText(task.start) + "|" + DayText(task.due) + "|" +
           DayText(task.completed) + "|" + kImportance[static_cast<int>(task.importance)] + "|" +
           (task.complete ? "x" : "-") + "|" + (task.isPrivate ? "P" : "-") + "|" + categories + "|" + task.uid;
}

// Tasks come first in reading order, then the skipped counts, then the notes. The expected strings
// list the skipped kinds in byte order, upper-case names before lower-case ones.
std::string Describe(const Contents& contents)
{
    std::string text;
    for (const Task& task : contents.tasks)
        text += Describe(task) + "\n";
    for (const auto& [kind, count] : contents.skipped)
        text += "skipped " + std::to_string(count) + " " + kind + "\n";
    for (const std::string& note : contents.notes)
        text += "note " + note + "\n";
    return text;
}

std::string Todo(const std::string& lines)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\n" + lines + "END:VTODO\r\nEND:VCALENDAR\r\n";
}

// One reading case: a label for failure messages, the file text, and the exact Describe output
// expected.
struct Case {
    const char* what;
    std::string text;
    std::string expected;
};

// Non-fatal checks, so one failing case still lets the rest of the table run; the reader's error
// is printed when Read fails.
void Check(const Case& c)
{
    Contents contents;
    EXPECT_TRUE(Read(c.text, &contents)) << c.what << ": " << contents.error;
    EXPECT_EQ(Describe(contents), c.expected) << c.what;
}

}  // namespace

// Files as other programs write them, read as their authors meant.
TEST(TaskFileTest, RealFileOdditiesAreReadAsMeant)
{
    // Folding drops a CRLF together with one following space or tab, so a UTF-8 sequence split
    // across the fold is whole again. Priorities map 1 to 4 to high, 0 and 5 to normal and 6 to
    // low, and a value outside 0 to 9 reads as normal with a note. A completion date sets both
    // completed and complete, and a timed DTSTART or DUE keeps only its day.
    const Case cases[] = {
        {"folded lines, a space or a tab, one inside a character",
         Todo("SUMMARY:Long sub\r\n ject with M\xC3\r\n\t\xBCller\r\n"), "Long subject with M\xC3\xBCller||-|-|-|normal|-|-||\n"},
        {"LF line ends", "BEGIN:VCALENDAR\nBEGIN:VTODO\nSUMMARY:plain\nDUE;VALUE=DATE:20261220\nEND:VTODO\nEND:VCALENDAR\n",
         "plain||-|2026-12-20|-|normal|-|-||\n"},
        {"a byte-order mark", "\xEF\xBB\xBF" + Todo("SUMMARY:marked\r\n"), "marked||-|-|-|normal|-|-||\n"},
        {"lower-case names", "begin:vcalendar\nbegin:vtodo\nsummary:small\nstatus:completed\nclass:confidential\n"
                             "end:vtodo\nend:vcalendar\n",
         "small||-|-|-|normal|x|P||\n"},
        {"several VCALENDARs", Todo("SUMMARY:one\r\n") + Todo("SUMMARY:two\r\n"),
         "one||-|-|-|normal|-|-||\ntwo||-|-|-|normal|-|-||\n"},
        {"escaped text", Todo("SUMMARY:a\\, b\\; c\\\\d\r\nDESCRIPTION:first\\nsecond\\Nthird\r\n"),
         "a, b; c\\d|first\r\nsecond\r\nthird|-|-|-|normal|-|-||\n"},
        {"a needless escape before any character keeps the character",
         Todo("SUMMARY:\\\xC3\xBC \\x\r\nCATEGORIES:\\\xC3\xBC,\\,\r\n"),
         "\xC3\xBC x||-|-|-|normal|-|-|\xC3\xBC/,|\n"},
        {"categories: several properties, escaped commas, spaces",
         Todo("CATEGORIES:Work, Home\r\nCATEGORIES:A\\, B,Work\r\n"), "||-|-|-|normal|-|-|Work/Home/A, B|\n"},
        {"priorities", Todo("PRIORITY:1\r\n") + Todo("PRIORITY:4\r\n") + Todo("PRIORITY:5\r\n") + Todo("PRIORITY:6\r\n") +
                           Todo("PRIORITY:0\r\n"),
         "||-|-|-|high|-|-||\n||-|-|-|high|-|-||\n||-|-|-|normal|-|-||\n||-|-|-|low|-|-||\n||-|-|-|normal|-|-||\n"},
        {"PRIORITY out of range or not a number", Todo("PRIORITY:12\r\n") + Todo("PRIORITY:high\r\n"),
         "||-|-|-|normal|-|-||\n||-|-|-|normal|-|-||\n"
         "note line 4: PRIORITY '12' is not 0 to 9; read as normal\n"
         "note line 10: PRIORITY 'high' is not 0 to 9; read as normal\n"},
        {"PERCENT-COMPLETE out of range", Todo("PERCENT-COMPLETE:150\r\n") + Todo("PERCENT-COMPLETE:-5\r\n"),
         "||-|-|-|normal|x|-||\n||-|-|-|normal|-|-||\n"
         "note line 4: PERCENT-COMPLETE 150 is not 0 to 100; read as 100\n"
         "note line 10: PERCENT-COMPLETE -5 is not 0 to 100; read as 0\n"},
        {"completion told three ways", Todo("STATUS:COMPLETED\r\n") + Todo("COMPLETED:20261210T153000Z\r\n") +
                                           Todo("PERCENT-COMPLETE:100\r\n") + Todo("STATUS:IN-PROCESS\r\n"),
         "||-|-|-|normal|x|-||\n||-|-|2026-12-10|normal|x|-||\n||-|-|-|normal|x|-||\n||-|-|-|normal|-|-||\n"},
        {"date-times with a time zone or in UTC are their day",
         Todo("DTSTART;TZID=\"Europe/Berlin\":20261216T233000\r\nDUE:20261217T013000Z\r\nUID:abc@example.com\r\n"),
         "||2026-12-16|2026-12-17|-|normal|-|-||abc@example.com\n"},
        {"what the store cannot hold is counted",
         "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:meeting\r\nEND:VEVENT\r\nBEGIN:VJOURNAL\r\nEND:VJOURNAL\r\n"
         "BEGIN:VTIMEZONE\r\nTZID:X\r\nEND:VTIMEZONE\r\nBEGIN:VTODO\r\nSUMMARY:weekly\r\nRRULE:FREQ=WEEKLY\r\n"
         "ATTACH:http://example.com/a\r\nRELATED-TO:parent\r\nLOCATION:home\r\nX-OTHER:kept out\r\n"
         "BEGIN:VALARM\r\nACTION:DISPLAY\r\nEND:VALARM\r\nEND:VTODO\r\nEND:VCALENDAR\r\n",
         "weekly||-|-|-|normal|-|-||\nskipped 1 LOCATION properties\nskipped 1 VEVENT components\n"
         "skipped 1 VJOURNAL components\nskipped 1 alarms\nskipped 1 attachments\n"
         "skipped 1 recurring tasks (kept as their first occurrence)\nskipped 1 related-to links\n"},
    };
    // Check runs each case on a fresh Contents.
    for (const Case& c : cases)
        Check(c);
}

// A file that cannot be read yields no task, and the message names the line and the fault.
TEST(TaskFileTest, ErrorsNameTheLine)
{
    const struct {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"empty", "", "line 1: the file is empty"},
        {"neither format", "\n\nhello", "line 3: neither iCalendar (BEGIN:VCALENDAR) nor a JSON array"},
        {"bytes that are not UTF-8", Todo("SUMMARY:ok\r\nDESCRIPTION:caf\xE9\r\n"),
         "line 5: bytes that are not UTF-8 (save the file as UTF-8)"},
        {"a zero byte", Todo("SUMMARY:ok\r\n") + std::string("X-A:\0\r\n", 7), "line 7: a zero byte, which no text can hold"},
        {"an unclosed task", "BEGIN:VCALENDAR\nBEGIN:VTODO\nSUMMARY:x\nEND:VCALENDAR\n",
         "line 4: END:VCALENDAR where BEGIN:VTODO of line 2 is open"},
        {"an unclosed calendar", "BEGIN:VCALENDAR\nBEGIN:VTODO\nEND:VTODO\n", "line 1: BEGIN:VCALENDAR is never closed"},
        {"a date that is not one", Todo("SUMMARY:ok\r\nDUE:tomorrow\r\n"),
         "line 5: DUE 'tomorrow' is not a date (YYYYMMDD or YYYYMMDDTHHMMSS)"},
        {"a day past the store's years", Todo("DTSTART;VALUE=DATE:46000101\r\n"),
         "line 4: DTSTART '46000101' is outside the years the store keeps (1601 to 4500)"},
        {"a day not in the calendar", Todo("DUE;VALUE=DATE:20260230\r\n"),
         "line 4: DUE '20260230' is not a day of the calendar"},
        {"a line without a colon", Todo("SUMMARY:ok\r\nnonsense\r\n"), "line 5: not a content line (NAME:VALUE)"},
        {"JSON: a missing comma", "[\n  {\"subject\": \"a\"}\n  {\"subject\": \"b\"}\n]",
         "line 3: expected ',' or ']' after a task"},
        {"JSON: a wrong type", "[\n {\"subject\": \"a\",\n  \"complete\": \"yes\"}]", "line 3: \"complete\" takes true or false"},
        {"JSON: a bad date", "[{\"due\": \"2026-13-01\"}]", "line 1: \"due\" \"2026-13-01\" is not a day of the calendar"},
        {"JSON: bytes that are not UTF-8", "[\n{\"subject\": \"\xFF\"}]", "line 2: bytes that are not UTF-8 (save the file as UTF-8)"},
        {"JSON: an unclosed string", "[{\"subject\": \"a}]", "line 1: a string is not closed"},
        {"JSON: text after the array", "[]\nmore", "line 2: text after the end of the array"},
    };
    // Each case gets a fresh Contents, so error text or tasks from an earlier case cannot leak
    // into this one.
    for (const auto& c : cases) {
        Contents contents;
        EXPECT_FALSE(Read(c.text, &contents)) << c.what;
        EXPECT_EQ(contents.error, c.error) << c.what;
        // A failed read leaves no tasks, even when a task before the faulty line was complete.
        EXPECT_TRUE(contents.tasks.empty()) << c.what;
    }
}

// JSON as export writes it: "oid" is accepted without being counted, and an unknown field is
// passed over with its nested arrays and objects, then counted once under its name.
TEST(TaskFileTest, JsonReadsWhatExportWritesAndPassesOverTheRest)
{
    Contents contents;
    ASSERT_TRUE(Read("[\n  {\"oid\": 7, \"complete\": true, \"importance\": \"high\", \"start\": null, \"due\": \"2026-12-20\", "
                     "\"private\": true, \"categories\": \"Work, A,B\", \"subject\": \"Caf\\u00e9 \\\"x\\\" \\ud83d\\ude00\", "
                     "\"notes\": \"a\\r\\nb\", \"completed\": \"2026-12-01\", \"uid\": \"u1\", \"extra\": [1, {\"k\": [2]}]}\n]\n",
                     &contents))
        << contents.error;
    EXPECT_EQ(Describe(contents), "Caf\xC3\xA9 \"x\" \xF0\x9F\x98\x80|a\r\nb|-|2026-12-20|2026-12-01|high|x|P|Work/A,B|u1\n"
                                  "skipped 1 unknown fields (\"extra\")\n");

    // Notes written elsewhere with bare line feeds or returns break lines as the device does.
    Contents bare;
    // A bare \n and a bare \r each become \r\n.
    ASSERT_TRUE(Read("[{\"subject\": \"s\", \"notes\": \"a\\nb\\rc\"}]", &bare)) << bare.error;
    ASSERT_EQ(bare.tasks.size(), 1u);
    EXPECT_EQ(bare.tasks[0].notes, "a\r\nb\r\nc");
}

// What the writer writes, the reader reads back the same, in both formats.
TEST(TaskFileTest, WrittenTasksReadBackTheSame)
{
    // Every field is set, with quotes, commas, semicolons, backslashes and non-Latin text that
    // each format must escape. The 3000-character notes force folding in iCalendar.
    Task full;
    full.uid = "id,with;odd\\chars";
    full.subject = "Call \"Bob\", then Ana; \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xD0\x9F\xD1\x80\xD0\xB8";
    full.notes = std::string(3000, 'n') + "\r\nend, with \\ and ;";
    full.start = {2026, 12, 1};
    full.due = {2027, 1, 31};
    full.completed = {2026, 12, 16};
    full.complete = true;
    full.isPrivate = true;
    full.importance = Importance::Low;
    full.categories = {"Work", "a,b", "\xC3\x9C"};
    // A task with only a uid, to check that unset fields also come back unset.
    Task bare;
    bare.uid = "bare";
    for (auto format : {TaskFileWriter::Format::Ics, TaskFileWriter::Format::Json}) {
        // The same fixed timestamp is used for both formats, so only the format differs.
        TaskFileWriter writer(format, "20261216T090000Z");
        std::string text = writer.Begin();
        text += writer.Entry(full, 1);
        text += writer.Entry(bare, 2);
        text += writer.End();
        if (format == TaskFileWriter::Format::Ics) {
            size_t longest = 0;
            // Measures each CRLF-ended line from its start to its CRLF; text after the last CRLF
            // is not measured.
            for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
                longest = std::max(longest, end - at);
            // 75 octets is the iCalendar limit for a line before folding.
            EXPECT_LE(longest, 75u) << "lines are folded";
        }
        Contents contents;
        ASSERT_TRUE(Read(text, &contents)) << contents.error;
        ASSERT_EQ(contents.tasks.size(), 2u);
        // Compared through Describe, so every field counts, the uid among them.
        EXPECT_EQ(Describe(contents.tasks[0]), Describe(full));
        EXPECT_EQ(Describe(contents.tasks[1]), Describe(bare));
    }
}
