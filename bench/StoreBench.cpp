// The task store through the COM interfaces with 10,000 tasks: the list's summary walk, a
// full walk, a restricted query and fetching a task by its identifier.
#include "app/StoreServer.h"
#include "core/Device.h"
#include "store/TaskStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kTasks = 10000;

struct Fixture {
    Fixture()
    {
        char pattern[] = "/tmp/varnock-bench-XXXXXX";
        directory = mkdtemp(pattern);
        platform::SetDeviceDirectory(directory);
        const char* bin = std::getenv("VARNOCK_BIN_DIR");
        platform::SetProgramDirectory(bin ? bin : VARNOCK_BIN_DIR_DEFAULT);
        RegisterStoreServer();
        store = new TaskStore(nullptr, nullptr);
        store->Open();
        for (int i = 0; i < kTasks; ++i) {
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
            store->CreateTask(record);
            oids.push_back(record.Oid);
        }
        store->ClearUndo();
    }
    ~Fixture()
    {
        delete store;
        std::system(("rm -rf " + directory).c_str());
    }

    std::string directory;
    TaskStore* store = nullptr;
    std::vector<LONG> oids;
};

Fixture& Shared()
{
    static Fixture* fixture = new Fixture;
    return *fixture;
}

void Walk(benchmark::State& state, ReadMode mode, const WCHAR* restriction)
{
    TaskStore& store = *Shared().store;
    for (auto _ : state) {
        store.Query(restriction);
        int count = store.Count();
        int read = 0;
        if (store.First()) {
            do {
                TaskRecord* record = store.ReadCurrentTask(mode);
                benchmark::DoNotOptimize(record);
                store.ReleaseRecord(record);
                ++read;
            } while (store.Next() && read < count);
        }
        store.EndQuery();
        state.counters["tasks"] = read;
    }
}

void BM_SummaryWalk(benchmark::State& state)
{
    Walk(state, ReadMode::Summary, nullptr);
}
void BM_FullWalk(benchmark::State& state)
{
    Walk(state, ReadMode::Full, nullptr);
}
void BM_RestrictedSummaryWalk(benchmark::State& state)
{
    Walk(state, ReadMode::Summary, u"[Complete]=0 AND [DueDate]<=\"6/30/2026\"");
}

void BM_GetTaskByOid(benchmark::State& state)
{
    Fixture& fixture = Shared();
    size_t i = 0;
    for (auto _ : state) {
        TaskRecord* record = fixture.store->GetTaskByOid(fixture.oids[i++ % fixture.oids.size()]);
        benchmark::DoNotOptimize(record);
        fixture.store->ReleaseRecord(record);
    }
}

}  // namespace

BENCHMARK(BM_SummaryWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestrictedSummaryWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetTaskByOid)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
