// One task of the store. Changes stay in the item until Save writes them to the task's
// record; an item never saved has Oid 0. Items of one collection share the values read
// for it until they change them. The item also answers ITaskCompletion.
#pragma once

#include "pimstore/ComObject.h"
#include "pimstore/Poom.h"
#include "pimstore/TaskData.h"
#include "pimstore/TaskRecordFormat.h"

#include <memory>

namespace pimstore {

class OutlookApp;

class TaskItem : public ComObject<ITask>, public ITaskCompletion {
public:
    // The item keeps the application object alive.
    TaskItem(OutlookApp* app, std::shared_ptr<TaskData> data);
    ~TaskItem() override;

    // A new item, handed out as the IUnknown of its ITask.
    static IUnknown* New(OutlookApp* app, std::shared_ptr<TaskData> data);

    STDMETHODIMP_(ULONG) AddRef() override { return ComObject::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return ComObject::Release(); }
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP RestoreDateCompleted(DATE date) override;

    STDMETHODIMP ClearRecurrencePattern() override;
    STDMETHODIMP Save() override;
    STDMETHODIMP Delete() override;
    STDMETHODIMP Copy(ITask** copy) override;
    STDMETHODIMP Display() override;

    STDMETHODIMP get_Oid(LONG* oid) override;
    STDMETHODIMP get_Subject(BSTR* subject) override;
    STDMETHODIMP put_Subject(BSTR subject) override;
    STDMETHODIMP get_Categories(BSTR* categories) override;
    STDMETHODIMP put_Categories(BSTR categories) override;
    STDMETHODIMP get_StartDate(DATE* date) override;
    STDMETHODIMP put_StartDate(DATE date) override;
    STDMETHODIMP get_DueDate(DATE* date) override;
    STDMETHODIMP put_DueDate(DATE date) override;
    STDMETHODIMP get_DateCompleted(DATE* date) override;
    STDMETHODIMP get_Importance(LONG* importance) override;
    STDMETHODIMP put_Importance(LONG importance) override;
    STDMETHODIMP get_Complete(VARIANT_BOOL* complete) override;
    STDMETHODIMP put_Complete(VARIANT_BOOL complete) override;
    STDMETHODIMP get_IsRecurring(VARIANT_BOOL* recurring) override;
    STDMETHODIMP get_Sensitivity(LONG* sensitivity) override;
    STDMETHODIMP put_Sensitivity(LONG sensitivity) override;
    STDMETHODIMP get_TeamTask(VARIANT_BOOL* teamTask) override;
    STDMETHODIMP put_TeamTask(VARIANT_BOOL teamTask) override;
    STDMETHODIMP get_ReminderSet(VARIANT_BOOL* set) override;
    STDMETHODIMP put_ReminderSet(VARIANT_BOOL set) override;
    STDMETHODIMP get_ReminderTime(DATE* time) override;
    STDMETHODIMP put_ReminderTime(DATE time) override;
    STDMETHODIMP get_ReminderOptions(LONG* options) override;
    STDMETHODIMP put_ReminderOptions(LONG options) override;
    STDMETHODIMP get_ReminderSoundFile(BSTR* file) override;
    STDMETHODIMP put_ReminderSoundFile(BSTR file) override;
    STDMETHODIMP get_Body(BSTR* body) override;
    STDMETHODIMP put_Body(BSTR body) override;
    STDMETHODIMP get_BodyInk(CEBLOB* ink) override;
    STDMETHODIMP put_BodyInk(CEBLOB* ink) override;
    STDMETHODIMP get_Application(IPOutlookApp** application) override;

protected:
    const IID& OwnInterface() const override { return IID_ITask; }

private:
    static HRESULT GetText(const std::u16string& text, BSTR* result);
    static std::u16string TextOf(BSTR text);
    static HRESULT PutText(BSTR text, std::u16string* target);
    static HRESULT SaveFailure();
    static HRESULT GetValue(DATE value, DATE* result);
    static HRESULT GetValue(LONG value, LONG* result);
    static HRESULT GetValue(bool value, VARIANT_BOOL* result);

    // The values to change, copied first when they are shared; the property is marked to be
    // written by the next Save.
    TaskData& Changed(CEPROPID property);
    // The values with the notes, read now when the item came without them.
    const TaskData& WithNotes();
    // Puts what the store's task dialog changed and saves it; on failure the item is as
    // it was before.
    HRESULT SaveEdits(const TaskData& edited);
    // The owner of the store's dialogs: the calling thread's active window, else the
    // window given at logon.
    HWND DialogOwner() const;

    OutlookApp* app_;
    std::shared_ptr<TaskData> data_;
    PropertyMask changed_ = 0;
    bool deleted_ = false;
};

}  // namespace pimstore
