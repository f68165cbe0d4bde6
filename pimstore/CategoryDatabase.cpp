#include "pimstore/CategoryDatabase.h"

#include "pimstore/DatabaseHandle.h"
#include "pimstore/TaskSchema.h"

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
    for (const DefaultCategory& category : kDefaults) {
        CEPROPVAL values[6] = {};
        values[0].propid = kPropCategoryName;
        values[0].val.lpwstr = const_cast<LPWSTR>(category.name);
        values[1] = ShortValue(kPropCategoryNumber, category.number);
        values[2] = ShortValue(kPropCategorySpare1, 0);
        values[3] = ShortValue(kPropCategorySpare2, 0);
        values[4] = ShortValue(kPropCategorySpare3, 0);
        values[5] = ShortValue(kPropCategorySpare4, 0);
        if (!CeWriteRecordProps(database, 0, 6, values))
            return false;
    }
    return true;
}

}  // namespace pimstore
