#include "pimstore/TaskItem.h"

#include "core/LastError.h"
#include "core/Memory.h"
#include "pimstore/OutlookApp.h"
#include "pimstore/TaskDialog.h"
#include "pimstore/TaskSchema.h"

#include <cstring>

namespace pimstore {

namespace {

// An invalid date marks a value no conversion can handle; the missing date is valid.
bool IsDate(DATE date)
{
    return ValidDateOr(date, -1e300) == date;
}

}  // namespace

TaskItem::TaskItem(OutlookApp* app, std::shared_ptr<TaskData> data) : app_(app), data_(std::move(data))
{
    app_->AddRef();
}

TaskItem::~TaskItem()
{
    app_->Release();
}

IUnknown* TaskItem::New(OutlookApp* app, std::shared_ptr<TaskData> data)
{
    return static_cast<ITask*>(new TaskItem(app, std::move(data)));
}

HRESULT TaskItem::QueryInterface(REFIID iid, void** object)
{
    if (object && iid == IID_ITaskCompletion) {
        *object = static_cast<ITaskCompletion*>(this);
        AddRef();
        return S_OK;
    }
    return ComObject::QueryInterface(iid, object);
}

TaskData& TaskItem::Changed(CEPROPID property)
{
    if (data_.use_count() > 1)
        data_ = std::make_shared<TaskData>(*data_);
    changed_ |= TaskRecordFormat::MaskOf(property);
    return *data_;
}

// The notes are read into the values the item shares with its collection: they are what
// the store holds, not a change. Notes the item was given since are kept; the notes of a
// task that is gone read as empty.
const TaskData& TaskItem::WithNotes()
{
    if (data_->notesRead)
        return *data_;
    TaskData notes;
    notes.oid = data_->oid;
    if (TaskDatabase* database = app_->Tasks())
        database->ReadNotes(&notes);
    if (!(changed_ & TaskRecordFormat::MaskOf(kPropBody)))
        data_->extras.SetBody(notes.extras.TakeBody());
    if (!(changed_ & TaskRecordFormat::MaskOf(kPropBodyInk)))
        data_->extras.SetBodyInk(notes.extras.TakeBodyInk());
    data_->notesRead = true;
    return *data_;
}

HRESULT TaskItem::ClearRecurrencePattern()
{
    Changed(kPropIsRecurring).isRecurring = false;
    return S_OK;
}

// Why a write failed, for the errors a caller can tell its user about; E_FAIL otherwise
// (the task is gone, the store cannot be reached).
HRESULT TaskItem::SaveFailure()
{
    DWORD error = GetLastError();
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_DATABASE_FULL:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BADDB:
    case ERROR_ACCESS_DENIED:
        return HRESULT_FROM_WIN32(error);
    default:
        return E_FAIL;
    }
}

// Only what was put since the item was read is written, so a change another program made
// meanwhile to another property is kept. A task never saved is written whole.
HRESULT TaskItem::Save()
{
    TaskDatabase* database = app_->Tasks();
    if (!database || deleted_)
        return E_FAIL;
    if (data_->oid && !changed_)
        return database->Exists(data_->oid) ? S_OK : E_FAIL;
    CEOID oid = database->Write(data_->oid, *data_, changed_);
    if (!oid)
        return SaveFailure();
    if (data_->oid != oid) {
        if (data_.use_count() > 1)
            data_ = std::make_shared<TaskData>(*data_);
        data_->oid = oid;
    }
    changed_ = 0;
    return S_OK;
}

HRESULT TaskItem::Delete()
{
    TaskDatabase* database = app_->Tasks();
    if (!database || deleted_ || !data_->oid)
        return E_FAIL;
    if (!database->Delete(data_->oid))
        return SaveFailure();
    deleted_ = true;
    return S_OK;
}

// The copy is a new task: unsaved, Oid 0, every other property the same.
HRESULT TaskItem::Copy(ITask** copy)
{
    if (!copy)
        return E_POINTER;
    TaskData data = WithNotes();
    data.oid = 0;
    *copy = new TaskItem(app_, std::make_shared<TaskData>(std::move(data)));
    return S_OK;
}

// The store's own task dialog, modal; it saves the task itself when the user confirms it.
// S_OK once it was shown, whether confirmed or cancelled: the caller reads the task again to
// learn what changed.
HRESULT TaskItem::Display()
{
    if (deleted_ || !app_->Tasks())
        return E_FAIL;
    TaskDialog dialog(WithNotes(), [this](const TaskData& edited) { return SaveEdits(edited); });
    return dialog.Run(DialogOwner()) < 0 ? E_FAIL : S_OK;
}

