// handheld tasks export and tasks import, run as a user runs them, on fresh devices.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Result {
    int status = -1;
    std::string out;
};

class TransferVerbsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        source_ = NewDirectory();
        target_ = NewDirectory();
    }
    void TearDown() override
    {
        for (const std::string& directory : {source_, target_})
            std::system(("rm -rf '" + directory + "'").c_str());
    }

    static std::string NewDirectory()
    {
        char pattern[] = "/tmp/varnock-transfer-XXXXXX";
        EXPECT_NE(mkdtemp(pattern), nullptr);
        return pattern;
    }

    // Runs the tool on a device with the clock fixed; stderr joins stdout.
    static Result Run(const std::string& device, const std::string& arguments)
    {
        std::string command = std::string("HANDHELD_CLOCK=2026-12-16T09:00:00 '") + std::getenv("VARNOCK_BIN_DIR") +
                              "/handheld' --device '" + device + "' " + arguments + " 2>&1";
        Result result;
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 4096> chunk{};
        while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe))
            result.out.append(chunk.data(), n);
        int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    static std::string Ok(const std::string& device, const std::string& arguments)
    {
        Result result = Run(device, arguments);
        EXPECT_EQ(result.status, 0) << arguments << "\n" << result.out;
        return result.out;
    }

    // The export without the devices' own task identifiers, for comparing two devices.
    static std::string Comparable(const std::string& json)
    {
        return std::regex_replace(json, std::regex("\"oid\": [0-9]+, "), "");
    }

    std::string WriteFile(const std::string& name, const std::string& text)
    {
        std::string path = source_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Tasks with the fields that are easy to lose on the way.
    void AddAwkwardTasks()
    {
        Ok(source_, "categories add Work");
        Ok(source_, "tasks add --subject 'Call \"Bob\", then Ana; ok' --due 2026-12-20 --importance high "
                    "--categories 'Personal, Work' --notes \"$(printf 'two\\r\\nlines, \"quoted\"; \\\\ here')\"");
        Ok(source_, "tasks add --subject '日本語のタスク Привет' --start 2026-12-01 --private --importance low "
                    "--notes \"$(head -c 6000 /dev/zero | tr '\\0' 'x')\"");
        Ok(source_, "tasks add --subject 'no dates at all'");
        std::string done = Ok(source_, "tasks add --subject 'done long ago' --complete --categories Business");
        done.pop_back();
        // Completed on another day than today's, which the import must keep.
        Ok(source_, "tasks set " + done + " complete=no");
        std::string ics = "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:older\r\nSUMMARY:done long ago\r\n"
                          "COMPLETED:20261102T000000Z\r\nCATEGORIES:Business\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
        Ok(source_, "tasks delete " + done);
        Ok(source_, "tasks import '" + WriteFile("older.ics", ics) + "'");
    }

    std::string source_;
    std::string target_;
};

}  // namespace

// Export, then import into an empty device: the same tasks, field for field, in both formats;
// importing again updates them instead of adding copies.
TEST_F(TransferVerbsTest, ExportThenImportGivesTheSameTasks)
{
    AddAwkwardTasks();
    std::string original = Ok(source_, "tasks export --format json");
    ASSERT_NE(original.find("\"completed\": \"2026-11-02\""), std::string::npos) << original;
    for (const char* format : {"ics", "json"}) {
        SCOPED_TRACE(format);
        std::system(("rm -rf '" + target_ + "' && mkdir '" + target_ + "'").c_str());
        std::string file = source_ + "/export." + format;
        Ok(source_, std::string("tasks export --format ") + format + " -o '" + file + "'");
        EXPECT_EQ(Ok(target_, "tasks import '" + file + "'"), "4 created, 0 updated\nnew categories: Work\n");
        EXPECT_EQ(Comparable(Ok(target_, "tasks export --format json")), Comparable(original));
        EXPECT_EQ(Ok(target_, "tasks import '" + file + "'"), "0 created, 4 updated\n");
        EXPECT_EQ(Comparable(Ok(target_, "tasks export --format json")), Comparable(original));
        // And back home: the device knows its own tasks again.
        Ok(target_, std::string("tasks export --format ") + format + " -o '" + file + "'");
        EXPECT_EQ(Ok(source_, "tasks import '" + file + "'"), "0 created, 4 updated\n");
    }
    EXPECT_EQ(Ok(source_, "tasks export --format json"), original);
    EXPECT_EQ(Ok(source_, "db check"), "ok\n");
}

