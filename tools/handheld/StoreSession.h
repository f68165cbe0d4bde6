// The tool's session with the task store: the server registered, COM up, logged on, the
// Tasks folder at hand.
#pragma once

#include "pimstore/Poom.h"

#include <string>

class StoreSession {
public:
    StoreSession() = default;
    ~StoreSession();
    StoreSession(const StoreSession&) = delete;
    StoreSession& operator=(const StoreSession&) = delete;

    // False with a message on stderr when the store cannot be reached.
    bool Open();
    IPOutlookApp* Application() const { return application_; }
    IFolder* Folder() const { return folder_; }

    // A new collection of the tasks the restriction selects (every task for an empty one),
    // or null with a message.
    IPOutlookItemCollection* Items(const std::string& where);
    // The task with that identifier, or null with a message.
    ITask* Task(LONG oid);
    ITask* NewTask();
    // Begins a batch of the store (IStoreBatch): *batch is null when it fails.
    HRESULT BeginBatch(IStoreBatch** batch);

private:
    bool comInitialised_ = false;
    IPOutlookApp* application_ = nullptr;
    IFolder* folder_ = nullptr;
};

// Takes an item handed out as IUnknown and gives its ITask (the IUnknown is released).
ITask* TaskOf(IUnknown* item);

// Calls each(task, oid) for every task of the collection in its order, releasing the task
// after the call; an item that cannot be read is passed over.
template <class Each>
void ForEachTask(IPOutlookItemCollection* items, Each each)
{
    int count = 0;
    items->get_Count(&count);
    for (int i = 1; i <= count; ++i) {
        IUnknown* item = nullptr;
        if (FAILED(items->Item(i, &item)))
            continue;
        if (ITask* task = TaskOf(item)) {
            LONG oid = 0;
            task->get_Oid(&oid);
            each(task, oid);
            task->Release();
        }
    }
}

// Says on stderr why the store refused a change (what: "save the task", ...); the reasons
// that a user can act on are named.
void ReportRefusal(HRESULT result, const char* what);
