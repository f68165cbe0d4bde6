/*
 * Converts between a task's values and the CEPROPVAL arrays of its record. Encode builds a value
 * for each stored property in one fixed order, then drops those outside the mask. Its text and
 * blob values point into the TaskData rather than copying it. AllProperties takes its ids from
 * Encode, so both share that order. LeftOut and Decode walk an array read from the store: LeftOut
 * gathers the properties the store flagged as too long to return, and Decode copies present, known
 * properties into a TaskData.
 */
#include "pimstore/TaskRecordFormat.h"

#include "pimstore/TaskSchema.h"

namespace pimstore {

namespace {

// An empty blob still needs a pointer for the store to copy from.
BYTE gNoBytes[1];

// The value points at the string's own buffer; the const_cast is needed only because CEPROPVAL
// holds a non-const pointer. The string must stay alive and unchanged until the store has used the
// value.
CEPROPVAL Text(CEPROPID id, const std::u16string& text)
{
    CEPROPVAL value{};
    value.propid = id;
    value.val.lpwstr = const_cast<LPWSTR>(text.c_str());
    return value;
}

// Dates are kept as OLE dates, which are doubles.
CEPROPVAL Real(CEPROPID id, DATE date)
{
    CEPROPVAL value{};
    value.propid = id;
    value.val.dblVal = date;
    return value;
}

CEPROPVAL Long(CEPROPID id, LONG number)
{
    CEPROPVAL value{};
    value.propid = id;
    value.val.lVal = number;
    return value;
}

CEPROPVAL Boolean(CEPROPID id, bool flag)
{
    CEPROPVAL value{};
    value.propid = id;
    value.val.boolVal = flag ? TRUE : FALSE;
    return value;
}

// An empty vector's data() may be null, so gNoBytes supplies a pointer and dwCount stays 0.
CEPROPVAL Blob(CEPROPID id, const std::vector<BYTE>& bytes)
{
    CEPROPVAL value{};
    value.propid = id;
    value.val.blob.dwCount = static_cast<DWORD>(bytes.size());
    value.val.blob.lpb = bytes.empty() ? gNoBytes : const_cast<LPBYTE>(bytes.data());
    return value;
}

std::u16string TextOf(const CEPROPVAL& value)
{
    // A null string pointer reads as empty text.
    return value.val.lpwstr ? std::u16string(value.val.lpwstr) : std::u16string();
}

std::vector<BYTE> BytesOf(const CEPROPVAL& value)
{
    const CEBLOB& blob = value.val.blob;
    // A null pointer and a zero count both give an empty vector.
    if (!blob.lpb || blob.dwCount == 0)
        return {};
    return std::vector<BYTE>(blob.lpb, blob.lpb + blob.dwCount);
}

}  // namespace

// MaskOf uses the property number in the high word. For example, Subject (0x0001) is bit 0x2 and
// IsRecurring (0x0010) is bit 0x10000, so the default mask 0x1FFFE covers all sixteen properties.
std::vector<CEPROPVAL> TaskRecordFormat::Encode(const TaskData& data, PropertyMask mask)
{
    std::vector<CEPROPVAL> all = {
        Text(kPropSubject, data.subject),
        Text(kPropCategories, data.categories),
        Real(kPropStartDate, data.startDate),
        Real(kPropDueDate, data.dueDate),
        Real(kPropDateCompleted, data.dateCompleted),
        Long(kPropImportance, data.importance),
        Boolean(kPropComplete, data.complete),
        Long(kPropSensitivity, data.sensitivity),
        Boolean(kPropReminderSet, data.reminderSet),
        Real(kPropReminderTime, data.reminderTime),
        Long(kPropReminderOptions, data.reminderOptions),
        Text(kPropReminderSoundFile, data.extras.ReminderSoundFile()),
        Boolean(kPropTeamTask, data.teamTask),
        Text(kPropBody, data.extras.Body()),
        Blob(kPropBodyInk, data.extras.BodyInk()),
        Boolean(kPropIsRecurring, data.isRecurring),
    };
    // erase_if keeps the remaining values in their relative order. For example, mask kNotes keeps
    // only Body and BodyInk, still in AllProperties order.
    std::erase_if(all, [mask](const CEPROPVAL& value) { return !(mask & MaskOf(value.propid)); });
    return all;
}

// Body is number 0x000E and BodyInk is 0x000F, so this mask is 0x4000 | 0x8000 = 0xC000.
const PropertyMask TaskRecordFormat::kNotes = MaskOf(kPropBody) | MaskOf(kPropBodyInk);

std::vector<CEPROPID> TaskRecordFormat::AllProperties()
{
    std::vector<CEPROPID> ids;
    // Only the ids are taken, so the values of a default TaskData are never read.
    for (const CEPROPVAL& value : Encode(TaskData()))
        ids.push_back(value.propid);
    return ids;
}

PropertyMask TaskRecordFormat::LeftOut(const CEPROPVAL* values, WORD count)
{
    PropertyMask left = 0;
    // A null array gives an empty mask whatever the count is.
    for (WORD i = 0; values && i < count; ++i) {
        if (values[i].wFlags & CEDB_PROPLONG)
            left |= MaskOf(values[i].propid);
    }
    return left;
}

void TaskRecordFormat::Decode(const CEPROPVAL* values, WORD count, TaskData* data)
{
    // A null array leaves data unchanged.
    for (WORD i = 0; values && i < count; ++i) {
        const CEPROPVAL& value = values[i];
        // When a property is not found, its field keeps whatever value the caller had put there.
        if (value.wFlags & CEDB_PROPNOTFOUND)
            continue;
        // The full identifier, type included, must match: a property of the right number
        // but another type is not read.
        switch (value.propid) {
        case kPropSubject: data->subject = TextOf(value); break;
        case kPropCategories: data->categories = TextOf(value); break;
        // ValidDateOr turns an out-of-range date into kMissingDate, as it does for the other dates
        // below.
        case kPropStartDate: data->startDate = ValidDateOr(value.val.dblVal, kMissingDate); break;
        case kPropDueDate: data->dueDate = ValidDateOr(value.val.dblVal, kMissingDate); break;
        case kPropDateCompleted: data->dateCompleted = ValidDateOr(value.val.dblVal, kMissingDate); break;
        case kPropImportance: data->importance = value.val.lVal; break;
        // Any nonzero boolVal reads as true.
        case kPropComplete: data->complete = value.val.boolVal != 0; break;
        case kPropSensitivity: data->sensitivity = value.val.lVal; break;
        case kPropReminderSet: data->reminderSet = value.val.boolVal != 0; break;
        case kPropReminderTime: data->reminderTime = ValidDateOr(value.val.dblVal, kMissingDate); break;
        case kPropReminderOptions: data->reminderOptions = value.val.lVal; break;
        case kPropReminderSoundFile: data->extras.SetReminderSoundFile(TextOf(value)); break;
        case kPropTeamTask: data->teamTask = value.val.boolVal != 0; break;
        case kPropBody: data->extras.SetBody(TextOf(value)); break;
        case kPropBodyInk: data->extras.SetBodyInk(BytesOf(value)); break;
        case kPropIsRecurring: data->isRecurring = value.val.boolVal != 0; break;
        // Unknown ids, including a known number stored with another type, fall through here and
        // are ignored.
        default: break;
        }
    }
}

}  // namespace pimstore
