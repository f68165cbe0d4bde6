#include "pimstore/CategoryDatabase.h"

#include "core/LastError.h"
#include "core/Memory.h"
#include "pimstore/DatabaseHandle.h"
#include "pimstore/TaskData.h"
#include "pimstore/TaskSchema.h"

#include <algorithm>

namespace pimstore {

namespace {

struct DefaultCategory {
    const WCHAR* name;
    SHORT number;
};

// A new device's categories; the numbers are the keys by which programs refer to them.
constexpr DefaultCategory kDefaults[] = {
    {u"Business", 1}, {u"Holiday", 2}, {u"Ideas", 3}, {u"Personal", 4}, {u"Waiting", 5},
};

CEPROPVAL ShortValue(CEPROPID id, SHORT value)
{
    CEPROPVAL property{};
    property.propid = id;
    property.val.iVal = value;
    return property;
}

// Walks every record of the database (opened with CEDB_AUTOINCREMENT, so that each read
// moves on) with its name, empty when it has none, and its number, -1 when it has none:
// records written by other programs may lack either.
template <class Visit>
void ForEachCategory(HANDLE database, Visit visit)
{
    DWORD index = 0;
    CeSeekDatabase(database, CEDB_SEEK_BEGINNING, 0, &index);
    for (;;) {
        WORD count = 0;
        BYTE* buffer = nullptr;
        DWORD size = 0;
        if (!CeReadRecordProps(database, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size))
            break;
        std::u16string name;
        int number = -1;
        const auto* values = reinterpret_cast<const CEPROPVAL*>(buffer);
        for (WORD i = 0; i < count; ++i) {
            if (values[i].wFlags & CEDB_PROPNOTFOUND)
                continue;
            if (values[i].propid == kPropCategoryName && values[i].val.lpwstr)
                name = values[i].val.lpwstr;
            else if (values[i].propid == kPropCategoryNumber)
                number = values[i].val.iVal;
        }
        LocalFree(buffer);
        visit(name, number);
    }
}

}  // namespace

bool CategoryDatabase::EnsureExists()
{
    DatabaseHandle database;
    bool created = false;
    if (!database.OpenOrCreate(kCategoriesDatabaseName, kCategoriesDatabaseType, 0, &created))
        return false;
    return !created || WriteDefaults(database.Get());
}

bool CategoryDatabase::WriteDefaults(HANDLE database)
{
    for (const DefaultCategory& category : kDefaults)
        if (!Write(database, category.name, category.number))
            return false;
    return true;
}

bool CategoryDatabase::Write(HANDLE database, const WCHAR* name, SHORT number)
{
    CEPROPVAL values[6] = {};
    values[0].propid = kPropCategoryName;
    values[0].val.lpwstr = const_cast<LPWSTR>(name);
    values[1] = ShortValue(kPropCategoryNumber, number);
    values[2] = ShortValue(kPropCategorySpare1, 0);
    values[3] = ShortValue(kPropCategorySpare2, 0);
    values[4] = ShortValue(kPropCategorySpare3, 0);
    values[5] = ShortValue(kPropCategorySpare4, 0);
    return CeWriteRecordProps(database, 0, 6, values) != 0;
}

std::vector<std::u16string> CategoryDatabase::ReadNames()
{
    std::vector<std::u16string> names;
    DatabaseHandle database;
    if (!database.OpenOrCreate(kCategoriesDatabaseName, kCategoriesDatabaseType, CEDB_AUTOINCREMENT, nullptr))
        return names;
    ForEachCategory(database.Get(), [&](const std::u16string& name, int) {
        if (!name.empty())
            names.push_back(name);
    });
    return names;
}

bool CategoryDatabase::Add(const std::u16string& name)
{
    DatabaseHandle database;
    if (!database.OpenOrCreate(kCategoriesDatabaseName, kCategoriesDatabaseType, CEDB_AUTOINCREMENT, nullptr))
        return false;
    int highest = -1;
    bool present = false;
    ForEachCategory(database.Get(), [&](const std::u16string& stored, int number) {
        highest = std::max(highest, number);
        present = present || CompareIgnoringCase(stored, name) == 0;
    });
    if (present)
        return true;
    if (highest >= 0x7FFF) {
        SetLastError(ERROR_DATABASE_FULL);
        return false;
    }
    return Write(database.Get(), name.c_str(), static_cast<SHORT>(highest + 1));
}

}  // namespace pimstore
