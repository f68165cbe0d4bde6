/*
 * Each test gets its own temporary directory as the device, removed in TearDown. The SQLite lock
 * wait is raised for the test and set back to the interactive wait afterwards. Handles opened by
 * CreateAndOpen are collected and closed before the directory goes. The property builders return
 * zeroed values that point at the caller's text or bytes, so that memory must outlive the write.
 * WriterProcess forks the writer program and reads its standard output through a pipe.
 */
#include "objstore/tests/StoreTestSupport.h"

#include "core/Device.h"
#include "core/LastError.h"
#include "core/Memory.h"
#include "sqlite/LockWait.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <ftw.h>
#include <sys/wait.h>
#include <unistd.h>

namespace objstore_test {

namespace {

// This is nftw's callback. FTW_DEPTH visits a directory's contents before the directory itself, so
// remove only meets directories that are already empty.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

std::string ProgramDirectory()
{
    char path[PATH_MAX];
    // readlink does not add a terminator and returns -1 on failure. The path then becomes empty,
    // and so does the directory. For example, "/a/bin/tests" gives "/a/bin".
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string exe(path, length > 0 ? static_cast<size_t>(length) : 0);
    return exe.substr(0, exe.find_last_of('/'));
}

}  // namespace

std::string MakeTemporaryDirectory()
{
    char pattern[] = "/tmp/objstore-test-XXXXXX";
    // mkdtemp fills in the Xs in place, so pattern holds the new path. An empty result is what
    // SetUp asserts against and RemoveTree ignores.
    return mkdtemp(pattern) ? pattern : "";
}

void RemoveTree(const std::string& path)
{
    if (!path.empty())
        nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void StoreTest::SetUp()
{
    device_ = MakeTemporaryDirectory();
    ASSERT_FALSE(device_.empty());
    platform::SetDeviceDirectory(device_);
    // The multi-process tests run writers at once; they wait for each other as a tool would.
    platform::sqlite::SetLockWait(kTestLockWaitMs);
}

void StoreTest::TearDown()
{
    // Handles are closed before the tree is removed.
    for (HANDLE handle : handles_)
        CloseHandle(handle);
    RemoveTree(device_);
    platform::sqlite::SetLockWait(platform::sqlite::kInteractiveLockWaitMs);
}

HANDLE StoreTest::CreateAndOpen(const char16_t* name, DWORD flags, HWND notify, CEOID* oid)
{
    // EXPECT rather than ASSERT lets the test go on, and even a failed handle is recorded and
    // later closed.
    CEOID created = CeCreateDatabase(name, 0, 0, nullptr);
    EXPECT_NE(created, 0u) << "error " << GetLastError();
    CEOID opened = 0;
    HANDLE handle = CeOpenDatabase(&opened, name, 0, flags, notify);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    EXPECT_EQ(opened, created);
    if (oid)
        *oid = opened;
    handles_.push_back(handle);
    return handle;
}

CEPROPVAL I2(WORD number, SHORT value)
{
    CEPROPVAL property{};
    property.propid = PROPID_FROM(number, CEVT_I2);
    property.val.iVal = value;
    return property;
}

CEPROPVAL I4(WORD number, LONG value)
{
    CEPROPVAL property{};
    property.propid = PROPID_FROM(number, CEVT_I4);
    property.val.lVal = value;
    return property;
}

CEPROPVAL Text(WORD number, const char16_t* value)
{
    CEPROPVAL property{};
    property.propid = PROPID_FROM(number, CEVT_LPWSTR);
    property.val.lpwstr = const_cast<LPWSTR>(value);
    return property;
}

CEPROPVAL Blob(WORD number, const std::vector<BYTE>& bytes)
{
    CEPROPVAL property{};
    property.propid = PROPID_FROM(number, CEVT_BLOB);
    property.val.blob.dwCount = static_cast<DWORD>(bytes.size());
    property.val.blob.lpb = const_cast<LPBYTE>(bytes.data());
    return property;
}

CEPROPVAL Delete(CEPROPID propid)
{
    CEPROPVAL property{};
    property.propid = propid;
    property.wFlags = CEDB_PROPDELETE;
    return property;
}

ReadRecord::~ReadRecord()
{
    LocalFree(buffer);
}

const CEPROPVAL* ReadRecord::Find(CEPROPID propid) const
{
    for (WORD i = 0; i < count; ++i)
        if (Values()[i].propid == propid)
            return &Values()[i];
    return nullptr;
}

void Read(HANDLE database, ReadRecord* record, std::vector<CEPROPID> ids)
{
    record->count = static_cast<WORD>(ids.size());
    // With no ids, a null list asks for every property; count goes in as the number of ids asked
    // for.
    record->oid = CeReadRecordProps(database, CEDB_ALLOWREALLOC, &record->count, ids.empty() ? nullptr : ids.data(),
                                    &record->buffer, &record->size);
    record->error = record->oid ? 0 : GetLastError();
}

WriterProcess WriterProcess::Start(const std::string& device, const std::vector<std::string>& args)
{
    WriterProcess process;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return process;
    std::string program = ProgramDirectory() + "/objstore_test_writer";
    std::vector<std::string> all{program, device};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers point into `all`, which stays alive until execv replaces the child.
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    process.pid = fork();
    // In the child, standard output goes to the pipe's write end. _exit(127) after a failed execv
    // skips the forked copy's exit handlers.
    if (process.pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // The parent closes the write end so reads see end of file once the child exits. If fork
    // fails, pid is -1 and Wait returns -1.
    close(pipeFds[1]);
    process.output = pipeFds[0];
    return process;
}

int WriterProcess::Wait()
{
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        // Clearing pid after reaping makes a second Wait return -1.
        pid = -1;
        if (output >= 0)
            close(output);
        output = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return -1;
}

std::string WriterProcess::ReadOutput(size_t n)
{
    std::string text;
    char buffer[256];
    while (text.size() < n) {
        // Each read asks only for what is still missing. End of file or an error stops the loop,
        // so ReadAllOutput reads until the writer closes its output.
        ssize_t got = read(output, buffer, std::min(sizeof buffer, n - text.size()));
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

std::string WriterProcess::ReadAllOutput()
{
    return ReadOutput(SIZE_MAX);
}

void WriterProcess::Kill()
{
    if (pid > 0)
        kill(pid, SIGKILL);
    // Wait reaps the killed process; a SIGKILL ends it without a normal exit, so Wait returns -1.
    Wait();
}

}  // namespace objstore_test
