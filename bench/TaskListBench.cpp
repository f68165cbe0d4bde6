// The task list with many tasks: an in-process Refresh of the list (query, summary reads,
// fill, the default three-key sort), a re-sort, an import of tasks into a running list (the
// notifications handled, the list sorted once), and a whole headless run of the program
// (start, fill, sort, paint, close) with its peak memory and the processor time it used, at
// 10,000 and 65,535 tasks.
#include "app/StoreServer.h"
#include "bench/BenchDirectories.h"
#include "commctrl/CommCtrl.h"
#include "core/Device.h"
#include "display/Display.h"
#include "frame/FrameSettings.h"
#include "loader/Loader.h"
#include "tasklist/TaskListHost.h"
#include "tasklist/TaskListView.h"
#include "text/KanjiControls.h"
#include "user/User.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using bench::BinDirectory;

// Subjects, dates and importance spread so that every sort key has work to do.
void FillStore(TaskStore& store, int count)
{
    const char16_t* words[] = {u"Call", u"Buy", u"Write", u"Fix", u"Plan", u"Pay", u"Read", u"Send"};
    for (int i = 0; i < count; ++i) {
        TaskRecord record;
        std::u16string subject = std::u16string(words[i % 8]) + u" item " + std::u16string(1, u'A' + (i * 7) % 26);
        record.Subject = subject.c_str();
        record.Complete = i % 5 == 0;
        record.Importance = (i / 3) % 3;
        if (i % 4) {
            SYSTEMTIME due{};
            due.wYear = static_cast<WORD>(2026 + i % 2);
            due.wMonth = static_cast<WORD>(1 + i % 12);
            due.wDay = static_cast<WORD>(1 + (i / 12) % 28);
            record.DueDate.Set(due);
        }
        store.CreateTask(record);
    }
    store.ClearUndo();
}

std::map<int, std::string>& Devices()
{
    static std::map<int, std::string> devices;
    return devices;
}

void RemoveDevices()
{
    if (std::getenv("TASKLIST_BENCH_DEVICES"))
        return;
    for (const auto& device : Devices())
        std::system(("rm -rf '" + device.second + "'").c_str());
}

// A device directory holding `count` tasks, made once per run of the benchmarks and
// removed at exit. With TASKLIST_BENCH_DEVICES=DIR the devices are kept in DIR/tasks-COUNT
// and used again by later runs (and by profilers of the program itself).
std::string PreparedDevice(int count)
{
    std::map<int, std::string>& devices = Devices();
    auto found = devices.find(count);
    if (found != devices.end())
        return found->second;
    const char* kept = std::getenv("TASKLIST_BENCH_DEVICES");
    std::string directory;
    bool made = false;
    if (kept) {
        directory = std::string(kept) + "/tasks-" + std::to_string(count);
        made = access((directory + "/done").c_str(), F_OK) == 0;
        platform::MakeDirectories(directory);
    } else {
        char pattern[] = "/tmp/varnock-listbench-XXXXXX";
        directory = mkdtemp(pattern);
        if (devices.empty())
            std::atexit(RemoveDevices);
        devices[count] = directory;
    }
    platform::SetDeviceDirectory(directory);
    platform::SetProgramDirectory(BinDirectory());
    RegisterStoreServer();
    if (!made) {
        TaskStore store{HWND(), HMODULE()};
        store.Open();
        FillStore(store, count);
        if (kept)
            std::system(("touch '" + directory + "/done'").c_str());
    }
    if (kept)
        devices[count] = directory;
    return directory;
}

class BenchHost : public TaskListHost {
public:
    void GetListArea(RECT& area) override { area = RECT{0, 24, 240, 300}; }
    void SetStatusText(int, const WCHAR*) override {}
};

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A list opened in process on a prepared device, with a headless screen.
struct OpenList {
    explicit OpenList(int count)
    {
        std::string device = PreparedDevice(count);
        platform::SetDeviceDirectory(device);
        platform::Display::Instance().Open(240, 320, 1, true);
        InitCommonControls();
        KanjiControls::SetCurrent(&kanji);
        kanji.Deactivate();
        resources = LoadLibraryW(u"VKRESDLL.dll");
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = HostProc;
        windowClass.lpszClassName = u"ListBenchHost";
        RegisterClassW(&windowClass);
        window = CreateWindowExW(0, u"ListBenchHost", u"", WS_VISIBLE, 0, 0, 240, 320, HWND(), HMENU(), HINSTANCE(),
                                 nullptr);
        list = std::make_unique<TaskListView>(window, HINSTANCE(), resources, u"Varnock", host, useKctrl, frameSettings);
        current = list.get();
        list->Open();
        Pump();  // the thread's queue exists from here on, so posts to the window arrive
    }
    ~OpenList()
    {
        current = nullptr;
        list.reset();
        DestroyWindow(window);
        UnregisterClassW(u"ListBenchHost", HINSTANCE());
        FreeLibrary(resources);
        KanjiControls::SetCurrent(nullptr);
    }
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (current && (message == DB_CEOID_CREATED || message == DB_CEOID_CHANGED ||
                        message == DB_CEOID_RECORD_DELETED)) {
            return current->OnStoreNotification(message, wParam, lParam);
        }
        if (current && message == WM_DRAWITEM)
            current->DrawRow(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    static inline TaskListView* current = nullptr;
    KanjiControls kanji;
    HMODULE resources{};
    HWND window{};
    BenchHost host;
    int useKctrl = 0;
    FrameSettings frameSettings;
    std::unique_ptr<TaskListView> list;
};

void BM_Refresh(benchmark::State& state)
{
    OpenList open(static_cast<int>(state.range(0)));
    open.list->Refresh(kViewSaved);
    size_t before = mallinfo2().uordblks;
    open.list->Rows()->Clear();
    ListView_DeleteAllItems(open.list->ListWindow());
    size_t empty = mallinfo2().uordblks;
    for (auto _ : state)
        open.list->Refresh(kViewSaved);
    state.counters["tasks"] = open.list->Rows()->Count();
    state.counters["rows_items_KB"] = static_cast<double>(before - empty) / 1024.0;
}

void BM_Resort(benchmark::State& state)
{
    OpenList open(static_cast<int>(state.range(0)));
    open.list->Refresh(kViewSaved);
    for (auto _ : state)
        open.list->Resort();
}

// Tasks created by another session while the list runs: the time is that of handling the
// waiting notifications, each task read and added, and the one sort at the end.
void BM_ImportIntoRunningList(benchmark::State& state)
{
    int count = static_cast<int>(state.range(0));
    OpenList open(1);
    open.list->Refresh(kViewSaved);
    TaskStore writer{HWND(), open.resources};
    writer.Open();
    for (auto _ : state) {
        state.PauseTiming();
        FillStore(writer, count);
        state.ResumeTiming();
        Pump();
    }
    state.counters["tasks"] = open.list->Rows()->Count();
}

// The program on a prepared device, headless and without a script: it starts, fills and
// sorts the list, paints once it is idle and is closed. Peak memory in MB.
void BM_WholeRun(benchmark::State& state)
{
    std::string device = PreparedDevice(static_cast<int>(state.range(0)));
    std::string program = BinDirectory() + "/varnock";
    long peakKb = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        pid_t child = fork();
        if (child == 0) {
            setenv("HANDHELD_CLOCK", "2026-12-16T09:00:00", 1);
            execl(program.c_str(), "varnock", "--headless", "--device", device.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        peakKb = std::max(peakKb, usage.ru_maxrss);
        cpuMs += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("varnock did not run cleanly");
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["child_cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_Refresh)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resort)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportIntoRunningList)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WholeRun)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
