// handheld tasks import and tasks export, run as separate processes the way people and
// scripts run them: importing 10,000 and 65,535 tasks into an empty device (iCalendar and
// JSON), importing 10,000 again (every task updated), and exporting 10,000 in both formats.
// The files are made here, with the fields real files carry. Besides the wall time, the
// counter cpu_s gives the tool's own processor time, which a machine busy with other work
// does not inflate.
#include "bench/BenchDirectories.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// Handed to posix_spawn so the child gets this process's environment.
extern char** environ;

namespace {

using bench::BinDirectory;

std::string NewDirectory()
{
    return bench::NewDirectory("transfer-bench");
}

// Runs handheld on the device; returns its processor time in seconds, -1 when it failed.
double RunHandheld(const std::string& device, std::vector<std::string> arguments)
{
    // The program path also becomes argv[0], followed by --device and the device path, and then
    // the caller's arguments.
    std::string program = BinDirectory() + "/handheld";
    arguments.insert(arguments.begin(), {program, "--device", device});
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only stdout is discarded; the child's stderr still reaches this process's stderr.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    // A run counts as failed if wait4 reports another pid, the child did not exit normally, or the
    // exit status is nonzero; on success, rusage holds that child's user and system time.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A file of that many tasks, made once for the run.
const std::string& TaskFile(int tasks, const char* format)
{
    // Keyed by task count and format, so each file is written once and the same path is returned
    // on later calls.
    static std::map<std::pair<int, std::string>, std::string> files;
    auto key = std::make_pair(tasks, std::string(format));
    auto found = files.find(key);
    if (found != files.end())
        return found->second;
    std::string path = NewDirectory() + "/tasks." + format;
    std::ofstream out(path, std::ios::binary);
    bool ics = std::string(format) == "ics";
    out << (ics ? "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n" : "[");
    char line[512];
    // Month cycles 1..12 and day 1..28; for i = 13 that gives month 2, day 14. Every third task (i
    // % 3 == 0) is complete, and in JSON each entry after the first starts with a comma.
    for (int i = 0; i < tasks; ++i) {
        int month = 1 + i % 12, day = 1 + i % 28;
        if (ics)
            std::snprintf(line, sizeof line,
                          "BEGIN:VTODO\r\nUID:bench-%d@example.com\r\nDTSTAMP:20261216T090000Z\r\n"
                          "SUMMARY:Task number %d\\, with some text\r\nDESCRIPTION:Notes of task %d\\nsecond line\r\n"
                          "DUE;VALUE=DATE:2026%02d%02d\r\nPRIORITY:%d\r\nCATEGORIES:Work,Home\r\n%sEND:VTODO\r\n",
                          i, i, i, month, day, 1 + i % 9, i % 3 ? "" : "STATUS:COMPLETED\r\n");
        else
            std::snprintf(line, sizeof line,
                          "%s\n  {\"complete\": %s, \"importance\": \"%s\", \"start\": null, \"due\": \"2026-%02d-%02d\", "
                          "\"private\": false, \"categories\": \"Work, Home\", \"subject\": \"Task number %d, with some "
                          "text\", \"notes\": \"Notes of task %d\\r\\nsecond line\", \"uid\": \"bench-%d@example.com\"}",
                          i ? "," : "", i % 3 ? "false" : "true", i % 3 == 0 ? "low" : i % 3 == 1 ? "normal" : "high",
                          month, day, i, i, i);
        out << line;
    }
    out << (ics ? "END:VCALENDAR\r\n" : "\n]\n");
    files[key] = path;
    // The reference points into the map, and std::map keeps it valid when later keys are inserted.
    return files[key];
}

void Report(benchmark::State& state, double cpu, int runs)
{
    // A negative total means at least one run failed; otherwise cpu_s is the mean processor time
    // per run.
    if (cpu < 0)
        state.SkipWithError("handheld failed");
    else
        state.counters["cpu_s"] = cpu / runs;
}

void Import(benchmark::State& state, const char* format)
{
    const std::string& file = TaskFile(static_cast<int>(state.range(0)), format);
    double cpu = 0;
    int runs = 0;
    for (auto _ : state) {
        // Making and later removing the device are left out of the timing, so each timed import
        // starts from an empty device.
        state.PauseTiming();
        std::string device = NewDirectory();
        state.ResumeTiming();
        double used = RunHandheld(device, {"tasks", "import", file});
        // Once any run fails the total stays at -1: for example, 0.5 followed by a failure gives
        // -1, and a later 0.4 leaves it at -1.
        cpu = used < 0 || cpu < 0 ? -1 : cpu + used;
        ++runs;
        state.PauseTiming();
        std::system(("rm -rf '" + device + "'").c_str());
        state.ResumeTiming();
    }
    Report(state, cpu, runs);
}

void BM_ImportIcs(benchmark::State& state)
{
    Import(state, "ics");
}

void BM_ImportJson(benchmark::State& state)
{
    Import(state, "json");
}

// A device that imported the file once.
const std::string& Imported(int tasks)
{
    // Each device is imported once from the iCalendar file and then reused by BM_ImportAgain and
    // both exports.
    static std::map<int, std::string> devices;
    auto found = devices.find(tasks);
    if (found != devices.end())
        return found->second;
    std::string device = NewDirectory();
    RunHandheld(device, {"tasks", "import", TaskFile(tasks, "ics")});
    return devices[tasks] = device;
}

void BM_ImportAgain(benchmark::State& state)
{
    const std::string& device = Imported(static_cast<int>(state.range(0)));
    double cpu = 0;
    int runs = 0;
    for (auto _ : state) {
        // The same device is used for every iteration, so each import runs against the tasks the
        // previous one left behind.
        double used = RunHandheld(device, {"tasks", "import", TaskFile(static_cast<int>(state.range(0)), "ics")});
        cpu = used < 0 || cpu < 0 ? -1 : cpu + used;
        ++runs;
    }
    Report(state, cpu, runs);
}

void Export(benchmark::State& state, const char* format)
{
    const std::string& device = Imported(static_cast<int>(state.range(0)));
    // The export is written inside the device directory and overwritten by each iteration.
    std::string out = device + "/export." + format;
    double cpu = 0;
    int runs = 0;
    for (auto _ : state) {
        double used = RunHandheld(device, {"tasks", "export", "--format", format, "-o", out});
        cpu = used < 0 || cpu < 0 ? -1 : cpu + used;
        ++runs;
    }
    Report(state, cpu, runs);
}

void BM_ExportIcs(benchmark::State& state)
{
    Export(state, "ics");
}

void BM_ExportJson(benchmark::State& state)
{
    Export(state, "json");
}

}  // namespace

// Real time is used because the work runs in child processes, whose processor time this process
// does not count; cpu_s reports the children's processor time.
BENCHMARK(BM_ImportIcs)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportJson)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportAgain)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ExportIcs)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ExportJson)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_MAIN();
