// The store's "Tasks Database": reading and writing tasks as records.
#pragma once

#include "pimstore/DatabaseHandle.h"
#include "pimstore/TaskData.h"
#include "pimstore/TaskRecordFormat.h"

#include <memory>
#include <vector>

namespace pimstore {

class TaskCollection;

class TaskDatabase {
public:
    TaskDatabase() = default;
    TaskDatabase(const TaskDatabase&) = delete;
    TaskDatabase& operator=(const TaskDatabase&) = delete;
    ~TaskDatabase();

    // Opens the database, creating it when the device has none yet.
    bool Open();
    void Close();

    // Every task, in record order; long notes are left out (notesRead false), so a walk of
    // many tasks reads only their short properties.
    bool ReadAll(std::vector<std::shared_ptr<TaskData>>* tasks);
    // False when the database has no record of that identifier.
    bool Read(CEOID oid, TaskData* data);
    // Reads the task's notes into data; false when the task is gone.
    bool ReadNotes(TaskData* data);
    // Writes the properties of the task that the mask names into its record (oid 0: a new
    // record, with every property), in one transaction. Returns the record's identifier,
    // 0 on failure with the last error set.
    CEOID Write(CEOID oid, const TaskData& data, PropertyMask mask);
    bool Exists(CEOID oid);
    bool Delete(CEOID oid);
    bool IsOpen() const { return database_.IsOpen(); }

    // Collections of the Tasks folder read their tasks when first used (most are released
    // unused, or used at once). So that each still holds the tasks as they were when it was
    // made, every change this process makes through the store, a batch's end and a close
    // first has the waiting collections of the process read.
    static void ReadLater(TaskCollection* collection);
    static void Forget(TaskCollection* collection);
    static void ReadWaiting();

private:
    bool Seek(CEOID oid);
    // Reads the record at the handle's position: all properties, or the listed ones; *left
    // (optional) tells which a read with CEDB_SHORTONLY left out as long.
    CEOID ReadCurrent(const std::vector<CEPROPID>* listed, DWORD flags, TaskData* data, PropertyMask* left = nullptr);

    DatabaseHandle database_;
    // The read buffer, grown by the store as records need and kept between reads.
    LPBYTE buffer_ = nullptr;
    DWORD bufferSize_ = 0;
};

}  // namespace pimstore
