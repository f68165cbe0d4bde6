/*
 * Creates, reads and extends the device's category database through DatabaseHandle and the Ce
 * record calls. Each record written here carries six properties: the name, the number and four
 * spare shorts set to zero. Numbers come from the records already there. The defaults take 1 to 5
 * when this code creates the database, and each later name takes one above the highest number
 * read.
 */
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

// Opens the database for reading every record in turn (CEDB_AUTOINCREMENT) and writing.
bool OpenCategories(DatabaseHandle& database)
{
    return database.OpenOrCreate(kCategoriesDatabaseName, kCategoriesDatabaseType, CEDB_AUTOINCREMENT, nullptr);
}

}  // namespace

bool CategoryDatabase::EnsureExists()
{
    DatabaseHandle database;
    bool created = false;
    if (!database.OpenOrCreate(kCategoriesDatabaseName, kCategoriesDatabaseType, 0, &created))
        return false;
    // Defaults are written only when this call's own create succeeded, so a database another
    // program made is left as it is.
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
    // Record id 0 asks the store to create a new record rather than overwrite one.
    return CeWriteRecordProps(database, 0, 6, values) != 0;
}

std::vector<CategoryDatabase::Category> CategoryDatabase::ReadAll()
{
    std::vector<Category> categories;
    DatabaseHandle database;
    if (!OpenCategories(database))
        return categories;
    DWORD index = 0;
    // Seeking to the start and then reading with the auto-increment open flag walks the records
    // one by one until a read returns 0.
    CeSeekDatabase(database.Get(), CEDB_SEEK_BEGINNING, 0, &index);
    for (;;) {
        WORD count = 0;
        BYTE* buffer = nullptr;
        DWORD size = 0;
        Category category;
        // With CEDB_ALLOWREALLOC and a null buffer, the call allocates the buffer itself; it is
        // freed after each record.
        category.record = CeReadRecordProps(database.Get(), CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size);
        if (!category.record)
            break;
        const auto* values = reinterpret_cast<const CEPROPVAL*>(buffer);
        for (WORD i = 0; i < count; ++i) {
            // Properties the record lacks are skipped, leaving the name empty or the number at -1.
            if (values[i].wFlags & CEDB_PROPNOTFOUND)
                continue;
            if (values[i].propid == kPropCategoryName && values[i].val.lpwstr)
                category.name = values[i].val.lpwstr;
            else if (values[i].propid == kPropCategoryNumber)
                category.number = values[i].val.iVal;
        }
        LocalFree(buffer);
        categories.push_back(std::move(category));
    }
    return categories;
}

std::vector<std::u16string> CategoryDatabase::ReadNames()
{
    std::vector<std::u16string> names;
    for (const Category& category : ReadAll())
        if (!category.name.empty())
            names.push_back(category.name);
    return names;
}

bool CategoryDatabase::Add(const std::u16string& name)
{
    std::vector<Category> known = ReadAll();
    for (const Category& category : known)
        if (CompareIgnoringCase(category.name, name) == 0)
            return true;
    return AddNew(name, known) >= 0;
}

int CategoryDatabase::AddNew(const std::u16string& name, const std::vector<Category>& known)
{
    int highest = -1;
    for (const Category& category : known)
        highest = std::max(highest, category.number);
    // 0x7FFF is the largest SHORT, so one more would wrap. With no known records, highest stays -1
    // and the first number is 0.
    if (highest >= 0x7FFF) {
        SetLastError(ERROR_DATABASE_FULL);
        return -1;
    }
    DatabaseHandle database;
    // A fresh handle is opened here, since the one ReadAll used is already closed.
    if (!OpenCategories(database) || !Write(database.Get(), name.c_str(), static_cast<SHORT>(highest + 1)))
        return -1;
    return highest + 1;
}

bool CategoryDatabase::Delete(CEOID record)
{
    DatabaseHandle database;
    return OpenCategories(database) && CeDeleteRecord(database.Get(), record);
}

}  // namespace pimstore
