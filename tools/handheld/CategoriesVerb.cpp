// handheld categories: list, add and delete the device's task categories, the records of
// "\Categories Database" (name 0x4001001F, number 0x40020002).
#include "core/LastError.h"
#include "core/Memory.h"
#include "core/WideText.h"
#include "objstore/ObjectStore.h"
#include "tools/handheld/StoreSession.h"
#include "tools/handheld/Verbs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr CEPROPID kName = 0x4001001F;
constexpr CEPROPID kNumber = 0x40020002;
constexpr CEPROPID kSpares[] = {0x40030002, 0x40040002, 0x40050002, 0x40060002};

const char kUsage[] =
    "usage: handheld categories list       one line a category: number, tab, name\n"
    "       handheld categories add NAME\n"
    "       handheld categories delete NAME\n";

struct Category {
    CEOID record = 0;
    int number = -1;
    std::u16string name;
};

// Opens the database; the store's server creates it with its defaults on a new device.
HANDLE OpenCategories(StoreSession& session)
{
    if (!session.Open())
        return INVALID_HANDLE_VALUE;
    CEOID oid = 0;
    HANDLE database = CeOpenDatabase(&oid, u"\\Categories Database", 0, CEDB_AUTOINCREMENT, nullptr);
    if (database == INVALID_HANDLE_VALUE)
        std::fprintf(stderr, "handheld: the device has no category database\n");
    return database;
}

std::vector<Category> ReadAll(HANDLE database)
{
    std::vector<Category> categories;
    DWORD index = 0;
    CeSeekDatabase(database, CEDB_SEEK_BEGINNING, 0, &index);
    for (;;) {
        WORD count = 0;
        BYTE* buffer = nullptr;
        DWORD size = 0;
        CEOID record = CeReadRecordProps(database, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size);
        if (!record)
            break;
        Category category;
        category.record = record;
        const CEPROPVAL* values = reinterpret_cast<const CEPROPVAL*>(buffer);
        for (WORD i = 0; i < count; ++i) {
            if (values[i].wFlags & CEDB_PROPNOTFOUND)
                continue;
            if (values[i].propid == kName && values[i].val.lpwstr)
                category.name = values[i].val.lpwstr;
            else if (values[i].propid == kNumber)
                category.number = values[i].val.iVal;
        }
        LocalFree(buffer);
        categories.push_back(category);
    }
    return categories;
}

int List(HANDLE database)
{
    for (const Category& category : ReadAll(database))
        std::printf("%d\t%s\n", category.number, platform::Utf16ToUtf8(category.name).c_str());
    return 0;
}

// The store's category list joins names with ", "; a name holding that, a tab or a line
// break could not be told apart from two names, nor shown on one line.
bool IsCategoryName(const std::u16string& name)
{
    return name.find(u", ") == std::u16string::npos && name.find_first_of(u"\t\r\n") == std::u16string::npos;
}

int Add(HANDLE database, const std::u16string& name)
{
    int highest = -1;
    for (const Category& category : ReadAll(database)) {
        if (category.name == name) {
            std::fprintf(stderr, "handheld: the category '%s' exists\n", platform::Utf16ToUtf8(name).c_str());
            return 1;
        }
        highest = category.number > highest ? category.number : highest;
    }
    if (highest >= 0x7FFF) {
        std::fprintf(stderr, "handheld: no category number is left\n");
        return 1;
    }
    std::vector<CEPROPVAL> values(2 + 4);
    values[0].propid = kName;
    values[0].val.lpwstr = const_cast<WCHAR*>(name.c_str());
    values[1].propid = kNumber;
    values[1].val.iVal = static_cast<SHORT>(highest + 1);
    for (int i = 0; i < 4; ++i)
        values[2 + i].propid = kSpares[i];
    if (!CeWriteRecordProps(database, 0, static_cast<WORD>(values.size()), values.data())) {
        ReportRefusal(HRESULT_FROM_WIN32(GetLastError()), "add the category");
        return 1;
    }
    std::printf("%d\n", highest + 1);
    return 0;
}

int Delete(HANDLE database, const std::u16string& name)
{
    for (const Category& category : ReadAll(database)) {
        if (category.name != name)
            continue;
        if (CeDeleteRecord(database, category.record))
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
        return argc < 2 ? 2 : 0;
    }
    std::string sub = argv[1];
    bool takesName = sub == "add" || sub == "delete";
    if ((sub != "list" && !takesName) || argc != (takesName ? 3 : 2)) {
        std::fprintf(stderr, "handheld categories: unexpected arguments\n%s", kUsage);
        return 2;
    }
    if (takesName && !argv[2][0]) {
        std::fprintf(stderr, "handheld categories: a category needs a name\n");
        return 2;
    }
    if (sub == "add" && !IsCategoryName(platform::Utf8ToUtf16(argv[2]))) {
        std::fprintf(stderr,
                     "handheld categories: a category name cannot hold \", \" (it separates the names of a task's "
                     "categories), a tab or a line break\n");
        return 2;
    }
    StoreSession session;
    HANDLE database = OpenCategories(session);
    if (database == INVALID_HANDLE_VALUE)
        return 1;
    int status = sub == "list" ? List(database) : sub == "add" ? Add(database, platform::Utf8ToUtf16(argv[2]))
                                                               : Delete(database, platform::Utf8ToUtf16(argv[2]));
    CloseHandle(database);
    return status;
}
