// How the store keeps tasks and categories in the object store, in one place.
//
// A task is a record of "Tasks Database"; its Oid is the record's object identifier.
// Property numbers (high word) of a task record and their stored types:
//
//   0x0001 Subject            string
//   0x0002 Categories         string, names joined by ", "
//   0x0003 StartDate          R8, OLE date of a whole day; 949998.0 when missing
//   0x0004 DueDate            R8, as StartDate
//   0x0005 DateCompleted      R8, as StartDate
//   0x0006 Importance         I4, 0 low, 1 normal, 2 high
//   0x0007 Complete           BOOL
//   0x0008 Sensitivity        I4, 0 normal, 2 private (other values kept)
//   0x0009 ReminderSet        BOOL
//   0x000A ReminderTime       R8, OLE date and time; 949998.0 when missing
//   0x000B ReminderOptions    I4, bit flags
//   0x000C ReminderSoundFile  string
//   0x000D TeamTask           BOOL
//   0x000E Body               string, the text notes
//   0x000F BodyInk            BLOB, the ink notes
//   0x0010 IsRecurring        BOOL
//
// A property that is missing or has another type reads as the default of TaskData.
//
// A category is a record of "\Categories Database": 0x4001 name (string), 0x4002 number
// (I2, distinct per category), 0x4003..0x4006 spare (I2).
#pragma once

#include "objstore/ObjectStore.h"

namespace pimstore {

inline constexpr WCHAR kTasksDatabaseName[] = u"Tasks Database";
inline constexpr WCHAR kCategoriesDatabaseName[] = u"\\Categories Database";
// The type numbers the two databases are created with.
constexpr DWORD kTasksDatabaseType = 0x5441534B;       // "TASK"
constexpr DWORD kCategoriesDatabaseType = 0x43415447;  // "CATG"

constexpr CEPROPID kPropSubject = PROPID_FROM(0x0001, CEVT_LPWSTR);
constexpr CEPROPID kPropCategories = PROPID_FROM(0x0002, CEVT_LPWSTR);
constexpr CEPROPID kPropStartDate = PROPID_FROM(0x0003, CEVT_R8);
constexpr CEPROPID kPropDueDate = PROPID_FROM(0x0004, CEVT_R8);
constexpr CEPROPID kPropDateCompleted = PROPID_FROM(0x0005, CEVT_R8);
constexpr CEPROPID kPropImportance = PROPID_FROM(0x0006, CEVT_I4);
constexpr CEPROPID kPropComplete = PROPID_FROM(0x0007, CEVT_BOOL);
constexpr CEPROPID kPropSensitivity = PROPID_FROM(0x0008, CEVT_I4);
constexpr CEPROPID kPropReminderSet = PROPID_FROM(0x0009, CEVT_BOOL);
constexpr CEPROPID kPropReminderTime = PROPID_FROM(0x000A, CEVT_R8);
constexpr CEPROPID kPropReminderOptions = PROPID_FROM(0x000B, CEVT_I4);
constexpr CEPROPID kPropReminderSoundFile = PROPID_FROM(0x000C, CEVT_LPWSTR);
constexpr CEPROPID kPropTeamTask = PROPID_FROM(0x000D, CEVT_BOOL);
constexpr CEPROPID kPropBody = PROPID_FROM(0x000E, CEVT_LPWSTR);
constexpr CEPROPID kPropBodyInk = PROPID_FROM(0x000F, CEVT_BLOB);
constexpr CEPROPID kPropIsRecurring = PROPID_FROM(0x0010, CEVT_BOOL);

constexpr CEPROPID kPropCategoryName = 0x4001001F;
constexpr CEPROPID kPropCategoryNumber = 0x40020002;
constexpr CEPROPID kPropCategorySpare1 = 0x40030002;
constexpr CEPROPID kPropCategorySpare2 = 0x40040002;
constexpr CEPROPID kPropCategorySpare3 = 0x40050002;
constexpr CEPROPID kPropCategorySpare4 = 0x40060002;

}  // namespace pimstore