// A dry run prints what an import would do and changes nothing; a file with an error stops
// the import at once and changes nothing, naming the line.
TEST_F(TransferVerbsTest, DryRunsAndErrorsChangeNothing)
{
    Ok(target_, "tasks add --subject Kept");
    std::string before = Ok(target_, "tasks export --format json");
    std::string categories = Ok(target_, "categories list");
    std::string good = WriteFile("good.ics", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:new\r\nCATEGORIES:Garden,A\\, B\r\n"
                                             "PRIORITY:12\r\nBEGIN:VALARM\r\nEND:VALARM\r\nEND:VTODO\r\n"
                                             "BEGIN:VEVENT\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const char* report = "1 created, 0 updated\nnew categories: Garden\nskipped: 1 VEVENT components\n"
                         "skipped: 1 alarms\nskipped: line 2: category \"A, B\": a category name cannot hold \", \", "
                         "a tab or a line break\nnote: line 5: PRIORITY '12' is not 0 to 9; read as normal\n";
    EXPECT_EQ(Ok(target_, "tasks import --dry-run '" + good + "'"), std::string("dry run, nothing changed: would be ") + report);
    EXPECT_EQ(Ok(target_, "tasks export --format json"), before);
    EXPECT_EQ(Ok(target_, "categories list"), categories);

    std::string bad = WriteFile("bad.ics", "BEGIN:VCALENDAR\nBEGIN:VTODO\nSUMMARY:first\nEND:VTODO\nBEGIN:VTODO\n"
                                           "SUMMARY:second\nDUE:someday\nEND:VTODO\nEND:VCALENDAR\n");
    Result refused = Run(target_, "tasks import '" + bad + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("line 7: DUE 'someday' is not a date"), std::string::npos) << refused.out;
    EXPECT_NE(refused.out.find("nothing was imported"), std::string::npos) << refused.out;
    EXPECT_EQ(Ok(target_, "tasks export --format json"), before);

    EXPECT_EQ(Ok(target_, "tasks import - < '" + good + "'"), report);
    EXPECT_EQ(Ok(target_, "categories list"), categories + "6\tGarden\n");
    std::string list = Ok(target_, "tasks list");
    EXPECT_NE(list.find("\tGarden\tnew\n"), std::string::npos) << list;
}

// The device forgets the UIDs of tasks deleted since when tasks are imported or exported
// (their record goes when none is left), not when it only lists them or weighs an import.
TEST_F(TransferVerbsTest, TheUidsOfDeletedTasksGoAtTheNextImportOrExport)
{
    std::string twoTasks = WriteFile("two.ics", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:one\r\nSUMMARY:one\r\n"
                                                "END:VTODO\r\nBEGIN:VTODO\r\nUID:two\r\nSUMMARY:two\r\n"
                                                "END:VTODO\r\nEND:VCALENDAR\r\n");
    std::string noUid = WriteFile("nouid.ics", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:three\r\n"
                                               "END:VTODO\r\nEND:VCALENDAR\r\n");
    struct Case {
        std::string then;
        const char* uidRecords;  // as db list counts them: the mark, and one record of entries
    };
    const Case cases[] = {
        {"tasks list", "2"},
        {"tasks import --dry-run '" + noUid + "'", "2"},
        {"tasks export -o /dev/null", "1"},
        {"tasks import '" + noUid + "'", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.then);
        std::system(("rm -rf '" + target_ + "' && mkdir '" + target_ + "'").c_str());
        Ok(target_, "tasks import '" + twoTasks + "'");
        for (const std::string& line : {std::string("one"), std::string("two")}) {
            std::string list = Ok(target_, "tasks list --where '[Subject]=\"" + line + "\"'");
            Ok(target_, "tasks delete " + list.substr(0, list.find('\t')));
        }
        Ok(target_, c.then);
        std::string databases = Ok(target_, "db list");
        EXPECT_TRUE(std::regex_search(databases, std::regex(std::string("Task UIDs +") + c.uidRecords + "\n")))
            << databases;
    }
    // Imported again, the file makes its tasks anew.
    EXPECT_EQ(Ok(target_, "tasks import '" + twoTasks + "'"), "2 created, 0 updated\n");
    EXPECT_EQ(Ok(target_, "db check"), "ok\n");
}
