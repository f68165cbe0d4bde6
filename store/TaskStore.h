// The program's one session with the device's task store: logon, the Tasks folder, the
// query cursor, the property transfer between store items and TaskRecords, the single-task
// operations and the undo history.
#pragma once

#include "app/WString.h"
#include "pimstore/Poom.h"
#include "store/TaskRecord.h"
#include "store/UndoHistory.h"

// These are resource string ids. ShowStoreError loads each one from resources_, and each names the
// step of Open or Query that failed.
constexpr UINT kStringStoreCreateFailed = 40128;
constexpr UINT kStringStoreLogonFailed = 40129;
constexpr UINT kStringStoreFolderFailed = 40130;
constexpr UINT kStringStoreItemsFailed = 40131;
constexpr UINT kStringStoreRestrictionRejected = 40132;

// Summary reads only Oid, subject, start and due dates, importance, completion and sensitivity.
// Full reads every property, including the body and ink.
enum class ReadMode { Summary, Full };

class TaskStore {
public:
    TaskStore(HWND owner, HMODULE resources);
    ~TaskStore();
    TaskStore(const TaskStore&) = delete;
    TaskStore& operator=(const TaskStore&) = delete;

    bool Open();
    bool Close();
    // Loads the string into messageBuffer_, up to 4096 characters, and shows it in a message box
    // owned by owner_.
    void ShowStoreError(UINT stringId, UINT icon);

    // Property transfer between a store item and a record.
    void ReadTaskFull(ITask* item, TaskRecord& record);
    void ReadTaskSummary(ITask* item, TaskRecord& record);
    void WriteTask(const TaskRecord& record, ITask* item);

    // Query and walk.
    bool Query(const WCHAR* restriction);
    void EndQuery();
    // Counts the restricted collection while a restriction is active, and all the folder's items
    // otherwise.
    int Count();
    bool First();
    bool Next();
    // The returned record goes back through ReleaseRecord. The result is null when the item at the
    // cursor cannot be fetched or no record can be allocated.
    TaskRecord* ReadCurrentTask(ReadMode mode);

    // Single tasks.
    TaskRecord* GetTaskByOid(LONG oid);
    bool SaveTask(const TaskRecord& record);
    bool CreateTask(TaskRecord& record);
    bool DeleteTask(LONG oid);
    bool DuplicateTask(LONG oid);
    bool NewTaskInStoreEditor();
    bool EditTaskInStoreEditor(LONG oid);
    // Keeps the record as spare_ when none is held and deletes it otherwise; null is ignored.
    void ReleaseRecord(TaskRecord* record);

    // Undo.
    void Undo();
    int UndoCount() const { return undo_.Count(); }
    void ClearUndo() { undo_.Clear(); }

    bool HasFolder() const { return folder_ != nullptr; }
    LONG Cursor() const { return cursor_; }

private:
    // The restricted set takes precedence over the full item list. Both are null until Query
    // succeeds.
    IPOutlookItemCollection* CurrentCollection() const { return restricted_ ? restricted_ : items_; }
    ITask* ItemFromOid(LONG oid);
    ITask* NewItem();
    TaskRecord* NewRecord();
    TaskRecord* NewFullRecord(ITask* item);
    bool RunStoreEditor(ITask* item, UndoKind kind);
    void RecordIf(bool done, TaskRecord* record, UndoKind kind);
    void RestoreCompletion(const TaskRecord& record, ITask* item);

    // The getters are passed as member pointers, so each property takes one line in ReadTaskFull
    // and ReadTaskSummary.
    void ReadString(HRESULT (ITask::*get)(BSTR*), ITask* item, WString& field);
    void ReadDate(HRESULT (ITask::*get)(DATE*), ITask* item, TaskDate& field);
    void ReadBool(HRESULT (ITask::*get)(VARIANT_BOOL*), ITask* item, bool& field);
    void ReadLong(HRESULT (ITask::*get)(LONG*), ITask* item, LONG& field);
    void WriteString(HRESULT (ITask::*put)(BSTR), ITask* item, const WString& field);
    void WriteDate(HRESULT (ITask::*put)(DATE), ITask* item, const TaskDate& field);

    HWND owner_;
    HMODULE resources_;
    IPOutlookApp* application_ = nullptr;
    IFolder* folder_ = nullptr;
    IPOutlookItemCollection* items_ = nullptr;
    IPOutlookItemCollection* restricted_ = nullptr;
    WString restriction_;
    // The walk's 1-based item index; First sets it to 0 when the query has no items.
    LONG cursor_ = 0;
    bool readFailureShown_ = false;  // once a query
    bool comInitialised_ = false;
    WCHAR messageBuffer_[4096] = {};
    UndoHistory undo_;
    TaskRecord* spare_ = nullptr;  // the last released record, handed out again by NewRecord
};
