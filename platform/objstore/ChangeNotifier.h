// The windows that asked to hear of changes to a database, and the posting of the
// notifications to them: right away for changes of this process, and for changes of other
// processes when a poll, served by the thread's message loop, finds them in the journal.
//
// A notification for a window whose thread has no message queue yet (it has not read one)
// is kept and posted at a later poll, in order; it is dropped only with the window. A
// process that fell so far behind that the journal no longer holds changes it has not seen
// tells each watching window to read the database anew (DB_CEOID_CHANGED for record 0).
#pragma once

#include "objstore/ChangeJournal.h"

#include "core/EventSources.h"

#include <mutex>
#include <vector>

namespace platform::objstore {

class ChangeNotifier {
public:
    static ChangeNotifier& Instance();

    // With the store locked: registers the handle's window. lastSequence and generation
    // describe the store as it is now, so that the first watch starts reading the journal
    // from here.
    void Watch(DWORD handle, CEOID database, HWND window, ULONGLONG lastSequence, DWORD generation);
    void Unwatch(DWORD handle);

    // Posts one change to every window watching its database, once per window.
    void Post(const JournalEntry& change);
    // Reads the journal for other processes' changes and posts them.
    void Poll();

    static constexpr int kPollIntervalMs = 50;

private:
    struct Watcher {
        DWORD handle;
        CEOID database;
        HWND window;
    };
    struct Notification {
        HWND window;
        UINT message;
        CEOID record;
        CEOID database;
    };

    ChangeNotifier() = default;
    std::vector<HWND> WindowsFor(CEOID database);
    std::vector<CEOID> WatchedDatabases();
    void Deliver(const Notification& notification);
    void DeliverKept();

    std::mutex mutex_;
    std::vector<Watcher> watchers_;
    std::vector<Notification> kept_;
    EventSourceId source_ = 0;
    ULONGLONG lastSequence_ = 0;
    DWORD generation_ = 0;
};

}  // namespace platform::objstore
