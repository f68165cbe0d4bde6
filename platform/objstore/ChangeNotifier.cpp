#include "objstore/ChangeNotifier.h"

#include "objstore/Store.h"

#include <algorithm>

#include "user/MessageQueue.h"

namespace platform::objstore {

ChangeNotifier& ChangeNotifier::Instance()
{
    static ChangeNotifier* notifier = new ChangeNotifier;
    return *notifier;
}

void ChangeNotifier::Watch(DWORD handle, CEOID database, HWND window, ULONGLONG lastSequence, DWORD generation)
{
    std::lock_guard lock(mutex_);
    if (watchers_.empty() || generation != generation_) {
        lastSequence_ = lastSequence;
        generation_ = generation;
    }
    watchers_.push_back(Watcher{handle, database, window});
    if (!source_)
        source_ = AddEventSource(-1, kPollIntervalMs, [] { ChangeNotifier::Instance().Poll(); });
}

void ChangeNotifier::Unwatch(DWORD handle)
{
    EventSourceId unused = 0;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(watchers_, [handle](const Watcher& watcher) { return watcher.handle == handle; });
        if (watchers_.empty())
            std::swap(unused, source_);
    }
    if (unused)
        RemoveEventSource(unused);
}

std::vector<HWND> ChangeNotifier::WindowsFor(CEOID database)
{
    std::vector<HWND> windows;
    std::lock_guard lock(mutex_);
    for (const Watcher& watcher : watchers_) {
        if (watcher.database == database && std::find(windows.begin(), windows.end(), watcher.window) == windows.end())
            windows.push_back(watcher.window);
    }
    return windows;
}

void ChangeNotifier::Post(const JournalEntry& change)
{
    for (HWND window : WindowsFor(change.database))
        PostMessageW(window, change.kind, change.record, change.database);
}

// Entries from before a change of device are not read: the windows watch the new store.
void ChangeNotifier::Poll()
{
    std::vector<JournalEntry> changes;
    {
        Store::Access access = Store::Instance().Acquire();
        std::lock_guard lock(mutex_);
        if (!access.connection || watchers_.empty())
            return;
        ChangeJournal journal(*access.connection);
        if (access.generation != generation_) {
            generation_ = access.generation;
            lastSequence_ = journal.LastSequence();
            return;
        }
        changes = journal.Since(lastSequence_);
        if (!changes.empty())
            lastSequence_ = changes.back().sequence;
        std::erase_if(changes, [&](const JournalEntry& change) { return change.writer == access.writer; });
        if (!changes.empty())
            Store::Instance().BumpEpoch();
    }
    for (const JournalEntry& change : changes)
        Post(change);
}

}  // namespace platform::objstore
