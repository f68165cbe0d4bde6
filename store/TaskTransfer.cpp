// Moving a task's properties between a store item and a TaskRecord. Each property call's
// result only decides whether that one field changes; the transfer always goes on.
#include "store/TaskStore.h"

#include "core/Memory.h"

void TaskStore::ReadString(HRESULT (ITask::*get)(BSTR*), ITask* item, WString& field)
{
    BSTR text = nullptr;
    // When a get fails, the field keeps what it held, which for a reused record is the value Reset
    // gave it.
    if (FAILED((item->*get)(&text)))
        return;
    field = text;  // a null string reads as empty
    // Strings from the store are freed through application_, whereas WriteString frees its own
    // SysAllocString copy with ::SysFreeString.
    application_->SysFreeString(text);
}

void TaskStore::ReadDate(HRESULT (ITask::*get)(DATE*), ITask* item, TaskDate& field)
{
    DATE date = 0;
    if (FAILED((item->*get)(&date)))
        return;
    SYSTEMTIME time{};
    // A date the application cannot convert leaves the field as it was, not unset.
    if (SUCCEEDED(application_->VariantTimeToSystemTime(date, &time)))
        field.Set(time);
}

void TaskStore::ReadBool(HRESULT (ITask::*get)(VARIANT_BOOL*), ITask* item, bool& field)
{
    VARIANT_BOOL value = 0;
    if (SUCCEEDED((item->*get)(&value)))
        field = value != 0;
}

void TaskStore::ReadLong(HRESULT (ITask::*get)(LONG*), ITask* item, LONG& field)
{
    LONG value = 0;
    if (SUCCEEDED((item->*get)(&value)))
        field = value;
}

void TaskStore::ReadTaskFull(ITask* item, TaskRecord& record)
{
    // ItemIndex takes the walk's cursor even when the item was fetched by Oid, so it is a position
    // only for records read during a walk.
    record.ItemIndex = cursor_;
    ReadLong(&ITask::get_Oid, item, record.Oid);
    ReadString(&ITask::get_Subject, item, record.Subject);
    ReadString(&ITask::get_Categories, item, record.Categories);
    ReadDate(&ITask::get_StartDate, item, record.StartDate);
    ReadDate(&ITask::get_DueDate, item, record.DueDate);
    ReadDate(&ITask::get_DateCompleted, item, record.DateCompleted);
    ReadLong(&ITask::get_Importance, item, record.Importance);
    ReadBool(&ITask::get_Complete, item, record.Complete);
    ReadBool(&ITask::get_IsRecurring, item, record.IsRecurring);
    ReadLong(&ITask::get_Sensitivity, item, record.Sensitivity);
    ReadBool(&ITask::get_TeamTask, item, record.TeamTask);
    ReadBool(&ITask::get_ReminderSet, item, record.ReminderSet);
    ReadString(&ITask::get_ReminderSoundFile, item, record.ReminderSoundFile);
    ReadLong(&ITask::get_ReminderOptions, item, record.ReminderOptions);
    ReadDate(&ITask::get_ReminderTime, item, record.ReminderTime);
    ReadString(&ITask::get_Body, item, record.Body);
    CEBLOB ink{0, nullptr};
    // The bytes are copied into BodyInk before the returned buffer is released with LocalFree, so
    // the record never shares it. If the get fails, the record keeps its previous ink, and if the
    // copy cannot be allocated, the ink is left empty.
    if (SUCCEEDED(item->get_BodyInk(&ink))) {
        record.BodyInk.Assign(ink);
        LocalFree(ink.lpb);
    }
}

void TaskStore::ReadTaskSummary(ITask* item, TaskRecord& record)
{
    // Fields outside the summary keep their previous values, which NewRecord has already reset on
    // a reused record.
    record.ItemIndex = cursor_;
    ReadLong(&ITask::get_Oid, item, record.Oid);
    ReadString(&ITask::get_Subject, item, record.Subject);
    ReadDate(&ITask::get_StartDate, item, record.StartDate);
    ReadDate(&ITask::get_DueDate, item, record.DueDate);
    ReadLong(&ITask::get_Importance, item, record.Importance);
    ReadBool(&ITask::get_Complete, item, record.Complete);
    ReadLong(&ITask::get_Sensitivity, item, record.Sensitivity);
}

void TaskStore::WriteString(HRESULT (ITask::*put)(BSTR), ITask* item, const WString& field)
{
    BSTR text = SysAllocString(field.Text());
    (item->*put)(text);
    ::SysFreeString(text);
}

// An unset date goes to the store as its missing date exactly, without conversion.
void TaskStore::WriteDate(HRESULT (ITask::*put)(DATE), ITask* item, const TaskDate& field)
{
    // kMissingDate is also written when conversion fails, so an unconvertible date reaches the
    // store as missing.
    DATE date = kMissingDate;
    if (field.IsSet()) {
        SYSTEMTIME time = field.Time();
        if (FAILED(application_->SystemTimeToVariantTime(&time, &date)))
            date = kMissingDate;
    }
    (item->*put)(date);
}

// DateCompleted and IsRecurring are not written here; an undo puts the completion day back
// separately through RestoreCompletion.
void TaskStore::WriteTask(const TaskRecord& record, ITask* item)
{
    WriteString(&ITask::put_Subject, item, record.Subject);
    WriteString(&ITask::put_Categories, item, record.Categories);
    WriteDate(&ITask::put_StartDate, item, record.StartDate);
    WriteDate(&ITask::put_DueDate, item, record.DueDate);
    item->put_Importance(record.Importance);
    item->put_Complete(record.Complete ? 1 : 0);
    item->put_Sensitivity(record.Sensitivity);
    item->put_TeamTask(record.TeamTask ? 1 : 0);
    item->put_ReminderSet(record.ReminderSet ? 1 : 0);
    WriteString(&ITask::put_ReminderSoundFile, item, record.ReminderSoundFile);
    item->put_ReminderOptions(record.ReminderOptions);
    // The reminder time is written only while the reminder is on, so with ReminderSet false the
    // item keeps the reminder time it already has.
    if (record.ReminderSet)
        WriteDate(&ITask::put_ReminderTime, item, record.ReminderTime);
    WriteString(&ITask::put_Body, item, record.Body);
    // The blob shares the record's buffer and is valid only during this call. An empty record
    // sends a count of 0 with a null pointer.
    CEBLOB ink = record.BodyInk.AsCeBlob();
    item->put_BodyInk(&ink);
}
