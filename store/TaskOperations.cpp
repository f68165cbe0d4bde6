// Queries, single-task operations and undo of the task store session. Every operation on a
// session without an application object, folder or collection does nothing and fails.
#include "store/TaskStore.h"

#include "user/User.h"

#include <new>

namespace {

// Items come from the store as IUnknown; the program works with ITask.
ITask* AsTask(IUnknown* unknown)
{
    if (!unknown)
        return nullptr;
    void* task = nullptr;
    HRESULT result = unknown->QueryInterface(IID_ITask, &task);
    unknown->Release();
    return SUCCEEDED(result) ? static_cast<ITask*>(task) : nullptr;
}

}  // namespace

bool TaskStore::Query(const WCHAR* restriction)
{
    EndQuery();
    readFailureShown_ = false;
    if (!folder_ || FAILED(folder_->get_Items(&items_)) || !items_) {
        items_ = nullptr;
        if (folder_)
            ShowStoreError(kStringStoreItemsFailed, MB_ICONHAND);
        return false;
    }
    cursor_ = 1;
    if (!restriction || !*restriction)
        return true;
    restriction_ = restriction;
    BSTR text = SysAllocString(restriction);
    HRESULT result = items_->Restrict(text, &restricted_);
    ::SysFreeString(text);
    if (FAILED(result) || !restricted_) {
        restricted_ = nullptr;
        // The store reads the folder's items when they are first used: a restriction also
        // fails when that read does, which is not the restriction's fault.
        int count = 0;
        if (SUCCEEDED(items_->get_Count(&count)))
            ShowStoreError(kStringStoreRestrictionRejected, MB_ICONEXCLAMATION);
        else
            ShowStoreError(kStringStoreItemsFailed, MB_ICONHAND);
        return false;
    }
    return true;
}

void TaskStore::EndQuery()
{
    if (restricted_) {
        restricted_->Release();
        restricted_ = nullptr;
    }
    if (items_) {
        items_->Release();
        items_ = nullptr;
    }
    restriction_ = u"";
}

// The store reads a query's tasks when they are first counted: a failed read is reported
// once for the query, not shown as an empty list.
int TaskStore::Count()
{
    IPOutlookItemCollection* collection = CurrentCollection();
    if (!collection)
        return 0;
    int count = 0;
    if (FAILED(collection->get_Count(&count)) || count < 0) {
        if (!readFailureShown_) {
            readFailureShown_ = true;
            ShowStoreError(kStringStoreItemsFailed, MB_ICONHAND);
        }
        return 0;
    }
    return count;
}

bool TaskStore::First()
{
    if (Count() > 0) {
        cursor_ = 1;
        return true;
    }
    cursor_ = 0;
    return false;
}

bool TaskStore::Next()
{
    if (cursor_ >= Count())
        return false;
    ++cursor_;
    return true;
}

TaskRecord* TaskStore::ReadCurrentTask(ReadMode mode)
{
    IPOutlookItemCollection* collection = CurrentCollection();
    IUnknown* unknown = nullptr;
    if (!collection || FAILED(collection->Item(cursor_, &unknown)))
        return nullptr;
    ITask* item = AsTask(unknown);
    if (!item)
        return nullptr;
    TaskRecord* record = NewRecord();
    if (record) {
        if (mode == ReadMode::Full)
            ReadTaskFull(item, *record);
        else
            ReadTaskSummary(item, *record);
    }
    item->Release();
    return record;
}

ITask* TaskStore::ItemFromOid(LONG oid)
{
    IUnknown* unknown = nullptr;
    if (!application_ || FAILED(application_->GetItemFromOid(oid, &unknown)))
        return nullptr;
    return AsTask(unknown);
}

ITask* TaskStore::NewItem()
{
    IUnknown* unknown = nullptr;
    if (!application_ || FAILED(application_->CreateItem(olTaskItem, &unknown)))
        return nullptr;
    return AsTask(unknown);
}

// A walk of the list reads and releases one record per task: the released one is used again,
// reset to a fresh record's values, instead of a new one with all its texts.
TaskRecord* TaskStore::NewRecord()
{
    TaskRecord* record = spare_;
    if (!record)
        return new (std::nothrow) TaskRecord;
    spare_ = nullptr;
    record->Reset();
    return record;
}

TaskRecord* TaskStore::NewFullRecord(ITask* item)
{
    TaskRecord* record = NewRecord();
    if (record)
        ReadTaskFull(item, *record);
    return record;
}

TaskRecord* TaskStore::GetTaskByOid(LONG oid)
{
    ITask* item = ItemFromOid(oid);
    if (!item)
        return nullptr;
    TaskRecord* record = NewFullRecord(item);
    item->Release();
    return record;
}

// Records the entry when the change took place; a change the store refused is not recorded,
// since undoing it would act on a change that never happened.
void TaskStore::RecordIf(bool done, TaskRecord* record, UndoKind kind)
{
    if (done && record)
        undo_.Push(record, kind);
    else
        ReleaseRecord(record);
}

