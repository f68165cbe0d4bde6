// The device's "\Categories Database", which the store creates with a default set of
// categories; the programs read it themselves, the store's own task dialog too.
#pragma once

#include "objstore/ObjectStore.h"

#include <string>
#include <vector>

namespace pimstore {

class CategoryDatabase {
public:
    // Makes sure the database exists; one made now gets the default categories.
    static bool EnsureExists();
    // The names of every category, in record order; empty when the database cannot be read.
    static std::vector<std::u16string> ReadNames();
    // Adds a category under the next free number, unless one of that name (ignoring case)
    // is there already; false when no number is left (ERROR_DATABASE_FULL) or the store
    // refuses (the last error tells why).
    static bool Add(const std::u16string& name);

private:
    static bool WriteDefaults(HANDLE database);
    static bool Write(HANDLE database, const WCHAR* name, SHORT number);
};

}  // namespace pimstore
