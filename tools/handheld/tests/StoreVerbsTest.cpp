// The store's verbs of the handheld tool, run as a user runs them, on a fresh device.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Device.h"
#include "objstore/ObjectStore.h"

namespace {

// status stays -1 when the process did not exit normally.
struct Result {
    int status = -1;
    std::string out;
};

class StoreVerbsTest : public ::testing::Test {
protected:
    // Each test gets a fresh device directory of its own.
    void SetUp() override
    {
        char pattern[] = "/tmp/varnock-handheld-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        device_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + device_ + "'").c_str()); }

    // The binary's directory comes from VARNOCK_BIN_DIR. popen runs the command through the shell,
    // so quotes and $(...) in the arguments are expanded there. 2>&1 merges error messages into
    // out, so they can be matched.
    Result Run(const std::string& arguments)
    {
        std::string command = std::string("'") + std::getenv("VARNOCK_BIN_DIR") + "/handheld' --device '" + device_ +
                              "' " + arguments + " 2>&1";
        Result result;
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 512> chunk{};
        while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe))
            result.out.append(chunk.data(), n);
        int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    std::string Add(const std::string& options)
    {
        Result added = Run("tasks add " + options);
        EXPECT_EQ(added.status, 0) << added.out;
        // The first line that tasks add prints is the new task's identifier.
        return added.out.substr(0, added.out.find('\n'));
    }

    std::string device_;
};

}  // namespace

