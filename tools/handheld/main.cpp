// handheld: the device's command-line tool.
#include "tools/handheld/Verbs.h"

#include "core/Device.h"
#include "core/RuntimeOptions.h"
#include "sqlite/LockWait.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// One entry in the verb table: the name typed on the command line, the function it runs and the
// line shown by PrintUsage.
struct Verb {
    const char* name;
    int (*run)(int argc, char** argv);
    const char* summary;
};

// PrintUsage lists the verbs in this order.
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

// SetLockWait calls this when a wait for the lock begins. The limit is shown in whole seconds
// (30).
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

// The scan starts at 1, so the verb name itself is never taken for a request for help; a help flag
// counts anywhere after it.
bool AsksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h"))
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // With this mask, the files the tool creates get no permissions for group or others.
    umask(077);  // the device's files hold notes and private tasks
    // This is set before any verb runs, so every store the verbs open uses the longer wait.
    platform::sqlite::SetLockWait(kLockWaitMs, AnnounceWait);
    int i = 1;
    // Global options come only before the verb; the first argument that does not start with '-'
    // ends the loop.
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            PrintUsage(stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--device")) {
            // A non-empty problem means the value is missing or unusable. Usage errors exit with
            // 2, while failures at run time use 1.
            std::string problem = platform::CheckOptionValue(argv[i], i + 1 < argc ? argv[i + 1] : nullptr);
            if (!problem.empty()) {
                std::fprintf(stderr, "handheld: %s\n", problem.c_str());
                return 2;
            }
            platform::SetDeviceDirectory(argv[++i]);
            continue;
        }
        std::fprintf(stderr, "handheld: unknown option '%s'\n", argv[i]);
        PrintUsage(stderr);
        return 2;
    }
    // With no verb, the usage goes to standard error and the exit status is 2.
    if (i >= argc) {
        PrintUsage(stderr);
        return 2;
    }
    for (const Verb& verb : kVerbs) {
        if (!std::strcmp(argv[i], verb.name)) {
            // A verb's usage needs no device, so asking for it creates none.
            if (!AsksForHelp(argc - i, argv + i) && platform::DeviceDirectory().empty()) {
                std::fprintf(stderr, "handheld: cannot create the device directory\n");
                return 1;
            }
            // argv is shifted so that the verb's own argv[0] is its name.
            return verb.run(argc - i, argv + i);
        }
    }
    std::fprintf(stderr, "handheld: unknown verb '%s'\n", argv[i]);
    PrintUsage(stderr);
    return 2;
}
