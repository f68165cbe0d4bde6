// handheld categories: list, add and delete the device's task categories.
#include "core/LastError.h"
#include "core/WideText.h"
#include "pimstore/CategoryChoices.h"
#include "pimstore/CategoryDatabase.h"
#include "tools/handheld/StoreSession.h"
#include "tools/handheld/Verbs.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Printed on standard output for help, and on standard error after a misuse.
const char kUsage[] =
    "usage: handheld categories list       one line a category: number, tab, name\n"
    "       handheld categories add NAME\n"
    "       handheld categories delete NAME\n";

using pimstore::CategoryDatabase;

int List()
{
    // Names are printed as UTF-8, one record a line, in the order the database returns them.
    for (const CategoryDatabase::Category& category : CategoryDatabase::ReadAll())
        std::printf("%d\t%s\n", category.number, platform::Utf16ToUtf8(category.name).c_str());
    return 0;
}

int Add(const std::u16string& name)
{
    std::vector<CategoryDatabase::Category> known = CategoryDatabase::ReadAll();
    // Names are compared exactly, so names that differ only in case count as different.
    for (const CategoryDatabase::Category& category : known) {
        if (category.name == name) {
            std::fprintf(stderr, "handheld: the category '%s' exists\n", platform::Utf16ToUtf8(name).c_str());
            return 1;
        }
    }
    int number = CategoryDatabase::AddNew(name, known);
    if (number < 0) {
        // A full database gets its own message; any other failure is reported with the system
        // error code.
        if (GetLastError() == ERROR_DATABASE_FULL)
            std::fprintf(stderr, "handheld: no category number is left\n");
        else
            ReportRefusal(HRESULT_FROM_WIN32(GetLastError()), "add the category");
        return 1;
    }
    std::printf("%d\n", number);
    return 0;
}

int Delete(const std::u16string& name)
{
    // Only the first record with the name is deleted.
    for (const CategoryDatabase::Category& category : CategoryDatabase::ReadAll()) {
        if (category.name != name)
            continue;
        if (CategoryDatabase::Delete(category.record))
            return 0;
        ReportRefusal(HRESULT_FROM_WIN32(GetLastError()), "delete the category");
        return 1;
    }
    std::fprintf(stderr, "handheld: no category is named '%s'\n", platform::Utf16ToUtf8(name).c_str());
    return 1;
}

}  // namespace

int CategoriesVerb(int argc, char** argv)
{
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        std::printf("%s", kUsage);
        // Called with no subcommand, it exits with 2, the usage error; asked for help, it exits
        // with 0.
        return argc < 2 ? 2 : 0;
    }
    std::string sub = argv[1];
    bool takesName = sub == "add" || sub == "delete";
    // "list" takes no name, while "add" and "delete" take exactly one.
    if ((sub != "list" && !takesName) || argc != (takesName ? 3 : 2)) {
        std::fprintf(stderr, "handheld categories: unexpected arguments\n%s", kUsage);
        return 2;
    }
    if (takesName && !argv[2][0]) {
        std::fprintf(stderr, "handheld categories: a category needs a name\n");
        return 2;
    }
    // Only new names are checked, so delete can still remove a category whose name would now be
    // refused.
    if (sub == "add" && !pimstore::CategoryChoices::IsValidName(platform::Utf8ToUtf16(argv[2]))) {
        std::fprintf(stderr,
                     "handheld categories: a category name cannot hold \", \" (it separates the names of a task's "
                     "categories), a tab or a line break\n");
        return 2;
    }
    // The store is opened only after the arguments pass; exit code 1 means a device failure and 2
    // means a usage error.
    StoreSession session;
    if (!session.Open())
        return 1;
    std::u16string name = takesName ? platform::Utf8ToUtf16(argv[2]) : std::u16string();
    return sub == "list" ? List() : sub == "add" ? Add(name) : Delete(name);
}
