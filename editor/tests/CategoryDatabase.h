// Tests' category databases: a temporary device whose "\Categories Database" holds the
// records a test writes, as the device's own store would.
#pragma once

#include "core/Device.h"
#include "objstore/ObjectStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace categorytest {

struct Category {
    const char16_t* name;  // null: the record has no name property
    int number;            // -1: the record has no number property
};

// A temporary device directory for the test's life.
class TemporaryDevice {
public:
    TemporaryDevice()
    {
        char pattern[] = "/tmp/varnock-categories-XXXXXX";
        if (mkdtemp(pattern))
            directory_ = pattern;
        platform::SetDeviceDirectory(directory_);
    }
    ~TemporaryDevice() { std::system(("rm -rf " + directory_).c_str()); }
    TemporaryDevice(const TemporaryDevice&) = delete;
    TemporaryDevice& operator=(const TemporaryDevice&) = delete;

private:
    std::string directory_;
};

inline void WriteCategories(const std::vector<Category>& categories)
{
    CEOID oid = CeCreateDatabase(u"\\Categories Database", 0, 0, nullptr);
    ASSERT_NE(oid, 0u);
    HANDLE database = CeOpenDatabase(&oid, nullptr, 0, 0, nullptr);
    ASSERT_NE(database, INVALID_HANDLE_VALUE);
    for (const Category& category : categories) {
        std::vector<CEPROPVAL> values;
        if (category.name) {
            CEPROPVAL name{};
            name.propid = 0x4001001F;
            name.val.lpwstr = const_cast<WCHAR*>(category.name);
            values.push_back(name);
        }
        if (category.number >= 0) {
            CEPROPVAL number{};
            number.propid = 0x40020002;
            number.val.iVal = static_cast<SHORT>(category.number);
            values.push_back(number);
        }
        CEPROPVAL spare{};
        spare.propid = 0x40050002;
        spare.val.iVal = 5;
        values.push_back(spare);
        ASSERT_NE(CeWriteRecordProps(database, 0, static_cast<WORD>(values.size()), values.data()), 0u);
    }
    CloseHandle(database);
}

}  // namespace categorytest
