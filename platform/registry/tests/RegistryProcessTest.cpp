// Several processes on one registry: writers at the same time, a reader beside a writer, and
// a writer killed at arbitrary moments.
#include "registry/tests/RegistryFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>

namespace {

// Builds value names such as "First0", "First1" as UTF-16, so each writer's values are apart from
// every other writer's under the shared key.
std::u16string Name(const char* prefix, int i)
{
    return platform::Utf8ToUtf16(prefix + std::to_string(i));
}

// Runs body in a child process that ends with _exit; the registry connection is closed first,
// because a database connection must not cross fork.
pid_t Spawn(const std::function<int()>& body)
{
    // The parent loses its connection here too; the tests go on making registry calls after Spawn
    // and expect them to succeed.
    platform::CloseRegistry();
    pid_t child = fork();
    // In the child the body's return value becomes the exit status; _exit skips the atexit
    // handlers and static destructors of the state copied from the parent.
    if (child == 0)
        _exit(body());
    return child;
}

int ExitStatus(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    // A normal end gives the exit code; a signal gives 100 plus its number, so SIGKILL (9) gives
    // 109; any other end gives 100.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// Returns 0 when all count values were written, 1 when the key cannot be made, 2 at the first
// failed write; value i of the prefix holds Stamp::Make(i).
int WriteMany(const char* prefix, int count)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Shared", 0, nullptr, 0, 0, nullptr, &key, nullptr) != kOk)
        return 1;
    for (int i = 0; i < count; ++i) {
        if (RegistryTest::Set(key, Name(prefix, i).c_str(), REG_BINARY, Stamp::Make(static_cast<DWORD>(i))) != kOk)
            return 2;
    }
    RegCloseKey(key);
    return 0;
}

// Two children and the parent write 150 values each at once; all 450 must then be read back, each
// with the stamp its writer gave it.
TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing)
{
    pid_t first = Spawn([] { return WriteMany("First", 150); });
    pid_t second = Spawn([] { return WriteMany("Second", 150); });
    EXPECT_EQ(WriteMany("Parent", 150), 0);
    EXPECT_EQ(ExitStatus(first), 0);
    EXPECT_EQ(ExitStatus(second), 0);
    HKEY key = CreateKey(u"Software\\Shared");
    for (const char* prefix : {"First", "Second", "Parent"}) {
        for (int i = 0; i < 150; ++i) {
            DWORD type = 0;
            std::vector<BYTE> bytes;
            ASSERT_EQ(Get(key, Name(prefix, i).c_str(), &type, &bytes), kOk) << prefix << i;
            EXPECT_EQ(Stamp::Check(bytes), i) << prefix << i;
        }
    }
    RegCloseKey(key);
}

// The same check for two threads of one process, which share this process's registry connection
// instead of competing across processes.
TEST_F(RegistryTest, TwoThreadsWritingAtOnceLoseNothing)
{
    int results[2] = {-1, -1};
    std::thread first([&] { results[0] = WriteMany("ThreadA", 60); });
    std::thread second([&] { results[1] = WriteMany("ThreadB", 60); });
    first.join();
    second.join();
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
    HKEY key = CreateKey(u"Software\\Shared");
    for (const char* prefix : {"ThreadA", "ThreadB"}) {
        for (int i = 0; i < 60; ++i) {
            DWORD type = 0;
            std::vector<BYTE> bytes;
            ASSERT_EQ(Get(key, Name(prefix, i).c_str(), &type, &bytes), kOk) << prefix << i;
            EXPECT_EQ(Stamp::Check(bytes), i) << prefix << i;
        }
    }
    RegCloseKey(key);
}

TEST_F(RegistryTest, ReaderBesideAWriterSeesOnlyWholeValues)
{
    HKEY key = CreateKey(u"Software\\Shared");
    ASSERT_EQ(Set(key, u"Moving", REG_BINARY, Stamp::Make(0)), kOk);
    RegCloseKey(key);
    pid_t writer = Spawn([] {
        HKEY key = RegistryTest::CreateKey(u"Software\\Shared");
        for (DWORD i = 1; i <= 400; ++i) {
            if (RegistryTest::Set(key, u"Moving", REG_BINARY, Stamp::Make(i)) != kOk)
                return 1;
        }
        return 0;
    });
    key = CreateKey(u"Software\\Shared");
    long long last = 0;
    int status = 0;
    bool writerDone = false;
    // Each read must give a whole stamp, never lower than the last one. Once waitpid reports the
    // writer ended, exactly one more read follows; it must see 400, the writer's final stamp.
    while (last < 400) {
        DWORD type = 0;
        std::vector<BYTE> bytes;
        ASSERT_EQ(Get(key, u"Moving", &type, &bytes), kOk);
        long long number = Stamp::Check(bytes);
        ASSERT_GE(number, last) << "whole, and never older than what was seen before";
        last = number;
        if (writerDone)
            break;
        writerDone = waitpid(writer, &status, WNOHANG) == writer;  // one more read after it ends
    }
    if (!writerDone)
        waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(last, 400);
    RegCloseKey(key);
}

