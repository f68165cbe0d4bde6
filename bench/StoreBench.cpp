// The task store as the program and the tool meet it, with 1,000, 10,000 and 65,535 tasks:
// the list's summary walk (with short notes, and with notes of 10,000 characters), a full
// walk, a restricted walk and fetching a task by its identifier, in this process; and, run
// as separate processes the way people and scripts run it, handheld tasks add and tasks list
// (beside the sqlite3 tool printing the same rows in order).
//
// The stores are filled in one transaction through the object store (BeginStoreBatch), so
// that making 65,535 tasks takes seconds. BM_HandheldAddsInARow adds 3,000 tasks one process
// after the other and takes some minutes; its counters compare the first and the last adds
// and tell how large the write-ahead log grew.
#include "app/StoreServer.h"
#include "bench/BenchDirectories.h"
#include "core/Device.h"
#include "objstore/ObjectStore.h"
#include "registry/Registry.h"
#include "store/TaskStore.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

enum class Notes { Short, Long };

constexpr int kLongNoteCharacters = 10000;

struct Device {
    std::string directory;
    std::vector<LONG> oids;
};

using bench::BinDirectory;

std::string NewDirectory()
{
    return bench::NewDirectory("bench");
}

// Closes this process's store and registry, so that the tool's processes find the files as
// a lone user would: the last to close folds the log into the file.
void CloseFiles()
{
    platform::CloseObjectStore();
    platform::CloseRegistry();
}

void Use(const std::string& directory)
{
    platform::SetDeviceDirectory(directory);
    platform::SetProgramDirectory(BinDirectory());
}

TaskRecord MakeTask(int i, Notes notes)
{
    TaskRecord record;
    std::u16string subject = u"Task " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
    record.Subject = subject.c_str();
    record.Complete = i % 3 == 0;
    record.Importance = i % 3;
    SYSTEMTIME due{};
    due.wYear = 2026;
    due.wMonth = static_cast<WORD>(1 + i % 12);
    due.wDay = static_cast<WORD>(1 + i % 28);
    record.DueDate.Set(due);
    if (notes == Notes::Long) {
        std::u16string body(kLongNoteCharacters, static_cast<char16_t>(u'a' + i % 26));
        record.Body = body.c_str();
    }
    return record;
}

// A device holding this many tasks, made on first use and kept for the run.
Device& Prepared(int tasks, Notes notes)
{
    static std::map<std::pair<int, Notes>, Device> devices;
    auto found = devices.find({tasks, notes});
    if (found != devices.end())
        return found->second;
    Device& device = devices[{tasks, notes}];
    device.directory = NewDirectory();
    Use(device.directory);
    RegisterStoreServer();
    TaskStore store(nullptr, nullptr);
    store.Open();
    platform::BeginStoreBatch();
    for (int i = 0; i < tasks; ++i) {
        TaskRecord record = MakeTask(i, notes);
        store.CreateTask(record);
        device.oids.push_back(record.Oid);
    }
    platform::EndStoreBatch(TRUE);
    store.ClearUndo();
    store.Close();
    CloseFiles();
    return device;
}

void Walk(benchmark::State& state, Notes notes, ReadMode mode, const WCHAR* restriction)
{
    Device& device = Prepared(static_cast<int>(state.range(0)), notes);
    Use(device.directory);
    TaskStore store(nullptr, nullptr);
    store.Open();
    int read = 0;
    for (auto _ : state) {
        store.Query(restriction);
        int count = store.Count();
        read = 0;
        if (store.First()) {
            do {
                TaskRecord* record = store.ReadCurrentTask(mode);
                benchmark::DoNotOptimize(record);
                store.ReleaseRecord(record);
                ++read;
            } while (store.Next() && read < count);
        }
        store.EndQuery();
    }
    state.counters["tasks"] = read;
    store.Close();
    CloseFiles();
}

