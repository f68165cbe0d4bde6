// The Pocket Outlook Object Model as far as the device's programs use it: the application
// object of the task store, its Tasks folder, item collections and tasks. The server is
// "pimstore.dll"; create the application object with
//     CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, ...)
// and Logon before anything else.
//
// Conventions of the store:
// - Strings are BSTRs that the caller frees (the application object's SysFreeString or the
//   platform's); a property never set reads as an empty string (a null BSTR is never
//   returned by a successful get). String arguments are read up to their first zero, so
//   plain text works where a BSTR is expected; a null argument is the empty string.
// - Dates are OLE automation dates. A missing date is kMissingDate, 949998.0, which is
//   4501-01-01 00:00. Start and due dates are kept as whole days: the time of day given
//   to put_StartDate and put_DueDate is dropped.
// - DateCompleted is kept by the store: it becomes today when a task turns complete and
//   the missing date when it is reopened.
// - BodyInk (the ink notes, an opaque byte string) travels as a CEBLOB. get_BodyInk
//   hands out a buffer allocated with LocalAlloc (null when empty) that the caller frees
//   with LocalFree; put_BodyInk copies the caller's bytes.
// - Items are handed out as IUnknown; QueryInterface them for ITask.
// - Save writes the properties put since the item was read (every property of a task never
//   saved), in one transaction, so two programs changing different properties of one task
//   keep both changes. A failed Save tells why: HRESULT_FROM_WIN32 of ERROR_DISK_FULL,
//   ERROR_DATABASE_FULL (the store holds at most 65,535 tasks) or ERROR_SHARING_VIOLATION
//   (another program holds the store); E_FAIL when the task is gone.
// - The items of a collection carry their notes (Body, BodyInk) only once asked for them:
//   the notes are read from the store then, as they are at that moment.
// - A task not yet saved has Oid 0; Save gives it its Oid, the object identifier of its
//   record in the object store's "Tasks Database".
// - Display shows the store's own modal task dialog, owned by the calling thread's active
//   window. It saves the task itself (only the properties the user changed) when the user
//   confirms with OK, and changes nothing when the user cancels; a new task left empty is
//   not created. It returns S_OK once shown, confirmed or cancelled alike, so the caller
//   reads the task again to learn what changed; E_FAIL when the item was deleted or the
//   session logged off.
#pragma once

#include "com/Com.h"
#include "objstore/ObjectStore.h"

class IFolder;
class IPOutlookItemCollection;
class ITask;

// The store's missing date: 4501-01-01.
constexpr DATE kMissingDate = 949998.0;

// OlDefaultFolders.
constexpr int olFolderCalendar = 9;
constexpr int olFolderContacts = 10;
constexpr int olFolderTasks = 13;
// OlItemType.
constexpr int olAppointmentItem = 1;
constexpr int olContactItem = 2;
constexpr int olTaskItem = 3;
// OlImportance.
constexpr LONG olImportanceLow = 0;
constexpr LONG olImportanceNormal = 1;
constexpr LONG olImportanceHigh = 2;
// OlSensitivity.
constexpr LONG olNormal = 0;
constexpr LONG olPersonal = 1;
constexpr LONG olPrivate = 2;
constexpr LONG olConfidential = 3;
// OlReminderOptions (bit flags).
constexpr LONG olLED = 1;
constexpr LONG olVibrate = 2;
constexpr LONG olDialog = 4;
constexpr LONG olSound = 8;
constexpr LONG olRepeat = 16;

inline constexpr CLSID CLSID_Application = {
    0x05058F23, 0x20BE, 0x11D2, {0x8F, 0x18, 0x00, 0x00, 0xF8, 0x7A, 0x43, 0x35}};
inline constexpr IID IID_IPOutlookApp = {
    0x05058F22, 0x20BE, 0x11D2, {0x8F, 0x18, 0x00, 0x00, 0xF8, 0x7A, 0x43, 0x35}};
inline constexpr IID IID_IFolder = {
    0x9231C54D, 0x2183, 0x46D8, {0x81, 0x8D, 0x1A, 0x4D, 0x82, 0xA3, 0xE0, 0x56}};
inline constexpr IID IID_IPOutlookItemCollection = {
    0x0E9E1D11, 0xBC3F, 0x427F, {0x8A, 0xB9, 0xA2, 0x33, 0xDB, 0xD3, 0x31, 0x2F}};
