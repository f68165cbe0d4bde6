#include "pimstore/TaskDatabase.h"

#include "core/Memory.h"
#include "pimstore/TaskRecordFormat.h"
#include "pimstore/TaskSchema.h"

namespace pimstore {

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
    database_.Close();
    if (buffer_)
        LocalFree(buffer_);
    buffer_ = nullptr;
    bufferSize_ = 0;
}

bool TaskDatabase::ReadAll(std::vector<std::shared_ptr<TaskData>>* tasks)
{
    tasks->clear();
    if (!database_.IsOpen())
        return false;
    DWORD index = 0;
    if (!CeSeekDatabase(database_.Get(), CEDB_SEEK_BEGINNING, 0, &index))
        return true;  // no records
    for (;;) {
        auto data = std::make_shared<TaskData>();
        if (!ReadCurrent(data.get()))
            break;
        tasks->push_back(std::move(data));
    }
    return true;
}

bool TaskDatabase::Read(CEOID oid, TaskData* data)
{
    DWORD index = 0;
    if (!database_.IsOpen() || !oid || CeSeekDatabase(database_.Get(), CEDB_SEEK_CEOID, oid, &index) != oid)
        return false;
    TaskData read;
    if (ReadCurrent(&read) != oid)
        return false;
    *data = std::move(read);
    return true;
}

CEOID TaskDatabase::ReadCurrent(TaskData* data)
{
    WORD count = 0;
    CEOID oid = CeReadRecordProps(database_.Get(), CEDB_ALLOWREALLOC, &count, nullptr, &buffer_, &bufferSize_);
    if (!oid)
        return 0;
    *data = TaskData();
    data->oid = oid;
    TaskRecordFormat::Decode(reinterpret_cast<const CEPROPVAL*>(buffer_), count, data);
    return oid;
}

CEOID TaskDatabase::Write(CEOID oid, const TaskData& data)
{
    if (!database_.IsOpen())
        return 0;
    std::vector<CEPROPVAL> values = TaskRecordFormat::Encode(data);
    return CeWriteRecordProps(database_.Get(), oid, static_cast<WORD>(values.size()), values.data());
}

bool TaskDatabase::Delete(CEOID oid)
{
    return database_.IsOpen() && oid && CeDeleteRecord(database_.Get(), oid);
}

}  // namespace pimstore