// The previous state is read before the write and recorded once the save succeeded.
bool TaskStore::SaveTask(const TaskRecord& record)
{
    if (record.Oid == 0)
        return false;
    ITask* item = ItemFromOid(record.Oid);
    if (!item)
        return false;
    TaskRecord* before = NewFullRecord(item);
    WriteTask(record, item);
    bool saved = SUCCEEDED(item->Save());
    RecordIf(saved, before, UndoKind::Modified);
    item->Release();
    return saved;
}

bool TaskStore::CreateTask(TaskRecord& record)
{
    ITask* item = NewItem();
    if (!item)
        return false;
    WriteTask(record, item);
    bool saved = SUCCEEDED(item->Save());
    LONG oid = 0;
    bool gotOid = saved && SUCCEEDED(item->get_Oid(&oid)) && oid != 0;
    record.Oid = oid;
    RecordIf(gotOid, gotOid ? NewFullRecord(item) : nullptr, UndoKind::Created);
    item->Release();
    return gotOid;
}

bool TaskStore::DeleteTask(LONG oid)
{
    ITask* item = ItemFromOid(oid);
    if (!item)
        return false;
    TaskRecord* before = NewFullRecord(item);
    bool deleted = SUCCEEDED(item->Delete());
    RecordIf(deleted, before, UndoKind::Deleted);
    item->Release();
    return deleted;
}

bool TaskStore::DuplicateTask(LONG oid)
{
    ITask* item = ItemFromOid(oid);
    if (!item)
        return false;
    ITask* copy = nullptr;
    if (FAILED(item->Copy(&copy)) || !copy) {
        item->Release();
        return false;
    }
    bool saved = SUCCEEDED(copy->Save());
    if (saved) {
        if (TaskRecord* created = NewFullRecord(copy))
            undo_.Push(created, UndoKind::Created);
    }
    copy->Release();
    item->Release();
    return saved;
}

// Shows the store's own editor on the item; a change the user stored is recorded with the
// state from before the editor, carrying the identifier the task has afterwards.
bool TaskStore::RunStoreEditor(ITask* item, UndoKind kind)
{
    TaskRecord* before = NewFullRecord(item);
    bool shown = SUCCEEDED(item->Display());
    TaskRecord* after = NewFullRecord(item);
    if (before && after && TaskRecord::Differs(*after, *before)) {
        before->Oid = after->Oid;
        undo_.Push(before, kind);
    } else {
        ReleaseRecord(before);
    }
    ReleaseRecord(after);
    item->Release();
    return shown;
}

bool TaskStore::NewTaskInStoreEditor()
{
    ITask* item = NewItem();
    if (!item)
        return false;
    RunStoreEditor(item, UndoKind::Created);
    return true;
}

bool TaskStore::EditTaskInStoreEditor(LONG oid)
{
    ITask* item = ItemFromOid(oid);
    if (!item)
        return false;
    return RunStoreEditor(item, UndoKind::Modified);
}

void TaskStore::ReleaseRecord(TaskRecord* record)
{
    if (!record)
        return;
    if (spare_)
        delete record;
    else
        spare_ = record;
}

// The store sets a completed task's completion date to today when it is completed again;
// an undo puts back the day the record has.
void TaskStore::RestoreCompletion(const TaskRecord& record, ITask* item)
{
    if (!record.Complete || !record.DateCompleted.IsSet())
        return;
    void* object = nullptr;
    if (FAILED(item->QueryInterface(IID_ITaskCompletion, &object)) || !object)
        return;
    auto* completion = static_cast<ITaskCompletion*>(object);
    SYSTEMTIME day = record.DateCompleted.Time();
    DATE date = kMissingDate;
    if (SUCCEEDED(application_->SystemTimeToVariantTime(&day, &date)))
        completion->RestoreDateCompleted(date);
    completion->Release();
}

// Undoing records nothing, so repeated undos walk back through the history. A task that is
// no longer in the store is skipped. A task brought back by undoing its deletion has a new
// Oid; the older entries of the history that name it are moved to that Oid, so they still
// undo.
void TaskStore::Undo()
{
    UndoEntry entry;
    if (!undo_.Pop(entry))
        return;
    if (entry.kind == UndoKind::Deleted) {
        if (ITask* item = NewItem()) {
            WriteTask(*entry.record, item);
            RestoreCompletion(*entry.record, item);
            LONG oid = 0;
            if (SUCCEEDED(item->Save()) && SUCCEEDED(item->get_Oid(&oid)) && oid != 0)
                undo_.ReplaceOid(entry.record->Oid, oid);
            item->Release();
        }
    } else if (ITask* item = ItemFromOid(entry.record->Oid)) {
        if (entry.kind == UndoKind::Created) {
            item->Delete();
        } else {
            WriteTask(*entry.record, item);
            RestoreCompletion(*entry.record, item);
            item->Save();
        }
        item->Release();
    }
    delete entry.record;
}
