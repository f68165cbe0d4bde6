// A SQLite VFS for tests that passes everything to the default one, except that it can make
// the Nth write, sync or truncate, and every one after it, fail as a broken disk would.
#pragma once

namespace registry_test {

class FaultVfs {
public:
    // Makes the fault VFS the default for connections opened from now on.
    static void Install();
    // Restores the previous default; connections opened through the fault VFS must be closed.
    static void Remove();
    // From the Nth file change on (1 = the next one), every change fails.
    static void FailFrom(int number);
    static void Disarm();
    // True when a change failed since the last FailFrom.
    static bool Fired();
};

}  // namespace registry_test
