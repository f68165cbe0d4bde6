// handheld db: the object-store databases of the device.
#include "tools/handheld/Verbs.h"

#include "objstore/StoreCheck.h"

#include "core/Device.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using platform::objstore::DatabaseListing;
using platform::objstore::StoreCheck;

namespace {

// Help goes to stdout and, after a usage error, the same text goes to stderr.
void PrintDbUsage(FILE* out)
{
    std::fprintf(out,
                 "usage: handheld [--device DIR] db list | check\n"
                 "\n"
                 "  list    one line for each database: identifier, name, record count\n"
                 "  check   checks the store file: SQLite's integrity check, records of missing\n"
                 "          databases, undecodable properties, identifiers; prints 'ok' or the\n"
                 "          problems, exit status 0 or 1. Nothing is repaired.\n");
}

// Prints each database with its identifier as eight hex digits, its name padded to 31 columns, and
// its record count. A listing failure goes to stderr with status 1.
int ListDatabases()
{
    std::vector<DatabaseListing> databases;
    std::string error;
    if (!StoreCheck::ListDatabases(&databases, &error)) {
        std::fprintf(stderr, "handheld db: %s\n", error.c_str());
        return 1;
    }
    for (const DatabaseListing& database : databases)
        std::printf("0x%08X  %-31s  %llu\n", database.oid, database.name.c_str(),
                    static_cast<unsigned long long>(database.records));
    return 0;
}

int CheckStore()
{
    // An empty problem list means the store passed: it prints "ok" and exits 0. Otherwise it
    // prints each problem on a line and exits 1.
    std::vector<std::string> problems = StoreCheck::Run(platform::DeviceDirectory());
    if (problems.empty()) {
        std::printf("ok\n");
        return 0;
    }
    for (const std::string& problem : problems)
        std::printf("%s\n", problem.c_str());
    return 1;
}

}  // namespace

int DbVerb(int argc, char** argv)
{
    // Every command needs exactly one argument after the verb, so "list extra" falls through to
    // the unknown-command message and status 2.
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        PrintDbUsage(stdout);
        return 0;
    }
    if (argc == 2 && !std::strcmp(argv[1], "list"))
        return ListDatabases();
    if (argc == 2 && !std::strcmp(argv[1], "check"))
        return CheckStore();
    if (argc < 2)
        std::fprintf(stderr, "handheld db: a command is needed\n");
    else
        std::fprintf(stderr, "handheld db: unknown command or extra arguments: '%s'\n", argv[1]);
    PrintDbUsage(stderr);
    return 2;
}