HWND TaskItem::DialogOwner() const
{
    HWND active = GetActiveWindow();
    if (active)
        return active;
    HWND logon(static_cast<DWORD>(app_->OwnerWindow()));
    return IsWindow(logon) ? logon : HWND();
}

// Only the properties the user changed are put, so that a change another program made
// meanwhile to another property is kept. Nothing is saved when nothing changed: a new task
// left as it was is not created.
HRESULT TaskItem::SaveEdits(const TaskData& edited)
{
    std::shared_ptr<TaskData> before = data_;
    PropertyMask changedBefore = changed_;
    const TaskData& now = *data_;
    if (edited.subject != now.subject)
        Changed(kPropSubject).subject = edited.subject;
    if (edited.categories != now.categories)
        Changed(kPropCategories).categories = edited.categories;
    if (edited.startDate != now.startDate)
        put_StartDate(edited.startDate);
    if (edited.dueDate != now.dueDate)
        put_DueDate(edited.dueDate);
    if (edited.importance != now.importance)
        put_Importance(edited.importance);
    if (edited.complete != now.complete)
        put_Complete(edited.complete ? VARIANT_TRUE : VARIANT_FALSE);
    if (edited.sensitivity != now.sensitivity)
        put_Sensitivity(edited.sensitivity);
    if (edited.extras.Body() != WithNotes().extras.Body())
        Changed(kPropBody).extras.SetBody(edited.extras.Body());
    if (!changed_)
        return S_OK;
    HRESULT result = Save();
    if (FAILED(result)) {
        data_ = std::move(before);
        changed_ = changedBefore;
    }
    return result;
}

HRESULT TaskItem::get_Oid(LONG* oid)
{
    if (!oid)
        return E_POINTER;
    *oid = static_cast<LONG>(data_->oid);
    return S_OK;
}

HRESULT TaskItem::GetText(const std::u16string& text, BSTR* result)
{
    if (!result)
        return E_POINTER;
    *result = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *result ? S_OK : E_OUTOFMEMORY;
}

// BSTR arguments are read up to their first zero, so that plain text works as well; a
// null BSTR is the empty string.
std::u16string TaskItem::TextOf(BSTR text)
{
    return text ? std::u16string(text) : std::u16string();
}

HRESULT TaskItem::PutText(BSTR text, std::u16string* target)
{
    *target = TextOf(text);
    return S_OK;
}

HRESULT TaskItem::GetValue(DATE value, DATE* result)
{
    if (!result)
        return E_POINTER;
    *result = value;
    return S_OK;
}

HRESULT TaskItem::GetValue(LONG value, LONG* result)
{
    if (!result)
        return E_POINTER;
    *result = value;
    return S_OK;
}