TEST_F(RegistryTest, KeyDeletedByAnotherProcessReportsKeyDeleted)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    // The child deletes the parent of the key this process still holds open; the open handle must
    // then report kKeyDeleted rather than write into a key that is gone.
    pid_t child = Spawn([] { return RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Ostrel") == kOk ? 0 : 1; });
    ASSERT_EQ(ExitStatus(child), 0);
    EXPECT_EQ(Set(key, u"DateFormat", REG_DWORD, Bytes({1, 0, 0, 0})), kKeyDeleted);
    RegCloseKey(key);
}

// The writer loops over values of different sizes, subkeys made and deleted, and a value
// rewritten in place. Each round it is killed at another moment: after a number of completed
// loops that it reports through a pipe, plus a pause that varies from round to round.
// Afterwards every value holds a whole stamp no older than before the round, and the file
// passes SQLite's check.
TEST_F(RegistryTest, WriterKilledAtAnyMomentLeavesOldOrNewWholeValues)
{
    // Values V0 to V3; the writer's stamp i goes to value i % 4, so each value only ever receives
    // rising stamps.
    const int kValues = 4;
    HKEY key = CreateKey(u"Software\\Faults");
    for (int v = 0; v < kValues; ++v)
        ASSERT_EQ(Set(key, Name("V", v).c_str(), REG_BINARY, Stamp::Make(0)), kOk);
    RegCloseKey(key);

    std::vector<long long> seen(kValues, 0);
    DWORD next = 1;
    for (int round = 0; round < 24; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        DWORD start = next;
        // The writer never stops by itself: each completed loop sends one byte, and a failed write
        // (the read end closed) ends it with 1.
        pid_t writer = Spawn([start, &progress] {
            close(progress[0]);
            HKEY key = RegistryTest::CreateKey(u"Software\\Faults");
            for (DWORD i = start;; ++i) {
                RegistryTest::Set(key, Name("V", static_cast<int>(i % kValues)).c_str(), REG_BINARY, Stamp::Make(i));
                HKEY sub = RegistryTest::CreateKey(u"Software\\Faults\\Sub\\Deeper");
                RegistryTest::Set(sub, u"x", REG_DWORD, RegistryTest::Bytes({1, 2, 3, 4}));
                RegCloseKey(sub);
                RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Faults\\Sub");
                char done = 1;
                if (write(progress[1], &done, 1) != 1)
                    return 1;
            }
            return 0;
        });
        close(progress[1]);
        char done = 0;
        bool working = true;
        // Waits for 1 + round % 3 completed loops (1, 2, 3, 1, ...); working turns false only if
        // the pipe closes early, that is, the writer ended before the kill.
        for (int loops = 0; working && loops < 1 + round % 3; ++loops)
            working = read(progress[0], &done, 1) == 1;
        // A pause of (round * 7919) % 12000 microseconds: round 1 waits 7919, round 2 waits 15838
        // % 12000 = 3838, so the kill lands at a different point of a loop each round.
        usleep(static_cast<useconds_t>((round * 7919) % 12000));
        kill(writer, SIGKILL);
        close(progress[0]);
        // 100 + SIGKILL is what ExitStatus gives for a child ended by that signal.
        ASSERT_EQ(ExitStatus(writer), 100 + SIGKILL);
        ASSERT_TRUE(working) << "the writer completed its loops before the kill";

    key = CreateKey(u"Software\\Faults");
        for (int v = 0; v < kValues; ++v) {
            DWORD type = 0;
            std::vector<BYTE> bytes;
            ASSERT_EQ(Get(key, Name("V", v).c_str(), &type, &bytes), kOk) << "round " << round;
            long long number = Stamp::Check(bytes);
            ASSERT_GE(number, seen[v]) << "round " << round << " value " << v;
            seen[v] = number;
            // After the reads, next exceeds every stamp found, so the next round's writer only
            // writes stamps above seen[v].
            next = std::max<DWORD>(next, static_cast<DWORD>(number) + 1);
        }
        RegCloseKey(key);
        // For example, stamps 5, 6, 7, 8 read back make next 9, and this raises it to 13.
        next += kValues;
    }
    // Closed so that the integrity check opens the file while this process holds no connection to
    // it.
    platform::CloseRegistry();

    EXPECT_EQ(IntegrityCheck(RegistryFile()), "ok");
}

}  // namespace
