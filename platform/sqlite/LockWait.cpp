#include "sqlite/LockWait.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <ctime>

namespace platform::sqlite {

namespace {

std::atomic<DWORD> gWaitMs{kInteractiveLockWaitMs};
std::atomic<void (*)()> gAnnounce{nullptr};

ULONGLONG MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec) / 1000000u;
}

// SQLite calls this each time it finds the lock taken; count is 0 at the start of a wait.
// Short sleeps first, so a lock held for a moment costs little; longer ones later.
int WaitForLock(void*, int count)
{
    static const int kSleepsMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    thread_local ULONGLONG started = 0;
    thread_local bool announced = false;
    ULONGLONG now = MonotonicMs();
    if (count == 0) {
        started = now;
        announced = false;
    }
    ULONGLONG waited = now - started;
    DWORD limit = gWaitMs.load();
    if (waited >= limit)
        return 0;
    void (*announce)() = gAnnounce.load();
    if (announce && !announced && waited >= kInteractiveLockWaitMs) {
        announced = true;
        announce();
    }
    int step = kSleepsMs[std::min<size_t>(static_cast<size_t>(count), std::size(kSleepsMs) - 1)];
    ULONGLONG sleep = std::min<ULONGLONG>(static_cast<ULONGLONG>(step), limit - waited);
    timespec pause{static_cast<time_t>(sleep / 1000), static_cast<long>(sleep % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
    return 1;
}

}  // namespace

void SetLockWait(DWORD milliseconds, void (*announce)())
{
    gWaitMs = milliseconds;
    gAnnounce = announce;
}

DWORD LockWait()
{
    return gWaitMs.load();
}

void InstallLockWait(sqlite3* db)
{
    sqlite3_busy_handler(db, WaitForLock, nullptr);
}

}  // namespace platform::sqlite
