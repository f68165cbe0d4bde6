// The device's two database files, the registry and the object store, stand on one SQLite
// layer and so behave alike. Each case runs on both, through the calls programs make; other
// processes are forked children, which end cleanly (exit) or not (_exit, as a crash would).
#include "sqlite/tests/FaultVfs.h"

#include "objstore/ObjectStore.h"
#include "registry/Registry.h"
#include "sqlite/LockWait.h"
#include "sqlite/ResultCodes.h"

#include "core/DateTime.h"
#include "core/Device.h"
#include "core/LastError.h"
#include "core/WideText.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using sqlite_test::FaultVfs;

constexpr DWORD kLongWaitMs = 20000;
constexpr size_t kChangeBytes = 600;

std::vector<BYTE> Payload(int n)
{
    return std::vector<BYTE>(kChangeBytes, static_cast<BYTE>(n));
}

// The registry: each change is a value "vN" of its own.
DWORD RegistryChange(int n)
{
    HKEY key = nullptr;
    LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Changes", 0, nullptr, 0, 0, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return static_cast<DWORD>(status);
    std::u16string name = u"v" + platform::Utf8ToUtf16(std::to_string(n));
    std::vector<BYTE> bytes = Payload(n);
    status = RegSetValueExW(key, name.c_str(), 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    return static_cast<DWORD>(status);
}

int RegistryCount()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Changes", 0, 0, &key) != ERROR_SUCCESS)
        return 0;
    int count = 0;
    for (;; ++count) {
        WCHAR name[32];
        DWORD length = 32;
        if (RegEnumValueW(key, static_cast<DWORD>(count), name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
    }
    RegCloseKey(key);
    return count;
}

DWORD RegistryTouch()
{
    HKEY key = nullptr;
    LONG status = RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, 0, &key);
    RegCloseKey(key);
    return static_cast<DWORD>(status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status);
}

// The object store: each change is a record of its own in one database.
HANDLE OpenChanges(bool create)
{
    CEOID oid = 0;
    HANDLE database = CeOpenDatabase(&oid, u"Changes", 0, 0, nullptr);
    if (database == INVALID_HANDLE_VALUE && create && CeCreateDatabase(u"Changes", 0, 0, nullptr)) {
        oid = 0;
        database = CeOpenDatabase(&oid, u"Changes", 0, 0, nullptr);
    }
    return database;
}

DWORD StoreChange(int n)
{
    HANDLE database = OpenChanges(true);
    if (database == INVALID_HANDLE_VALUE)
        return GetLastError();
    std::vector<BYTE> bytes = Payload(n);
    CEPROPVAL values[2] = {};
    values[0].propid = PROPID_FROM(1, CEVT_I4);
    values[0].val.lVal = n;
    values[1].propid = PROPID_FROM(2, CEVT_BLOB);
    values[1].val.blob = CEBLOB{static_cast<DWORD>(bytes.size()), bytes.data()};
    DWORD error = CeWriteRecordProps(database, 0, 2, values) ? ERROR_SUCCESS : GetLastError();
    CloseHandle(database);
    return error;
}

int StoreCount()
{
    CEOID oid = 0;
    HANDLE database = CeOpenDatabase(&oid, u"Changes", 0, 0, nullptr);
    if (database == INVALID_HANDLE_VALUE)
        return 0;
    CEOIDINFO info{};
    int count = CeOidGetInfo(oid, &info) ? info.infDatabase.wNumRecords : -1;
    CloseHandle(database);
    return count;
}

DWORD StoreTouch()
{
    HANDLE database = OpenChanges(false);
    DWORD error = database != INVALID_HANDLE_VALUE || GetLastError() == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS
                                                                                              : GetLastError();
    if (database != INVALID_HANDLE_VALUE)
        CloseHandle(database);
    return error;
}

struct FileKind {
    const char* file;
    // Confirms change n; the error, ERROR_SUCCESS when it is confirmed.
    DWORD (*change)(int n);
    // How many changes the file holds.
    int (*count)();
    // A call that opens the file and reads next to nothing.
    DWORD (*touch)();
    void (*close)();
};

void PrintTo(const FileKind& kind, std::ostream* out)
{
    *out << kind.file;
}

const FileKind kKinds[] = {
    {"registry.db", RegistryChange, RegistryCount, RegistryTouch, platform::CloseRegistry},
    {"store.db", StoreChange, StoreCount, StoreTouch, platform::CloseObjectStore},
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

long long FileSize(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// Runs body in a child process that ends cleanly (exit, which closes the files) or as a
// crash would (_exit); returns its exit status.
int InChild(const std::function<int()>& body, bool clean)
{
    pid_t child = fork();
    if (child == 0) {
        int status = body();
        if (clean)
            std::exit(status);
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

class DeviceFileTest : public ::testing::TestWithParam<FileKind> {
protected:
    void SetUp() override
    {
        SYSTEMTIME clock{2026, 12, 3, 16, 9, 15, 0, 0};
        platform::SetFixedClock(clock);
        device_ = NewDevice();
        platform::SetDeviceDirectory(device_);
        platform::sqlite::SetLockWait(kLongWaitMs);
    }
    void TearDown() override
    {
        GetParam().close();
        for (const std::string& device : devices_)
            std::system(("rm -rf '" + device + "'").c_str());
        platform::sqlite::SetLockWait(platform::sqlite::kInteractiveLockWaitMs);
        platform::ClearFixedClock();
    }

    std::string NewDevice()
    {
        char pattern[] = "/tmp/varnock-devicefile-XXXXXX";
        std::string device = mkdtemp(pattern) ? pattern : "";
        devices_.push_back(device);
        return device;
    }
    std::string Path() const { return device_ + "/" + GetParam().file; }
    std::string Kept() const { return Path() + ".damaged-20261216-091500"; }

    // Confirms changes first..last in a child that then ends as told.
    int ChangesInChild(int first, int last, bool clean)
    {
        const FileKind& kind = GetParam();
        return InChild(
            [&] {
                for (int n = first; n <= last; ++n)
                    if (kind.change(n) != ERROR_SUCCESS)
                        return 1;
                return 0;
            },
            clean);
    }

    // Confirms one change in this process, capturing what is said on stderr.
    std::string ChangeReporting(int n, DWORD* error)
    {
        ::testing::internal::CaptureStderr();
        *error = GetParam().change(n);
        return ::testing::internal::GetCapturedStderr();
    }

    std::string device_;

private:
    std::vector<std::string> devices_;
};

// A file that lost its contents is not taken for a new one: it is kept and reported.
TEST_P(DeviceFileTest, EmptyFileIsDamageNotANewFile)
{
    WriteFile(Path(), "");
    DWORD error = 0;
    std::string report = ChangeReporting(1, &error);
    EXPECT_EQ(error, ERROR_SUCCESS);
    EXPECT_NE(report.find("is empty"), std::string::npos) << report;
    EXPECT_NE(report.find(Kept()), std::string::npos) << report;
    EXPECT_EQ(FileSize(Kept()), 0);
    EXPECT_EQ(GetParam().count(), 1);
}

TEST_P(DeviceFileTest, EmptyFileBesideItsLogIsDamage)
{
    ASSERT_EQ(ChangesInChild(1, 3, false), 0);
    std::string log = ReadFile(Path() + "-wal");
    ASSERT_FALSE(log.empty()) << "the changes are in the log";
    WriteFile(Path(), "");
    DWORD error = 0;
    std::string report = ChangeReporting(4, &error);
    EXPECT_EQ(error, ERROR_SUCCESS);
    EXPECT_NE(report.find("is empty"), std::string::npos) << report;
    EXPECT_EQ(ReadFile(Kept() + "-wal"), log) << "the log is kept with its file";
}

struct LogDamage {
    const char* what;
    long offset;         // from the start of the log; negative: from its end
    const char* report;  // part of the report; null: nothing is reported
    int changesLeft;
};

// The log of an unclean end is checked before SQLite reads it: a damaged log that SQLite
// would drop with committed changes in it is kept aside with its file; a torn last write is
// not damage.
TEST_P(DeviceFileTest, DamagedLogIsKeptAsideNotDropped)
{
    const LogDamage cases[] = {
        {"a salt in the log's header", 17, "header is damaged", 1},
        {"the first page", 32 + 24 + 200, "damaged at frame 1", 1},
        {"the last page, a write that may have been torn", -100, nullptr, 2 + 1},
    };
    for (const LogDamage& c : cases) {
        device_ = NewDevice();
        platform::SetDeviceDirectory(device_);
        ASSERT_EQ(ChangesInChild(1, 3, false), 0) << c.what;
        std::string log = ReadFile(Path() + "-wal");
        ASSERT_GT(log.size(), 32u + 3 * 24) << c.what;
        size_t at = c.offset >= 0 ? static_cast<size_t>(c.offset) : log.size() - static_cast<size_t>(-c.offset);
        log[at] = static_cast<char>(log[at] ^ 0x5A);
        log[at + 1] = static_cast<char>(log[at + 1] ^ 0x5A);
        WriteFile(Path() + "-wal", log);
        DWORD error = 0;
        std::string report = ChangeReporting(4, &error);
        EXPECT_EQ(error, ERROR_SUCCESS) << c.what;
        if (c.report) {
            EXPECT_NE(report.find(c.report), std::string::npos) << c.what << ": " << report;
            EXPECT_EQ(ReadFile(Kept() + "-wal"), log) << c.what;
        } else {
            EXPECT_EQ(report, "") << c.what;
        }
        EXPECT_EQ(GetParam().count(), c.changesLeft) << c.what;
        GetParam().close();
    }
}

// A fresh file must never start beside the log of an old one: when a companion cannot be
// moved aside, the file stays closed. The companion is made immovable by a bind mount, in a
// mount namespace of a child's own.
TEST_P(DeviceFileTest, CompanionThatCannotBeMovedKeepsTheFileClosed)
{
    const FileKind& kind = GetParam();
    std::string path = Path();
    std::string errors = device_ + "/stderr";
    int status = InChild(
        [&] {
            if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return 77;
            if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return 77;
            WriteFile(path, "not a database at all");
            WriteFile(path + "-wal", "an old log");
            WriteFile(path + ".other", "another file");
            if (mount((path + ".other").c_str(), (path + "-wal").c_str(), nullptr, MS_BIND, nullptr) != 0)
                return 77;
            int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, STDERR_FILENO);
            DWORD first = kind.change(1);
            DWORD second = kind.change(2);
            umount((path + "-wal").c_str());
            return first == ERROR_SUCCESS || second == ERROR_SUCCESS ? 1 : 0;
        },
        true);
    if (status == 77)
        GTEST_SKIP() << "no mount namespace for the test";
    EXPECT_EQ(status, 0) << "the file was opened beside an old log";
    EXPECT_NE(ReadFile(errors).find("cannot be moved aside"), std::string::npos) << ReadFile(errors);
}

// Every confirmed change reaches the disk before the call returns, so it survives a power
// loss: the log is synced at each commit.
TEST_P(DeviceFileTest, ConfirmedChangeIsSyncedBeforeTheCallReturns)
{
    FaultVfs::Install();
    ASSERT_EQ(GetParam().change(1), ERROR_SUCCESS);
    FaultVfs::ResetCounts();
    ASSERT_EQ(GetParam().change(2), ERROR_SUCCESS);
    EXPECT_GE(FaultVfs::Counted().logSyncs, 1);
    GetParam().close();
    FaultVfs::Remove();
}

// Each process that ends leaves its changes folded into the file and the log empty: the log
// does not grow from one process to the next, and the file alone holds every change.
TEST_P(DeviceFileTest, EachProcessLeavesItsChangesInTheFile)
{
    for (int n = 1; n <= 3; ++n) {
        ASSERT_EQ(ChangesInChild(n, n, true), 0);
        EXPECT_LE(FileSize(Path() + "-wal"), 0) << "after process " << n;
        std::string copy = NewDevice();
        WriteFile(copy + "/" + GetParam().file, ReadFile(Path()));
        platform::SetDeviceDirectory(copy);
        EXPECT_EQ(GetParam().count(), n) << "the file alone, after process " << n;
        GetParam().close();
        platform::SetDeviceDirectory(device_);
    }
}

// A process that writes for a long time without closing the file keeps the log small: it is
// folded into the file as it grows (SQLite's automatic checkpoint, 1,000 pages) and started
// over. Each change commits at least one page (4,120 bytes in the log), so a log never
// started over would pass the bound.
TEST_P(DeviceFileTest, LongRunningWriterKeepsTheLogSmall)
{
    constexpr int kChanges = 1200;
    constexpr long long kLogBound = 4 * 1024 * 1024 + 512 * 1024;
    long long largest = 0;
    for (int n = 1; n <= kChanges; ++n) {
        ASSERT_EQ(GetParam().change(n), ERROR_SUCCESS) << n;
        largest = std::max(largest, FileSize(Path() + "-wal"));
    }
    EXPECT_EQ(GetParam().count(), kChanges);
    EXPECT_GT(largest, 0) << "the changes went through the log";
    EXPECT_LE(largest, kLogBound);
}

// The full check reads the whole file; it runs only when the file did not end cleanly.
TEST_P(DeviceFileTest, FullCheckRunsOnlyAfterAnUncleanEnd)
{
    for (int n = 1; n <= 300; ++n)
        ASSERT_EQ(GetParam().change(n), ERROR_SUCCESS);
    GetParam().close();
    long long pages = FileSize(Path()) / 4096;
    FaultVfs::Install();
    FaultVfs::ResetCounts();
    ASSERT_EQ(GetParam().touch(), ERROR_SUCCESS);
    long long afterClean = FaultVfs::Counted().mainReads;
    GetParam().close();
    ASSERT_EQ(ChangesInChild(301, 301, false), 0);
    FaultVfs::ResetCounts();
    ASSERT_EQ(GetParam().touch(), ERROR_SUCCESS);
    long long afterCrash = FaultVfs::Counted().mainReads;
    GetParam().close();
    FaultVfs::Remove();
    EXPECT_LT(afterClean, pages / 4) << "a clean start reads a few pages of " << pages;
    EXPECT_GE(afterCrash, pages * 3 / 4) << "the check after a crash reads the file's " << pages << " pages";
}

// A file locked by another process does not hold a caller up for long: with the default
// wait the call fails soon, with ERROR_SHARING_VIOLATION, while the other still holds the
// lock (it lets go only when told, or after 5 s).
TEST_P(DeviceFileTest, LockedFileFailsTheCallWithinTheWait)
{
    ASSERT_EQ(GetParam().change(1), ERROR_SUCCESS);
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    std::string path = Path();
    pid_t holder = fork();
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        int result = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        char mark = result == SQLITE_OK ? 'L' : 'F';
        [[maybe_unused]] ssize_t written = write(locked[1], &mark, 1);
        pollfd wait{release[0], POLLIN, 0};
        poll(&wait, 1, 5000);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    char mark = 0;
    ASSERT_EQ(read(locked[0], &mark, 1), 1);
    ASSERT_EQ(mark, 'L');
    platform::sqlite::SetLockWait(platform::sqlite::kInteractiveLockWaitMs);
    EXPECT_EQ(GetParam().change(2), ERROR_SHARING_VIOLATION);
    [[maybe_unused]] ssize_t written = write(release[1], "x", 1);
    int status = 0;
    waitpid(holder, &status, 0);
    platform::sqlite::SetLockWait(kLongWaitMs);
    EXPECT_EQ(GetParam().change(3), ERROR_SUCCESS) << "once the lock is free";
    for (int fd : {locked[0], locked[1], release[0], release[1]})
        close(fd);
}

// Nor does a file that another process is opening or closing (after a crash, opening runs
// the full check, which takes a while on a large file): the call fails within the wait.
TEST_P(DeviceFileTest, FileBeingOpenedElsewhereFailsTheCallWithinTheWait)
{
    ASSERT_EQ(GetParam().change(1), ERROR_SUCCESS);
    GetParam().close();
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    std::string lockPath = Path() + ".lock";
    pid_t holder = fork();
    if (holder == 0) {
        int fd = open(lockPath.c_str(), O_RDWR);
        struct flock opening {};
        opening.l_type = F_WRLCK;
        opening.l_whence = SEEK_SET;
        opening.l_start = 0;
        opening.l_len = 1;
        char mark = fd >= 0 && fcntl(fd, F_OFD_SETLK, &opening) == 0 ? 'L' : 'F';
        [[maybe_unused]] ssize_t written = write(locked[1], &mark, 1);
        pollfd wait{release[0], POLLIN, 0};
        poll(&wait, 1, 5000);
        _exit(0);
    }
    char mark = 0;
    ASSERT_EQ(read(locked[0], &mark, 1), 1);
    ASSERT_EQ(mark, 'L');
    platform::sqlite::SetLockWait(platform::sqlite::kInteractiveLockWaitMs);
    EXPECT_EQ(GetParam().change(2), ERROR_SHARING_VIOLATION);
    [[maybe_unused]] ssize_t written = write(release[1], "x", 1);
    waitpid(holder, nullptr, 0);
    platform::sqlite::SetLockWait(kLongWaitMs);
    EXPECT_EQ(GetParam().change(3), ERROR_SUCCESS) << "once the file is free";
    for (int fd : {locked[0], locked[1], release[0], release[1]})
        close(fd);
}

INSTANTIATE_TEST_SUITE_P(Files, DeviceFileTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<FileKind>& info) {
                             return std::string(info.param.file) == "registry.db" ? "Registry" : "Store";
                         });

TEST(ResultCodesTest, DamageIsTheSameForEveryFile)
{
    struct Case {
        int result;
        bool damage;
        DWORD error;
    } const cases[] = {
        {SQLITE_CORRUPT, true, ERROR_BADDB},
        {SQLITE_CORRUPT_INDEX, true, ERROR_BADDB},
        {SQLITE_NOTADB, true, ERROR_BADDB},
        {SQLITE_FORMAT, true, ERROR_BADDB},
        {SQLITE_BUSY, false, ERROR_SHARING_VIOLATION},
        {SQLITE_BUSY_SNAPSHOT, false, ERROR_SHARING_VIOLATION},
        {SQLITE_LOCKED, false, ERROR_SHARING_VIOLATION},
        {SQLITE_FULL, false, ERROR_DISK_FULL},
        {SQLITE_READONLY, false, ERROR_ACCESS_DENIED},
        {SQLITE_IOERR_WRITE, false, ERROR_CANTWRITE},
        {SQLITE_OK, false, ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::sqlite::IsDamage(c.result), c.damage) << c.result;
        EXPECT_EQ(platform::sqlite::ErrorFromResult(c.result, true), c.error) << c.result;
    }
}

}  // namespace
