// The device's "\Categories Database", which the store creates with a default set of
// categories; the programs read it themselves.
#pragma once

#include "objstore/ObjectStore.h"

namespace pimstore {

class CategoryDatabase {
public:
    // Makes sure the database exists; one made now gets the default categories.
    static bool EnsureExists();

private:
    static bool WriteDefaults(HANDLE database);
};

}  // namespace pimstore