TEST_F(StoreVerbsTest, AddListSetShowDelete)
{
    std::string milk = Add("--subject 'Buy milk' --due 2026-12-20 --importance high --categories 'Personal, Work'");
    std::string call = Add("--subject 'Call \"Bob\"' --start 2026-12-01 --private --complete --notes 'ask about it'");
    // The list columns, separated by tabs, are: identifier, x or - for complete, importance,
    // start, due, P for private, categories and subject. Tasks are listed in the order they were
    // added.
    EXPECT_EQ(Run("tasks list").out,
              milk + "\t-\thigh\t-\t2026-12-20\t-\tPersonal, Work\tBuy milk\n" + call +
                  "\tx\tnormal\t2026-12-01\t-\tP\t\tCall \"Bob\"\n");

    // Only a prefix is compared, so the milk task must be the first line listed.
    EXPECT_EQ(Run("tasks list --where '[Complete]=0 AND [Categories]=\"Work\"'").out.substr(0, milk.size()), milk);
    Result json = Run("tasks list --json --where '[Complete]=1'");
    // The JSON output escapes the quotes in the subject with backslashes.
    EXPECT_NE(json.out.find("\"subject\": \"Call \\\"Bob\\\"\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"due\": null"), std::string::npos);

    // set takes key=value pairs, and due=none clears the due date.
    EXPECT_EQ(Run("tasks set " + milk + " due=none complete=yes subject='Buy oat milk'").status, 0);
    Result shown = Run("tasks show " + milk);
    EXPECT_NE(shown.out.find("Subject: Buy oat milk\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("DueDate: -\n"), std::string::npos);
    EXPECT_NE(shown.out.find("Complete: yes\n"), std::string::npos);
    EXPECT_NE(Run("tasks show " + call).out.find("Notes:\nask about it\n"), std::string::npos);
    // The shell's printf gives the notes a real line feed, which the next check expects to see
    // stored as CR LF.
    std::string lines = Add("--subject lines --notes \"$(printf 'one\\ntwo')\"");
    EXPECT_NE(Run("tasks show " + lines).out.find("Notes:\none\r\ntwo\n"), std::string::npos)
        << "a bare line feed is stored as the device's CR LF";
    EXPECT_EQ(Run("tasks delete " + lines).status, 0);

    EXPECT_EQ(Run("tasks delete " + milk).status, 0);
    EXPECT_EQ(Run("tasks show " + milk).status, 1);
    EXPECT_EQ(Run("tasks list").out.substr(0, call.size()), call);
}

// Each case gives the exit status it expects, 2 for a usage error or 1 for a refusal at run time,
// along with part of the message.
TEST_F(StoreVerbsTest, BadInputIsRejectedAndChangesNothing)
{
    std::string oid = Add("--subject Keep");
    struct Case {
        const char* arguments;
        int status;
        const char* message;
    } cases[] = {
        {"tasks list --where '[Complete]=0 AND'", 1, "rejects the restriction"},
        {"tasks list --where '[Nonsense]=1'", 1, "rejects the restriction"},
        {"tasks add --due 2026-12-01", 2, "needs --subject"},
        {"tasks add --subject x --due 2026-02-30", 2, "takes a date"},
        {"tasks add --subject x --importance urgent", 2, "low, normal or high"},
        {"tasks set 1x subject=y", 2, "not a task identifier"},
        {"tasks set 999999 subject=y", 1, "no task has the identifier"},
        {"tasks frobnicate", 2, "unknown command"},
        {"categories add ''", 2, "needs a name"},
        {"categories delete Nobody", 1, "no category is named"},
        {"categories add 'Home, Office'", 2, "cannot hold \", \""},
        {"categories add \"$(printf 'Tab\\there')\"", 2, "a tab or a line break"},
        {"categories add \"$(printf 'Two\\nlines')\"", 2, "a tab or a line break"},
        {"tasks add --subject x --due 4501-01-01", 2, "before 4501-01-01"},
        {"tasks add --subject x --start 9999-12-31", 2, "before 4501-01-01"},
    };
    for (const Case& c : cases) {
        Result result = Run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments << "\n" << result.out;
        EXPECT_NE(result.out.find(c.message), std::string::npos) << c.arguments << "\n" << result.out;
    }
    // One bad value fails the whole set with status 2; the next check confirms the good subject
    // was not saved either.
    Result set = Run("tasks set " + oid + " subject=Changed importance=urgent");
    EXPECT_EQ(set.status, 2);
    EXPECT_NE(Run("tasks show " + oid).out.find("Subject: Keep\n"), std::string::npos) << "a failed set saves nothing";
    Result late = Run("tasks set " + oid + " due=4501-01-02");
    EXPECT_EQ(late.status, 2);
    EXPECT_NE(late.out.find("before 4501-01-01"), std::string::npos) << late.out;
    // A fresh device holds these five categories, numbered 1 to 5.
    EXPECT_EQ(Run("categories list").out, "1\tBusiness\n2\tHoliday\n3\tIdeas\n4\tPersonal\n5\tWaiting\n")
        << "names refused, names kept";
    std::string list = Run("tasks list").out;
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 1) << "only the first task is there: " << list;
}

// A new category takes the next number, 6. Deleting one leaves a gap, and the list stays ordered
// by number.
TEST_F(StoreVerbsTest, CategoriesListAddDelete)
{
    EXPECT_EQ(Run("categories list").out, "1\tBusiness\n2\tHoliday\n3\tIdeas\n4\tPersonal\n5\tWaiting\n");
    Result added = Run("categories add 'Home office'");
    EXPECT_EQ(added.out, "6\n");
    EXPECT_EQ(Run("categories add 'Home office'").status, 1) << "names are unique";
    EXPECT_EQ(Run("categories delete Ideas").status, 0);
    EXPECT_EQ(Run("categories list").out, "1\tBusiness\n2\tHoliday\n4\tPersonal\n5\tWaiting\n6\tHome office\n");
    // db list shows the categories database by its name, and db check prints "ok" for a sound
    // store.
    EXPECT_NE(Run("db list").out.find("\\Categories Database"), std::string::npos);
    EXPECT_EQ(Run("db check").out, "ok\n");
}

// Another program holding the store makes the tool wait, long enough for it to finish, and
// say why it waits. The holder lets go only once the tool has said so, so a slow start of
// the tool cannot find the store free already.
TEST_F(StoreVerbsTest, AddWaitsForAnotherWriterAndSaysSo)
{
    // This first task makes the store exist before the child locks it.
    Add("--subject First");
    int locked[2];
    int release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    std::string store = device_ + "/store.db";
    // The child holds a write lock with BEGIN IMMEDIATE and writes 'L' or 'F' to the locked pipe.
    // It then waits for a byte on the release pipe before rolling back and exiting.
    pid_t holder = fork();
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(store.c_str(), &db);
        char mark = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK ? 'L' : 'F';
        [[maybe_unused]] ssize_t written = write(locked[1], &mark, 1);
        char go = 0;
        [[maybe_unused]] ssize_t got = read(release[0], &go, 1);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    char mark = 0;
    // The tool starts only once the lock is held.
    ASSERT_EQ(read(locked[0], &mark, 1), 1);
    ASSERT_EQ(mark, 'L');
    std::string command = std::string("'") + std::getenv("VARNOCK_BIN_DIR") + "/handheld' --device '" + device_ +
                          "' tasks add --subject Second 2>&1";
    FILE* tool = popen(command.c_str(), "r");
    ASSERT_NE(tool, nullptr);
    std::string out;
    std::array<char, 512> line{};
    bool released = false;
    auto letGo = [&] {
        [[maybe_unused]] ssize_t written = write(release[1], "g", 1);
    };
    // Output is read line by line, so the lock can be let go as soon as the message appears.
    while (fgets(line.data(), static_cast<int>(line.size()), tool)) {
        out += line.data();
        if (!released && out.find("another program is writing to the device; waiting") != std::string::npos) {
            letGo();
            released = true;
        }
    }
    // If the message never came, the child is still let go here, so that waitpid does not block
    // forever.
    if (!released)
        letGo();
    int status = pclose(tool);
    waitpid(holder, nullptr, 0);
    for (int fd : {locked[0], locked[1], release[0], release[1]})
        close(fd);
    EXPECT_TRUE(released) << out;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
}

// The task database holds at most 65,535 tasks; one more is refused with a message that says
// so. The database is filled in one batch, to keep the test quick.
TEST_F(StoreVerbsTest, FullTaskDatabaseIsSaidToBeFull)
{
    Add("--subject First");
    // This points the test process itself at the device, so it can open the store directly.
    platform::SetDeviceDirectory(device_);
    CEOID oid = 0;
    HANDLE tasks = CeOpenDatabase(&oid, u"Tasks Database", 0, 0, nullptr);
    ASSERT_NE(tasks, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(platform::BeginStoreBatch());
    CEPROPVAL subject{};
    subject.propid = PROPID_FROM(1, CEVT_LPWSTR);
    subject.val.lpwstr = const_cast<LPWSTR>(u"bulk");
    // This writes CEDB_MAXRECORDS - 1 records; with the first task, the database then holds
    // CEDB_MAXRECORDS of them.
    for (DWORD i = 1; i < CEDB_MAXRECORDS; ++i)
        ASSERT_NE(CeWriteRecordProps(tasks, 0, 1, &subject), 0u) << i;
    ASSERT_TRUE(platform::EndStoreBatch(TRUE));
    CloseHandle(tasks);
    // The test's own store is closed before the tool runs, so the tool opens the store itself.
    platform::CloseObjectStore();
    Result over = Run("tasks add --subject Over");
    EXPECT_EQ(over.status, 1);
    EXPECT_NE(over.out.find("the store is full (a database holds at most 65535 records)"), std::string::npos)
        << over.out;
}

// On a full disk, reading needs no write: the tasks and categories are listed and shown,
// and a change that needs room is refused with a message that says the disk is full. The
// disk is a small file system of its own, in a mount namespace of the test's own.
TEST_F(StoreVerbsTest, FullDiskStillReadsAndSaysWhyAWriteFails)
{
    std::string handheld = std::string(std::getenv("VARNOCK_BIN_DIR")) + "/handheld --device '" + device_ + "' ";
    // The script exits with 77 when tmpfs cannot be mounted, which the test turns into a skip.
    // Exit 3 or 4 means setting up the task or category failed. dd writes until the 4 MiB file
    // system is full.
    std::string script =
        "mount -t tmpfs -o size=4m tmpfs '" + device_ + "' 2>/dev/null || exit 77\n"
        "oid=$(" + handheld + "tasks add --subject Kept) || exit 3\n" +
        handheld + "categories add Extra >/dev/null || exit 4\n"
        "dd if=/dev/zero of='" + device_ + "/filler' bs=4096 2>/dev/null\n" +
        handheld + "tasks list; echo \"list $?\"\n" +
        handheld + "tasks show $oid | head -2; echo \"show $?\"\n" +
        handheld + "categories list | tail -1; echo \"categories $?\"\n" +
        handheld + "tasks add --subject More 2>&1; echo \"add $?\"\n";
    std::string path = device_ + ".sh";
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(script.c_str(), file);
    std::fclose(file);
    // unshare -rm makes a user namespace mapped to root plus a mount namespace, which lets the
    // script mount without privilege.
    std::string command = "unshare -rm sh '" + path + "' 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 512> chunk{};
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe))
        result.out.append(chunk.data(), n);
    int status = pclose(pipe);
    std::remove(path.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace for the test: " << result.out;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << result.out;
    // Each check pairs a command's last line of output with the status line that echo prints after
    // it.
    EXPECT_NE(result.out.find("\tKept\nlist 0\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Subject: Kept\nshow 0\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\tExtra\ncategories 0\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("the disk is full; the store could not save the task\nadd 1\n"), std::string::npos)
        << result.out;
}
