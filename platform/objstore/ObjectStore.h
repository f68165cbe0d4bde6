// The object store's databases: records of typed properties, identified by object
// identifiers that are unique across the device and never reused.
//
// FIXME: sort orders are accepted and reported but records are kept in creation order.
#pragma once

#include "core/DateTime.h"
#include "core/WinTypes.h"

// Property value types (the low word of a property identifier).
constexpr WORD CEVT_I2 = 2;
constexpr WORD CEVT_I4 = 3;
constexpr WORD CEVT_R8 = 5;
constexpr WORD CEVT_BOOL = 11;
constexpr WORD CEVT_UI2 = 18;
constexpr WORD CEVT_UI4 = 19;
constexpr WORD CEVT_LPWSTR = 31;
constexpr WORD CEVT_FILETIME = 64;
constexpr WORD CEVT_BLOB = 65;

#define TypeFromPropID(propid) LOWORD(propid)
#define PROPID_FROM(number, type) ((static_cast<DWORD>(number) << 16) | (type))

struct CEBLOB {
    DWORD dwCount;
    LPBYTE lpb;
};

union CEVALUNION {
    SHORT iVal;
    USHORT uiVal;
    LONG lVal;
    ULONG ulVal;
    FILETIME filetime;
    LPWSTR lpwstr;
    CEBLOB blob;
    BOOL boolVal;
    double dblVal;
};

struct CEPROPVAL {
    CEPROPID propid;
    WORD wLenData;
    WORD wFlags;
    CEVALUNION val;
};

// wFlags of a property value.
constexpr WORD CEDB_PROPNOTFOUND = 0x0100;  // on read: the record has no such property
constexpr WORD CEDB_PROPDELETE = 0x0200;    // on write: remove the property
// On a read with CEDB_SHORTONLY: the property is not among the record's short ones, and the
// record has long ones that were not read, so it may be one of them (CEDB_PROPNOTFOUND is set
// too, so readers that do not know this flag skip it).
constexpr WORD CEDB_PROPLONG = 0x0400;

// CeOpenDatabase flags.
constexpr DWORD CEDB_AUTOINCREMENT = 0x00000001;  // each read moves to the next record

// CeReadRecordProps flags.
constexpr DWORD CEDB_ALLOWREALLOC = 0x00000001;  // the store (re)allocates the buffer with LocalAlloc
// This store's own: a read of listed properties leaves out the ones kept long (strings and
// blobs of more than 512 bytes) and flags them CEDB_PROPLONG, so that a walk of many records
// never fetches long notes; a later read of the record without the flag brings them.
constexpr DWORD CEDB_SHORTONLY = 0x00010000;

// CeSeekDatabase types.
constexpr DWORD CEDB_SEEK_CEOID = 0x00000001;
constexpr DWORD CEDB_SEEK_BEGINNING = 0x00000002;
constexpr DWORD CEDB_SEEK_END = 0x00000004;
constexpr DWORD CEDB_SEEK_CURRENT = 0x00000008;

constexpr DWORD CEDB_MAXDBASENAMELEN = 32;
// A database holds at most this many records; creating one more fails with
// ERROR_DATABASE_FULL.
constexpr DWORD CEDB_MAXRECORDS = 65535;
constexpr DWORD CEDB_MAXSORTORDER = 4;

struct SORTORDERSPEC {
    CEPROPID propid;
    DWORD dwFlags;
};

// Which fields of a CEDBASEINFO are valid.
constexpr DWORD CEDB_VALIDNAME = 0x0001;
constexpr DWORD CEDB_VALIDTYPE = 0x0002;
constexpr DWORD CEDB_VALIDSORTSPEC = 0x0004;
constexpr DWORD CEDB_VALIDMODTIME = 0x0008;

struct CEDBASEINFO {
    DWORD dwFlags;
    WCHAR szDbaseName[CEDB_MAXDBASENAMELEN];
    DWORD dwDbaseType;
    WORD wNumRecords;
    WORD wNumSortOrder;
    DWORD dwSize;
    FILETIME ftLastModified;
    SORTORDERSPEC rgSortSpecs[CEDB_MAXSORTORDER];
};

struct CERECORDINFO {
    CEOID oidParent;
};

constexpr WORD OBJTYPE_INVALID = 0;
constexpr WORD OBJTYPE_FILE = 1;
constexpr WORD OBJTYPE_DIRECTORY = 2;
constexpr WORD OBJTYPE_DATABASE = 3;
constexpr WORD OBJTYPE_RECORD = 4;

