// The records that the churning writer process writes, and the test of their wholeness:
// all four properties carry one generation, so a record that mixes two writes is seen.
#pragma once

#include "objstore/ObjectStore.h"

#include "core/WideText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace objstore_test {

// How long the tests' processes wait for each other's locks: as long as a tool would, not
// as briefly as a program's UI thread.
constexpr DWORD kTestLockWaitMs = 20000;

class ChurnRecord {
public:
    static constexpr WORD kCount = 4;
    static constexpr size_t kBlobSize = 300;

    explicit ChurnRecord(LONG generation)
        : text_(platform::Utf8ToUtf16("generation " + std::to_string(generation))),
          bytes_(kBlobSize, static_cast<BYTE>(generation))
    {
        values_[0].propid = PROPID_FROM(1, CEVT_I4);
        values_[0].val.lVal = generation;
        values_[1].propid = PROPID_FROM(2, CEVT_LPWSTR);
        values_[1].val.lpwstr = text_.data();
        values_[2].propid = PROPID_FROM(3, CEVT_BLOB);
        values_[2].val.blob = CEBLOB{static_cast<DWORD>(bytes_.size()), bytes_.data()};
        values_[3].propid = PROPID_FROM(4, CEVT_I4);
        values_[3].val.lVal = generation;
    }
    ChurnRecord(const ChurnRecord&) = delete;
    ChurnRecord& operator=(const ChurnRecord&) = delete;

    CEPROPVAL* Values() { return values_; }

    // Whether properties read back form one whole record; *why says what is wrong.
    static bool IsWhole(const CEPROPVAL* values, WORD count, std::string* why)
    {
        if (count != kCount) {
            *why = std::to_string(count) + " properties";
            return false;
        }
        LONG generation = values[0].val.lVal;
        ChurnRecord expected(generation);
        const CEPROPVAL* want = expected.Values();
        for (WORD i = 0; i < kCount; ++i) {
            if (values[i].propid != want[i].propid) {
                *why = "property " + std::to_string(i) + " has another identifier";
                return false;
            }
        }
        bool same = values[3].val.lVal == generation &&
                    std::u16string_view(values[1].val.lpwstr) == std::u16string_view(want[1].val.lpwstr) &&
                    values[2].val.blob.dwCount == kBlobSize &&
                    std::equal(values[2].val.blob.lpb, values[2].val.blob.lpb + kBlobSize, want[2].val.blob.lpb);
        if (!same)
            *why = "properties of different generations around " + std::to_string(generation);
        return same;
    }

private:
    std::u16string text_;
    std::vector<BYTE> bytes_;
    CEPROPVAL values_[kCount] = {};
};

}  // namespace objstore_test
