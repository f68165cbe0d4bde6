// handheld: the device's command-line tool.
#include "tools/handheld/Verbs.h"

#include "core/Device.h"
#include "sqlite/LockWait.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Verb {
    const char* name;
    int (*run)(int argc, char** argv);
    const char* summary;
};

const Verb kVerbs[] = {
    {"reg", RegVerb, "query, set and delete registry values"},
    {"res", ResVerb, "list the resources of a module"},
    {"tasks", TasksVerb, "list, add, change, show and delete tasks"},
    {"categories", CategoriesVerb, "list, add and delete task categories"},
    {"db", DbVerb, "list the object-store databases; check the store"},
};

// The tool is run by people and scripts, not on a program's UI thread: when another program
// holds the device's files it waits for them longer, and says why it waits.
constexpr DWORD kLockWaitMs = 30000;

void AnnounceWait()
{
    std::fprintf(stderr, "handheld: another program is writing to the device; waiting for it (up to %u s)\n",
                 static_cast<unsigned>(kLockWaitMs / 1000));
}

void PrintUsage(FILE* out)
{
    std::fprintf(out,
                 "usage: handheld [--device DIR] VERB [ARGS...]\n"
                 "\n"
                 "  --device DIR   the device directory (default $HANDHELD_DEVICE or\n"
                 "                 $XDG_DATA_HOME/varnock/device)\n"
                 "\nverbs:\n");
    for (const Verb& verb : kVerbs)
        std::fprintf(out, "  %-11s %s\n", verb.name, verb.summary);
    std::fprintf(out, "\n'handheld VERB --help' tells more.\n");
}

}  // namespace

int main(int argc, char** argv)
{
    platform::sqlite::SetLockWait(kLockWaitMs, AnnounceWait);
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            PrintUsage(stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--device") && i + 1 < argc) {
            platform::SetDeviceDirectory(argv[++i]);
            continue;
        }
        std::fprintf(stderr, "handheld: unknown option '%s'\n", argv[i]);
        PrintUsage(stderr);
        return 2;
    }
    if (i >= argc) {
        PrintUsage(stderr);
        return 2;
    }
    for (const Verb& verb : kVerbs) {
        if (!std::strcmp(argv[i], verb.name)) {
            if (platform::DeviceDirectory().empty()) {
                std::fprintf(stderr, "handheld: cannot create the device directory\n");
                return 1;
            }
            return verb.run(argc - i, argv + i);
        }
    }
    std::fprintf(stderr, "handheld: unknown verb '%s'\n", argv[i]);
    PrintUsage(stderr);
    return 2;
}
