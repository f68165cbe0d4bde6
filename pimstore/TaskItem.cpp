#include "pimstore/TaskItem.h"

#include "core/Memory.h"
#include "pimstore/OutlookApp.h"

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

TaskData& TaskItem::Changed()
{
    if (data_.use_count() > 1)
        data_ = std::make_shared<TaskData>(*data_);
    return *data_;
}

HRESULT TaskItem::ClearRecurrencePattern()
{
    Changed().isRecurring = false;
    return S_OK;
}

HRESULT TaskItem::Save()
{
    TaskDatabase* database = app_->Tasks();
    if (!database || deleted_)
        return E_FAIL;
    CEOID oid = database->Write(data_->oid, *data_);
    if (!oid)
        return E_FAIL;
    if (data_->oid != oid)
        Changed().oid = oid;
    return S_OK;
}

HRESULT TaskItem::Delete()
{
    TaskDatabase* database = app_->Tasks();
    if (!database || deleted_ || !data_->oid)
        return E_FAIL;
    if (!database->Delete(data_->oid))
        return E_FAIL;
    deleted_ = true;
    return S_OK;
}

// The copy is a new task: unsaved, Oid 0, every other property the same.
HRESULT TaskItem::Copy(ITask** copy)
{
    if (!copy)
        return E_POINTER;
    TaskData data = *data_;
    data.oid = 0;
    *copy = new TaskItem(app_, std::make_shared<TaskData>(std::move(data)));
    return S_OK;
}

// FIXME: the store's own task dialog comes with the dialog library; until then Display
// shows nothing and leaves the task as it is.
HRESULT TaskItem::Display()
{
    return deleted_ ? E_FAIL : S_OK;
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
HRESULT TaskItem::PutText(BSTR text, std::u16string* target)
{
    *target = text ? std::u16string(text) : std::u16string();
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
HRESULT TaskItem::put_Subject(BSTR subject) { return PutText(subject, &Changed().subject); }
HRESULT TaskItem::get_Categories(BSTR* categories) { return GetText(data_->categories, categories); }
HRESULT TaskItem::put_Categories(BSTR categories) { return PutText(categories, &Changed().categories); }
HRESULT TaskItem::get_ReminderSoundFile(BSTR* file) { return GetText(data_->reminderSoundFile, file); }
HRESULT TaskItem::put_ReminderSoundFile(BSTR file) { return PutText(file, &Changed().reminderSoundFile); }
HRESULT TaskItem::get_Body(BSTR* body) { return GetText(data_->body, body); }
HRESULT TaskItem::put_Body(BSTR body) { return PutText(body, &Changed().body); }

HRESULT TaskItem::get_StartDate(DATE* date) { return GetValue(data_->startDate, date); }
HRESULT TaskItem::get_DueDate(DATE* date) { return GetValue(data_->dueDate, date); }
HRESULT TaskItem::get_DateCompleted(DATE* date) { return GetValue(data_->dateCompleted, date); }
HRESULT TaskItem::get_ReminderTime(DATE* time) { return GetValue(data_->reminderTime, time); }

// Start and due dates are whole days: the time of day is dropped.
HRESULT TaskItem::put_StartDate(DATE date)
{
    if (!IsDate(date))
        return E_INVALIDARG;
    Changed().startDate = WholeDay(date);
    return S_OK;
}

HRESULT TaskItem::put_DueDate(DATE date)
{
    if (!IsDate(date))
        return E_INVALIDARG;
    Changed().dueDate = WholeDay(date);
    return S_OK;
}

HRESULT TaskItem::put_ReminderTime(DATE time)
{
    if (!IsDate(time))
        return E_INVALIDARG;
    Changed().reminderTime = time;
    return S_OK;
}

HRESULT TaskItem::get_Importance(LONG* importance) { return GetValue(data_->importance, importance); }
HRESULT TaskItem::put_Importance(LONG importance)
{
    Changed().importance = importance;
    return S_OK;
}

HRESULT TaskItem::get_Sensitivity(LONG* sensitivity) { return GetValue(data_->sensitivity, sensitivity); }
HRESULT TaskItem::put_Sensitivity(LONG sensitivity)
{
    Changed().sensitivity = sensitivity;
    return S_OK;
}

HRESULT TaskItem::get_ReminderOptions(LONG* options) { return GetValue(data_->reminderOptions, options); }
HRESULT TaskItem::put_ReminderOptions(LONG options)
{
    Changed().reminderOptions = options;
    return S_OK;
}

HRESULT TaskItem::get_Complete(VARIANT_BOOL* complete) { return GetValue(data_->complete, complete); }

// The completion date follows the change: today when the task becomes complete, missing
// when it is reopened; putting the state it already has leaves the date alone.
HRESULT TaskItem::put_Complete(VARIANT_BOOL complete)
{
    bool now = complete != VARIANT_FALSE;
    if (now && !data_->complete)
        Changed().dateCompleted = Today();
    else if (!now && data_->complete)
        Changed().dateCompleted = kMissingDate;
    Changed().complete = now;
    return S_OK;
}

HRESULT TaskItem::get_IsRecurring(VARIANT_BOOL* recurring) { return GetValue(data_->isRecurring, recurring); }
HRESULT TaskItem::get_TeamTask(VARIANT_BOOL* teamTask) { return GetValue(data_->teamTask, teamTask); }
HRESULT TaskItem::put_TeamTask(VARIANT_BOOL teamTask)
{
    Changed().teamTask = teamTask != VARIANT_FALSE;
    return S_OK;
}

HRESULT TaskItem::get_ReminderSet(VARIANT_BOOL* set) { return GetValue(data_->reminderSet, set); }
HRESULT TaskItem::put_ReminderSet(VARIANT_BOOL set)
{
    Changed().reminderSet = set != VARIANT_FALSE;
    return S_OK;
}

// The caller owns the buffer and frees it with LocalFree.
HRESULT TaskItem::get_BodyInk(CEBLOB* ink)
{
    if (!ink)
        return E_POINTER;
    *ink = CEBLOB{0, nullptr};
    if (data_->bodyInk.empty())
        return S_OK;
    auto* bytes = static_cast<LPBYTE>(LocalAlloc(LMEM_FIXED, data_->bodyInk.size()));
    if (!bytes)
        return E_OUTOFMEMORY;
    std::memcpy(bytes, data_->bodyInk.data(), data_->bodyInk.size());
    *ink = CEBLOB{static_cast<DWORD>(data_->bodyInk.size()), bytes};
    return S_OK;
}

HRESULT TaskItem::put_BodyInk(CEBLOB* ink)
{
    if (!ink)
        return E_POINTER;
    if (ink->dwCount && !ink->lpb)
        return E_INVALIDARG;
    Changed().bodyInk.assign(ink->lpb, ink->lpb + ink->dwCount);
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
