#include "objstore/ChangeNotifier.h"

#include "objstore/ObjectStore.h"
#include "objstore/Store.h"

#include "user/MessageQueue.h"

#include <algorithm>

// The window library is there in every program that has windows to notify, and the store
// does not pull it (with the display and everything it stands on) into programs without any,
// such as the device's tool, whose every start it would slow down. Weak references: null in
// a program without the window library, which then has no window to notify.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) __attribute__((weak));
BOOL IsWindow(HWND hwnd) __attribute__((weak));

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
        // What was kept for a window that watches nothing any more goes with its watch.
        std::erase_if(kept_, [&](const Notification& kept) {
            return std::none_of(watchers_.begin(), watchers_.end(),
                                [&](const Watcher& watcher) { return watcher.window == kept.window; });
        });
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

std::vector<CEOID> ChangeNotifier::WatchedDatabases()
{
    std::vector<CEOID> databases;
    std::lock_guard lock(mutex_);
    for (const Watcher& watcher : watchers_) {
        if (std::find(databases.begin(), databases.end(), watcher.database) == databases.end())
            databases.push_back(watcher.database);
    }
    return databases;
}

// Posts, unless the window already waits for earlier notifications (they go first) or its
// thread has no queue yet; then the notification is kept for a later poll.
void ChangeNotifier::Deliver(const Notification& notification)
{
    if (!PostMessageW || !IsWindow)
        return;
    {
        std::lock_guard lock(mutex_);
        bool waiting = std::any_of(kept_.begin(), kept_.end(),
                                   [&](const Notification& kept) { return kept.window == notification.window; });
        if (waiting) {
            kept_.push_back(notification);
            return;
        }
    }
    if (PostMessageW(notification.window, notification.message, notification.record, notification.database) ||
        !IsWindow(notification.window))
        return;
    std::lock_guard lock(mutex_);
    kept_.push_back(notification);
}

void ChangeNotifier::DeliverKept()
{
    if (!PostMessageW || !IsWindow)
        return;
    std::vector<Notification> kept;
    {
        std::lock_guard lock(mutex_);
        kept.swap(kept_);
    }
    std::vector<HWND> stuck;
    std::vector<Notification> still;
    for (const Notification& notification : kept) {
        bool behind = std::find(stuck.begin(), stuck.end(), notification.window) != stuck.end();
        if (!behind && (PostMessageW(notification.window, notification.message, notification.record,
                                     notification.database) ||
                        !IsWindow(notification.window)))
            continue;
        if (!behind)
            stuck.push_back(notification.window);
        still.push_back(notification);
    }
    std::lock_guard lock(mutex_);
    still.insert(still.end(), kept_.begin(), kept_.end());
    kept_.swap(still);
}

void ChangeNotifier::Post(const JournalEntry& change)
{
    for (HWND window : WindowsFor(change.database))
        Deliver(Notification{window, change.kind, change.record, change.database});
}

// Entries from before a change of device are not read: the windows watch the new store.
void ChangeNotifier::Poll()
{
    DeliverKept();
    std::vector<JournalEntry> changes;
    bool missed = false;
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
        // Sequence numbers have no gaps but those that pruning leaves: a gap right after the
        // last entry read means entries this process never saw are gone.
        ULONGLONG next = changes.empty() ? journal.LastSequence() + 1 : changes.front().sequence;
        missed = next > lastSequence_ + 1;
        if (!changes.empty())
            lastSequence_ = changes.back().sequence;
        else if (missed)
            lastSequence_ = next - 1;
        std::erase_if(changes, [&](const JournalEntry& change) { return change.writer == access.writer; });
        if (!changes.empty() || missed)
            Store::Instance().BumpEpoch();
    }
    if (missed) {
        for (CEOID database : WatchedDatabases())
            Post(JournalEntry{0, 0, database, DB_CEOID_CHANGED, 0});
    }
    for (const JournalEntry& change : changes)
        Post(change);
}

}  // namespace platform::objstore