void BM_SummaryWalk(benchmark::State& state)
{
    Walk(state, Notes::Short, ReadMode::Summary, nullptr);
}
void BM_SummaryWalkLongNotes(benchmark::State& state)
{
    Walk(state, Notes::Long, ReadMode::Summary, nullptr);
}
void BM_FullWalk(benchmark::State& state)
{
    Walk(state, Notes::Short, ReadMode::Full, nullptr);
}
void BM_FullWalkLongNotes(benchmark::State& state)
{
    Walk(state, Notes::Long, ReadMode::Full, nullptr);
}
void BM_RestrictedSummaryWalk(benchmark::State& state)
{
    Walk(state, Notes::Short, ReadMode::Summary, u"[Complete]=0 AND [DueDate]<=\"6/30/2026\"");
}

// Tasks fetched one after another from all over the store, as the list does for each
// change it hears of.
void BM_GetTaskByOid(benchmark::State& state)
{
    Device& device = Prepared(static_cast<int>(state.range(0)), Notes::Short);
    Use(device.directory);
    TaskStore store(nullptr, nullptr);
    store.Open();
    size_t i = 0;
    for (auto _ : state) {
        i = (i + 7919) % device.oids.size();
        TaskRecord* record = store.GetTaskByOid(device.oids[i]);
        benchmark::DoNotOptimize(record);
        store.ReleaseRecord(record);
    }
    store.Close();
    CloseFiles();
}

// Runs a program with its output thrown away; its exit status, or -1.
int Run(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Handheld(const Device& device, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"--device", device.directory});
    return Run(BinDirectory() + "/handheld", arguments);
}

void BM_HandheldAdd(benchmark::State& state)
{
    Device& device = Prepared(static_cast<int>(state.range(0)), Notes::Short);
    for (auto _ : state) {
        if (Handheld(device, {"tasks", "add", "--subject", "Added"}) != 0)
            state.SkipWithError("handheld tasks add failed");
    }
}

void BM_HandheldList(benchmark::State& state)
{
    Device& device = Prepared(static_cast<int>(state.range(0)), Notes::Short);
    for (auto _ : state) {
        if (Handheld(device, {"tasks", "list"}) != 0)
            state.SkipWithError("handheld tasks list failed");
    }
}

// The same rows, in the same order, printed by SQLite's own tool from the store file.
void BM_Sqlite3List(benchmark::State& state)
{
    Device& device = Prepared(static_cast<int>(state.range(0)), Notes::Short);
    std::string sql = "SELECT oid, props FROM ce_records WHERE db = "
                      "(SELECT oid FROM ce_databases WHERE name = 'Tasks Database') ORDER BY oid";
    for (auto _ : state) {
        if (Run("/usr/bin/sqlite3", {"-readonly", device.directory + "/store.db", sql}) != 0)
            state.SkipWithError("sqlite3 is not there or failed");
    }
}

long long FileSize(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

// Adds by separate processes, one after the other, on a device that starts empty: the last
// adds cost what the first did, and the log stays small.
void BM_HandheldAddsInARow(benchmark::State& state)
{
    Device device;
    device.directory = NewDirectory();
    std::vector<double> milliseconds;
    long long largestLog = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (Handheld(device, {"tasks", "add", "--subject", "In a row"}) != 0)
            state.SkipWithError("handheld tasks add failed");
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        milliseconds.push_back(took.count());
        largestLog = std::max(largestLog, FileSize(device.directory + "/store.db-wal"));
    }
    size_t ends = std::min<size_t>(100, milliseconds.size() / 2);
    if (ends > 0) {
        auto mean = [&](size_t from) {
            double total = 0;
            for (size_t i = from; i < from + ends; ++i)
                total += milliseconds[i];
            return total / static_cast<double>(ends);
        };
        state.counters["first_ms"] = mean(0);
        state.counters["last_ms"] = mean(milliseconds.size() - ends);
    }
    state.counters["log_bytes"] = static_cast<double>(largestLog);
}

}  // namespace

BENCHMARK(BM_SummaryWalk)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryWalkLongNotes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullWalk)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullWalkLongNotes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestrictedSummaryWalk)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetTaskByOid)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandheldAdd)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_HandheldList)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Sqlite3List)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HandheldAddsInARow)->Unit(benchmark::kMillisecond)->Iterations(3000);
BENCHMARK_MAIN();
