// The store's "Tasks Database": reading and writing tasks as records.
#pragma once

#include "pimstore/DatabaseHandle.h"
#include "pimstore/TaskData.h"

#include <memory>
#include <vector>

namespace pimstore {

class TaskDatabase {
public:
    TaskDatabase() = default;
    TaskDatabase(const TaskDatabase&) = delete;
    TaskDatabase& operator=(const TaskDatabase&) = delete;
    ~TaskDatabase();

    // Opens the database, creating it when the device has none yet.
    bool Open();
    void Close();

    // Every task, in record order.
    bool ReadAll(std::vector<std::shared_ptr<TaskData>>* tasks);
    // False when the database has no record of that identifier.
    bool Read(CEOID oid, TaskData* data);
    // Writes every property of the task into its record (oid 0: a new record). Returns
    // the record's identifier, 0 on failure.
    CEOID Write(CEOID oid, const TaskData& data);
    bool Delete(CEOID oid);

private:
    CEOID ReadCurrent(TaskData* data);

    DatabaseHandle database_;
    // The read buffer, grown by the store as records need and kept between reads.
    LPBYTE buffer_ = nullptr;
    DWORD bufferSize_ = 0;
};

}  // namespace pimstore
