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

// Says on stderr why the store refused a change (what: "save the task", ...); the reasons
// that a user can act on are named.
void ReportRefusal(HRESULT result, const char* what);