inline constexpr IID IID_ITask = {
    0x384D439C, 0x34C4, 0x4845, {0xAD, 0x35, 0xAA, 0x1A, 0x37, 0xEB, 0x8D, 0x14}};
// This store's own interface of a task, beside ITask (see ITaskCompletion).
inline constexpr IID IID_ITaskCompletion = {
    0xE239707F, 0x7952, 0x45EF, {0x83, 0x03, 0x85, 0xD4, 0xBF, 0xAE, 0x1E, 0x77}};
// This store's own interface of the application object, beside IPOutlookApp (see IStoreBatch).
inline constexpr IID IID_IStoreBatch = {
    0x6A0C2B5E, 0x93D1, 0x4F7A, {0xB2, 0x41, 0x5C, 0x0E, 0x8D, 0x17, 0x60, 0x3B}};

class IPOutlookApp : public IUnknown {
public:
    // Opens the store; hwnd is the window that owns the store's own dialogs.
    STDMETHOD(Logon)(LONG hwnd) PURE;
    STDMETHOD(Logoff)() PURE;
    STDMETHOD(get_Version)(BSTR* version) PURE;
    // Only olFolderTasks exists; other folders fail with E_INVALIDARG.
    STDMETHOD(GetDefaultFolder)(int folder, IFolder** result) PURE;
    // Only olTaskItem; the new task is unsaved (Oid 0).
    STDMETHOD(CreateItem)(int itemType, IUnknown** item) PURE;
    // Fails when no task has that identifier.
    STDMETHOD(GetItemFromOid)(LONG oid, IUnknown** item) PURE;
    STDMETHOD(SysFreeString)(BSTR text) PURE;
    STDMETHOD(VariantTimeToSystemTime)(DATE date, SYSTEMTIME* time) PURE;
    STDMETHOD(SystemTimeToVariantTime)(SYSTEMTIME* time, DATE* date) PURE;

protected:
    ~IPOutlookApp() = default;
};

class IFolder : public IUnknown {
public:
    // A new collection of every item of the folder, as the store holds them now.
    STDMETHOD(get_Items)(IPOutlookItemCollection** items) PURE;
    STDMETHOD(get_DefaultItemType)(int* itemType) PURE;
    STDMETHOD(get_Application)(IPOutlookApp** application) PURE;

protected:
    ~IFolder() = default;
};

// A collection holds the folder's tasks as one read of the store found them when it was
// made; its items carry those values (a task deleted since then cannot be saved). Fetch a
// task with GetItemFromOid to see it as it is now. Indexes are 1-based.
//
// Restrictions: comparisons "[Property] op value" with =, <>, <, <=, >, >=, joined by AND
// and OR (either case), grouped by parentheses. Values are numbers, strings in double
// quotes (a quote inside written twice), True and False; dates are strings in the
// device's short date format and compare by day. [Categories]="X" is true when X is one
// of the task's categories. Malformed text fails with E_INVALIDARG, an unknown property
// with DISP_E_UNKNOWNNAME, a value of the wrong kind (a date that does not parse, text for
// a number) with DISP_E_TYPEMISMATCH.
class IPOutlookItemCollection : public IUnknown {
public:
    // A new unsaved task (the collection is not changed).
    STDMETHOD(Add)(IUnknown** item) PURE;
    STDMETHOD(get_Count)(int* count) PURE;
    // The first item that matches; S_FALSE and null when none does.
    STDMETHOD(Find)(BSTR restriction, IUnknown** item) PURE;
    // The next match of the last Find; S_FALSE and null after the last.
    STDMETHOD(FindNext)(IUnknown** item) PURE;
    // DISP_E_BADINDEX outside 1..count.
    STDMETHOD(Item)(int index, IUnknown** item) PURE;
    // Deletes the task at the index from the store and from the collection.
    STDMETHOD(Remove)(int index) PURE;
    // A new collection of the items that match.
    STDMETHOD(Restrict)(BSTR restriction, IPOutlookItemCollection** items) PURE;
    // Orders the collection by the property named "[Property]" (or without brackets).
    STDMETHOD(Sort)(BSTR property, VARIANT_BOOL descending) PURE;
    STDMETHOD(get_Application)(IPOutlookApp** application) PURE;

protected:
    ~IPOutlookItemCollection() = default;
};

