// Conversion between a task's values and the property values of its record.
#pragma once

#include "objstore/ObjectStore.h"
#include "pimstore/TaskData.h"

#include <vector>

namespace pimstore {

// Which of a task's properties: one bit for each property number of TaskSchema.h.
using PropertyMask = DWORD;

class TaskRecordFormat {
public:
    static constexpr PropertyMask kAllProperties = 0x1FFFE;

    static constexpr PropertyMask MaskOf(CEPROPID property) { return PropertyMask{1} << (property >> 16); }
    // The notes (Body, BodyInk), the longest properties.
    static const PropertyMask kNotes;

    // The stored properties of the task that the mask names; the values point into data,
    // which must outlive them.
    static std::vector<CEPROPVAL> Encode(const TaskData& data, PropertyMask mask = kAllProperties);
    // Every stored property, in the order Encode writes them.
    static std::vector<CEPROPID> AllProperties();
    // The properties that values flagged CEDB_PROPLONG (left out by a read of short ones) name.
    static PropertyMask LeftOut(const CEPROPVAL* values, WORD count);
    // Sets the fields whose properties are present with the expected type; the others
    // keep their values. A record is outside input: unknown properties are skipped and
    // values out of range are treated as missing.
    static void Decode(const CEPROPVAL* values, WORD count, TaskData* data);
};

}  // namespace pimstore
