// Conversion between a task's values and the property values of its record.
#pragma once

#include "objstore/ObjectStore.h"
#include "pimstore/TaskData.h"

#include <vector>

namespace pimstore {

class TaskRecordFormat {
public:
    // Every stored property of the task; the values point into data, which must outlive
    // them.
    static std::vector<CEPROPVAL> Encode(const TaskData& data);
    // Sets the fields whose properties are present with the expected type; the others
    // keep their values. A record is outside input: unknown properties are skipped and
    // values out of range are treated as missing.
    static void Decode(const CEPROPVAL* values, WORD count, TaskData* data);
};

}  // namespace pimstore