struct CEOIDINFO {
    WORD wObjType;
    WORD wPad;
    union {
        CEDBASEINFO infDatabase;
        CERECORDINFO infRecord;
    };
};

// Notifications posted to the window given at open: wParam is the record's identifier,
// lParam the database's (for DB_CEOID_DATABASE_DELETED both are the database's). A window
// gets each change once, however many of its handles watch the database; changes of other
// processes come through the thread's message loop within about 100 ms. A notification for
// a window whose thread has not read its queue yet waits until it can be posted. When a
// process has fallen so far behind that some changes of others can no longer be told one by
// one, its windows get DB_CEOID_CHANGED with record identifier 0: read the database anew.
constexpr UINT DB_CEOID_CREATED = 0x0401;           // 1025
constexpr UINT DB_CEOID_DATABASE_DELETED = 0x0402;  // 1026
constexpr UINT DB_CEOID_RECORD_DELETED = 0x0403;    // 1027
constexpr UINT DB_CEOID_CHANGED = 0x0406;           // 1030

CEOID CeCreateDatabase(LPCWSTR name, DWORD type, WORD sortOrders, SORTORDERSPEC* sortSpecs);
// Opens by identifier (*oid non-zero) or by name (*oid zero: filled in). Returns
// INVALID_HANDLE_VALUE on failure, with the last error set.
HANDLE CeOpenDatabase(CEOID* oid, LPCWSTR name, CEPROPID sortProperty, DWORD flags, HWND notify);
// Moves to the record at index value (CEDB_SEEK_BEGINNING), value records from the current
// one (CEDB_SEEK_CURRENT, signed), value records back from the last one (CEDB_SEEK_END, of
// either sign) or to the record value (CEDB_SEEK_CEOID). Returns its identifier with its
// index in *index; 0 with ERROR_NO_MORE_ITEMS when there is no such record, and then the
// position stays where it was. A seek by identifier costs a lookup; telling its index counts
// the records before it, so pass a null index when it is not needed.
CEOID CeSeekDatabase(HANDLE database, DWORD seekType, DWORD value, LPDWORD index);
// Reads all properties (propIds null) or the listed ones, into *buffer as an array of
// CEPROPVAL followed by their strings and blobs. Returns the record's identifier, 0 at the
// end or on failure (ERROR_INSUFFICIENT_BUFFER with *bufferSize set when the caller's
// buffer is too small and CEDB_ALLOWREALLOC is not given). A walk reads records ahead in
// batches: between seeks it sees the store as each batch found it, with this process's own
// changes and the other processes' ones that the change journal told of.
CEOID CeReadRecordProps(HANDLE database, DWORD flags, LPWORD propCount, CEPROPID* propIds, LPBYTE* buffer,
                        LPDWORD bufferSize);
// record 0 creates a new record; otherwise the values are merged into the record and a value
// flagged CEDB_PROPDELETE removes its property. All in one transaction: an unknown type
// fails with ERROR_INVALID_PARAMETER, a record whose stored data is damaged with
// ERROR_INVALID_DATA, a new record in a full database with ERROR_DATABASE_FULL, changing
// nothing. Returns the record's identifier, 0 on failure.
CEOID CeWriteRecordProps(HANDLE database, CEOID record, WORD propCount, CEPROPVAL* values);
BOOL CeDeleteRecord(HANDLE database, CEOID record);
BOOL CeDeleteDatabase(CEOID database);
BOOL CeOidGetInfo(CEOID oid, CEOIDINFO* info);
// Closes a database handle. FIXME: no other kind of handle is closed here yet.
BOOL CloseHandle(HANDLE handle);

namespace platform {

// Closes the process's connection to the device's store, as happens at exit: the last
// process to close it folds the log into the file. Open database handles become stale; the
// next call opens the store again.
void CloseObjectStore();

// Makes this process's store calls until EndStoreBatch one transaction, so that many
// records are written at the cost of one (filling a store: imports, benchmarks). Other
// processes see none of it until it ends and cannot write meanwhile; this process's windows
// are notified as the calls are made. FALSE, with the last error, when the store cannot be
// opened or locked.
BOOL BeginStoreBatch();
// Commits the batch, or with commit FALSE drops everything written in it.
BOOL EndStoreBatch(BOOL commit);

}  // namespace platform
