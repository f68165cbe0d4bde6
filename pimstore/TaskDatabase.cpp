#include "pimstore/TaskDatabase.h"

#include "core/LastError.h"
#include "core/Memory.h"
#include "pimstore/TaskCollection.h"
#include "pimstore/TaskDataBlocks.h"
#include "pimstore/TaskSchema.h"

#include <algorithm>

namespace pimstore {

namespace {

// Kept to the end of the process, since a collection may be released during exit.
std::vector<TaskCollection*>& Waiting()
{
    static auto* waiting = new std::vector<TaskCollection*>;
    return *waiting;
}

}  // namespace

void TaskDatabase::ReadLater(TaskCollection* collection)
{
    Waiting().push_back(collection);
}

void TaskDatabase::Forget(TaskCollection* collection)
{
    std::vector<TaskCollection*>& waiting = Waiting();
    waiting.erase(std::remove(waiting.begin(), waiting.end(), collection), waiting.end());
}

// Each collection leaves the list as it reads.
void TaskDatabase::ReadWaiting()
{
    std::vector<TaskCollection*>& waiting = Waiting();
    while (!waiting.empty())
        waiting.back()->ReadNow();
}

TaskDatabase::~TaskDatabase()
{
    Close();
}

// Each read moves to the next record, so that ReadAll walks the database with one read a
// record; reads by identifier seek first.
bool TaskDatabase::Open()
{
    return database_.IsOpen() || database_.OpenOrCreate(kTasksDatabaseName, kTasksDatabaseType, CEDB_AUTOINCREMENT, nullptr);
}

void TaskDatabase::Close()
{
    if (database_.IsOpen())
        ReadWaiting();
    database_.Close();
    if (buffer_)
        LocalFree(buffer_);
    buffer_ = nullptr;
    bufferSize_ = 0;
}

// The walk asks for every property but leaves the long ones out: notes of a few lines come
// along, long notes are read when an item asks for them. A task with another long property
// (a very long subject) is read again whole once the walk is done. The tasks are made in
// blocks sized by the database's record count.
bool TaskDatabase::ReadAll(std::vector<std::shared_ptr<TaskData>>* tasks)
{
    tasks->clear();
    if (!database_.IsOpen())
        return false;
    size_t expected = database_.RecordCount();
    if (!CeSeekDatabase(database_.Get(), CEDB_SEEK_BEGINNING, 0, nullptr))
        return GetLastError() == ERROR_NO_MORE_ITEMS;  // no records, or the store fails
    static const std::vector<CEPROPID> kAll = TaskRecordFormat::AllProperties();
    tasks->reserve(expected);
    TaskDataBlocks blocks(expected);
    std::vector<TaskData*> readWhole;
    TaskData read;
    PropertyMask left = 0;
    while (ReadCurrent(&kAll, CEDB_SHORTONLY, &read, &left)) {
        std::shared_ptr<TaskData> data = blocks.New();
        *data = std::move(read);
        data->notesRead = !(left & TaskRecordFormat::kNotes);
        if (left & ~TaskRecordFormat::kNotes)
            readWhole.push_back(data.get());
        tasks->push_back(std::move(data));
    }
    if (GetLastError() != ERROR_NO_MORE_ITEMS)
        return false;
    for (TaskData* data : readWhole) {
        if (!Read(data->oid, data))
            return false;
    }
    return true;
}

// The seek asks for no index: finding a record by its identifier then costs no count of the
// records before it.
bool TaskDatabase::Seek(CEOID oid)
{
    return database_.IsOpen() && oid && CeSeekDatabase(database_.Get(), CEDB_SEEK_CEOID, oid, nullptr) == oid;
}

bool TaskDatabase::Read(CEOID oid, TaskData* data)
{
    TaskData read;
    if (!Seek(oid) || ReadCurrent(nullptr, 0, &read) != oid)
        return false;
    *data = std::move(read);
    return true;
}

bool TaskDatabase::ReadNotes(TaskData* data)
{
    static const std::vector<CEPROPID> kNotes = {kPropBody, kPropBodyInk};
    TaskData read;
    if (!Seek(data->oid) || ReadCurrent(&kNotes, 0, &read) != data->oid)
        return false;
    data->extras.SetBody(read.extras.TakeBody());
    data->extras.SetBodyInk(read.extras.TakeBodyInk());
    data->notesRead = true;
    return true;
}

// Properties that the record lacks come back flagged as missing and keep their defaults.
CEOID TaskDatabase::ReadCurrent(const std::vector<CEPROPID>* listed, DWORD flags, TaskData* data, PropertyMask* left)
{
    WORD count = listed ? static_cast<WORD>(listed->size()) : 0;
    CEPROPID* ids = listed ? const_cast<CEPROPID*>(listed->data()) : nullptr;
    CEOID oid = CeReadRecordProps(database_.Get(), CEDB_ALLOWREALLOC | flags, &count, ids, &buffer_, &bufferSize_);
    if (!oid)
        return 0;
    *data = TaskData();
    data->oid = oid;
    const auto* values = reinterpret_cast<const CEPROPVAL*>(buffer_);
    TaskRecordFormat::Decode(values, count, data);
    if (left)
        *left = TaskRecordFormat::LeftOut(values, count);
    return oid;
}

CEOID TaskDatabase::Write(CEOID oid, const TaskData& data, PropertyMask mask)
{
    if (!database_.IsOpen()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    ReadWaiting();
    std::vector<CEPROPVAL> values = TaskRecordFormat::Encode(data, oid ? mask : TaskRecordFormat::kAllProperties);
    return CeWriteRecordProps(database_.Get(), oid, static_cast<WORD>(values.size()), values.data());
}

bool TaskDatabase::Exists(CEOID oid)
{
    return Seek(oid);
}

bool TaskDatabase::Delete(CEOID oid)
{
    if (!database_.IsOpen() || !oid)
        return false;
    ReadWaiting();
    return CeDeleteRecord(database_.Get(), oid);
}

}  // namespace pimstore
