// The device's "\Categories Database", which the store creates with a default set of
// categories; the programs read it themselves, the store's own task dialog too.
#pragma once

#include "objstore/ObjectStore.h"

#include <string>
#include <vector>

namespace pimstore {

class CategoryDatabase {
public:
    // One record: records written by other programs may lack the name (empty) or the
    // number (-1).
    struct Category {
        CEOID record = 0;
        int number = -1;
        std::u16string name;
    };

    // Makes sure the database exists; one made now gets the default categories.
    static bool EnsureExists();
    // Every record, in record order; empty when the database cannot be read.
    static std::vector<Category> ReadAll();
    // The names of every category, in record order; empty when the database cannot be read.
    static std::vector<std::u16string> ReadNames();
    // Adds a category under the next free number, unless one of that name (ignoring case)
    // is there already; false when no number is left (ERROR_DATABASE_FULL) or the store
    // refuses (the last error tells why).
    static bool Add(const std::u16string& name);
    // Adds a name that none of the known categories (as ReadAll gave them) has, under the
    // number after their highest, and returns that number; -1 as Add fails.
    static int AddNew(const std::u16string& name, const std::vector<Category>& known);
    static bool Delete(CEOID record);

private:
    static bool WriteDefaults(HANDLE database);
    static bool Write(HANDLE database, const WCHAR* name, SHORT number);
};

}  // namespace pimstore