HRESULT TaskItem::GetValue(bool value, VARIANT_BOOL* result)
{
    if (!result)
        return E_POINTER;
    *result = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT TaskItem::get_Subject(BSTR* subject) { return GetText(data_->subject, subject); }
HRESULT TaskItem::put_Subject(BSTR subject) { return PutText(subject, &Changed(kPropSubject).subject); }
HRESULT TaskItem::get_Categories(BSTR* categories) { return GetText(data_->categories, categories); }
HRESULT TaskItem::put_Categories(BSTR categories) { return PutText(categories, &Changed(kPropCategories).categories); }
HRESULT TaskItem::get_ReminderSoundFile(BSTR* file) { return GetText(data_->extras.ReminderSoundFile(), file); }
HRESULT TaskItem::put_ReminderSoundFile(BSTR file)
{
    Changed(kPropReminderSoundFile).extras.SetReminderSoundFile(TextOf(file));
    return S_OK;
}
HRESULT TaskItem::get_Body(BSTR* body) { return GetText(WithNotes().extras.Body(), body); }
HRESULT TaskItem::put_Body(BSTR body)
{
    Changed(kPropBody).extras.SetBody(TextOf(body));
    return S_OK;
}

HRESULT TaskItem::get_StartDate(DATE* date) { return GetValue(data_->startDate, date); }
HRESULT TaskItem::get_DueDate(DATE* date) { return GetValue(data_->dueDate, date); }
HRESULT TaskItem::get_DateCompleted(DATE* date) { return GetValue(data_->dateCompleted, date); }
HRESULT TaskItem::get_ReminderTime(DATE* time) { return GetValue(data_->reminderTime, time); }

// Start and due dates are whole days: the time of day is dropped.
HRESULT TaskItem::put_StartDate(DATE date)
{
    if (!IsDate(date))
        return E_INVALIDARG;
    Changed(kPropStartDate).startDate = WholeDay(date);
    return S_OK;
}

HRESULT TaskItem::put_DueDate(DATE date)
{
    if (!IsDate(date))
        return E_INVALIDARG;
    Changed(kPropDueDate).dueDate = WholeDay(date);
    return S_OK;
}

HRESULT TaskItem::put_ReminderTime(DATE time)
{
    if (!IsDate(time))
        return E_INVALIDARG;
    Changed(kPropReminderTime).reminderTime = time;
    return S_OK;
}

HRESULT TaskItem::get_Importance(LONG* importance) { return GetValue(data_->importance, importance); }
HRESULT TaskItem::put_Importance(LONG importance)
{
    Changed(kPropImportance).importance = importance;
    return S_OK;
}

HRESULT TaskItem::get_Sensitivity(LONG* sensitivity) { return GetValue(data_->sensitivity, sensitivity); }
HRESULT TaskItem::put_Sensitivity(LONG sensitivity)
{
    Changed(kPropSensitivity).sensitivity = sensitivity;
    return S_OK;
}

HRESULT TaskItem::get_ReminderOptions(LONG* options) { return GetValue(data_->reminderOptions, options); }
HRESULT TaskItem::put_ReminderOptions(LONG options)
{
    Changed(kPropReminderOptions).reminderOptions = options;
    return S_OK;
}

HRESULT TaskItem::get_Complete(VARIANT_BOOL* complete) { return GetValue(data_->complete, complete); }

// The completion date follows the change: today when the task becomes complete, missing
// when it is reopened; putting the state it already has leaves the date alone.
HRESULT TaskItem::put_Complete(VARIANT_BOOL complete)
{
    bool now = complete != VARIANT_FALSE;
    if (now && !data_->complete)
        Changed(kPropDateCompleted).dateCompleted = Today();
    else if (!now && data_->complete)
        Changed(kPropDateCompleted).dateCompleted = kMissingDate;
    Changed(kPropComplete).complete = now;
    return S_OK;
}

HRESULT TaskItem::RestoreDateCompleted(DATE date)
{
    if (!data_->complete)
        return E_UNEXPECTED;
    if (!IsDate(date) || WholeDay(date) == kMissingDate)
        return E_INVALIDARG;
    Changed(kPropDateCompleted).dateCompleted = WholeDay(date);
    return S_OK;
}

HRESULT TaskItem::get_IsRecurring(VARIANT_BOOL* recurring) { return GetValue(data_->isRecurring, recurring); }
HRESULT TaskItem::get_TeamTask(VARIANT_BOOL* teamTask) { return GetValue(data_->teamTask, teamTask); }
HRESULT TaskItem::put_TeamTask(VARIANT_BOOL teamTask)
{
    Changed(kPropTeamTask).teamTask = teamTask != VARIANT_FALSE;
    return S_OK;
}

HRESULT TaskItem::get_ReminderSet(VARIANT_BOOL* set) { return GetValue(data_->reminderSet, set); }
HRESULT TaskItem::put_ReminderSet(VARIANT_BOOL set)
{
    Changed(kPropReminderSet).reminderSet = set != VARIANT_FALSE;
    return S_OK;
}

// The caller owns the buffer and frees it with LocalFree.
HRESULT TaskItem::get_BodyInk(CEBLOB* ink)
{
    if (!ink)
        return E_POINTER;
    *ink = CEBLOB{0, nullptr};
    const std::vector<BYTE>& stored = WithNotes().extras.BodyInk();
    if (stored.empty())
        return S_OK;
    auto* bytes = static_cast<LPBYTE>(LocalAlloc(LMEM_FIXED, stored.size()));
    if (!bytes)
        return E_OUTOFMEMORY;
    std::memcpy(bytes, stored.data(), stored.size());
    *ink = CEBLOB{static_cast<DWORD>(stored.size()), bytes};
    return S_OK;
}

HRESULT TaskItem::put_BodyInk(CEBLOB* ink)
{
    if (!ink)
        return E_POINTER;
    if (ink->dwCount && !ink->lpb)
        return E_INVALIDARG;
    Changed(kPropBodyInk).extras.SetBodyInk(std::vector<BYTE>(ink->lpb, ink->lpb + ink->dwCount));
    return S_OK;
}

HRESULT TaskItem::get_Application(IPOutlookApp** application)
{
    if (!application)
        return E_POINTER;
    app_->AddRef();
    *application = app_;
    return S_OK;
}

}  // namespace pimstore