class ITask : public IUnknown {
public:
    // Removes the recurrence; recurring tasks cannot be made here.
    // FIXME: GetRecurrencePattern and SkipRecurrence are not implemented.
    STDMETHOD(ClearRecurrencePattern)() PURE;
    // Writes the task to the store; an unsaved task gets its Oid.
    STDMETHOD(Save)() PURE;
    // Removes the saved task from the store; fails for a task never saved.
    STDMETHOD(Delete)() PURE;
    // A new unsaved task with the same properties.
    STDMETHOD(Copy)(ITask** copy) PURE;
    // Shows the store's own task dialog (modal).
    STDMETHOD(Display)() PURE;

    STDMETHOD(get_Oid)(LONG* oid) PURE;
    STDMETHOD(get_Subject)(BSTR* subject) PURE;
    STDMETHOD(put_Subject)(BSTR subject) PURE;
    // Category names joined by ", ".
    STDMETHOD(get_Categories)(BSTR* categories) PURE;
    STDMETHOD(put_Categories)(BSTR categories) PURE;
    STDMETHOD(get_StartDate)(DATE* date) PURE;
    STDMETHOD(put_StartDate)(DATE date) PURE;
    STDMETHOD(get_DueDate)(DATE* date) PURE;
    STDMETHOD(put_DueDate)(DATE date) PURE;
    STDMETHOD(get_DateCompleted)(DATE* date) PURE;
    STDMETHOD(get_Importance)(LONG* importance) PURE;
    STDMETHOD(put_Importance)(LONG importance) PURE;
    STDMETHOD(get_Complete)(VARIANT_BOOL* complete) PURE;
    STDMETHOD(put_Complete)(VARIANT_BOOL complete) PURE;
    STDMETHOD(get_IsRecurring)(VARIANT_BOOL* recurring) PURE;
    STDMETHOD(get_Sensitivity)(LONG* sensitivity) PURE;
    STDMETHOD(put_Sensitivity)(LONG sensitivity) PURE;
    STDMETHOD(get_TeamTask)(VARIANT_BOOL* teamTask) PURE;
    STDMETHOD(put_TeamTask)(VARIANT_BOOL teamTask) PURE;
    STDMETHOD(get_ReminderSet)(VARIANT_BOOL* set) PURE;
    STDMETHOD(put_ReminderSet)(VARIANT_BOOL set) PURE;
    STDMETHOD(get_ReminderTime)(DATE* time) PURE;
    STDMETHOD(put_ReminderTime)(DATE time) PURE;
    STDMETHOD(get_ReminderOptions)(LONG* options) PURE;
    STDMETHOD(put_ReminderOptions)(LONG options) PURE;
    STDMETHOD(get_ReminderSoundFile)(BSTR* file) PURE;
    STDMETHOD(put_ReminderSoundFile)(BSTR file) PURE;
    // The text notes.
    STDMETHOD(get_Body)(BSTR* body) PURE;
    STDMETHOD(put_Body)(BSTR body) PURE;
    // The ink notes (see the top of this file for who owns the buffer).
    STDMETHOD(get_BodyInk)(CEBLOB* ink) PURE;
    STDMETHOD(put_BodyInk)(CEBLOB* ink) PURE;
    STDMETHOD(get_Application)(IPOutlookApp** application) PURE;

protected:
    ~ITask() = default;
};

// The completion date of a task is the store's to keep: put_Complete(TRUE) sets it to today.
// A program that undoes its own change (a reopen, a deletion) puts the old date back with
// this interface of the task's item.
class ITaskCompletion : public IUnknown {
public:
    // For a complete task: its completion date becomes the date's day, written by the next
    // Save. E_UNEXPECTED for a task that is not complete, E_INVALIDARG for no date.
    STDMETHOD(RestoreDateCompleted)(DATE date) PURE;

protected:
    ~ITaskCompletion() = default;
};

// Many changes of one program as one: an import of many tasks either lands whole or not at
// all. The application object answers this interface.
class IStoreBatch : public IUnknown {
public:
    // Makes this process's changes to the store until EndBatch one transaction. Other
    // programs see none of them until it is committed (then each change is notified as
    // usual) and cannot change the store meanwhile. Batches do not nest: E_UNEXPECTED. A
    // store held by another program fails with HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION).
    STDMETHOD(BeginBatch)() PURE;
    // Commits the batch (commit TRUE) or drops every change made in it. E_UNEXPECTED when no
    // batch is open. Logging off drops an open batch.
    STDMETHOD(EndBatch)(VARIANT_BOOL commit) PURE;

protected:
    ~IStoreBatch() = default;
};
