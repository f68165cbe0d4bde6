/*
 * Tests the task record format and the task value type. It checks that Encode and Decode
 * round-trip every property, and that Decode falls back to defaults for missing, wrongly typed,
 * out-of-range or null input. It also checks how WholeDay rounds dates and how HasCategory matches
 * names in a category list. Finally it checks that copying, assigning or moving a TaskData gives
 * each task its own notes, ink and sound file.
 */
#include "pimstore/TaskRecordFormat.h"
#include "pimstore/TaskSchema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pimstore;

namespace {

// Starts from a zero-initialised value, so wFlags is clear and the union is zero; a test then sets
// only the field it needs.
CEPROPVAL Value(CEPROPID id)
{
    CEPROPVAL value{};
    value.propid = id;
    return value;
}

}  // namespace

TEST(TaskRecordFormat, EncodeThenDecodeKeepsEveryProperty)
{
    TaskData data;
    data.subject = u"Call \u00c5sa";
    data.categories = u"Home, Work";
    data.startDate = 46000.0;
    data.dueDate = 46007.0;
    data.dateCompleted = 46001.0;
    data.importance = olImportanceHigh;
    data.complete = true;
    data.sensitivity = 7;
    data.reminderSet = true;
    data.reminderTime = 46006.75;
    // The options are bit flags combined with OR, so the round trip must keep both bits.
    data.reminderOptions = olDialog | olSound;
    data.extras.SetReminderSoundFile(u"\\Windows\\Alarm1.wav");
    data.teamTask = true;
    data.extras.SetBody(u"line 1\r\nline 2");
    // The ink includes both a zero byte and 255, so the bytes must survive exactly.
    data.extras.SetBodyInk({0, 1, 2, 255});
    data.isRecurring = true;

    std::vector<CEPROPVAL> values = TaskRecordFormat::Encode(data);
    TaskData read;
    // Decode takes its count as a WORD, so the vector's size is narrowed to fit that parameter.
    TaskRecordFormat::Decode(values.data(), static_cast<WORD>(values.size()), &read);
    EXPECT_EQ(read.subject, data.subject);
    EXPECT_EQ(read.categories, data.categories);
    EXPECT_EQ(read.startDate, data.startDate);
    EXPECT_EQ(read.dueDate, data.dueDate);
    EXPECT_EQ(read.dateCompleted, data.dateCompleted);
    EXPECT_EQ(read.importance, data.importance);
    EXPECT_EQ(read.complete, data.complete);
    EXPECT_EQ(read.sensitivity, data.sensitivity);
    EXPECT_EQ(read.reminderSet, data.reminderSet);
    EXPECT_EQ(read.reminderTime, data.reminderTime);
    EXPECT_EQ(read.reminderOptions, data.reminderOptions);
    EXPECT_EQ(read.extras.ReminderSoundFile(), data.extras.ReminderSoundFile());
    EXPECT_EQ(read.teamTask, data.teamTask);
    EXPECT_EQ(read.extras.Body(), data.extras.Body());
    EXPECT_EQ(read.extras.BodyInk(), data.extras.BodyInk());
    EXPECT_EQ(read.isRecurring, data.isRecurring);
}

// With no ink at all, Encode still emits the ink property, as a zero-length blob whose pointer is
// not null.
TEST(TaskRecordFormat, EmptyInkIsAnEmptyBlobWithAPointer)
{
    TaskData data;
    std::vector<CEPROPVAL> values = TaskRecordFormat::Encode(data);
    bool found = false;
    for (const CEPROPVAL& value : values) {
        if (value.propid == kPropBodyInk) {
            found = true;
            EXPECT_EQ(value.val.blob.dwCount, 0u);
            EXPECT_NE(value.val.blob.lpb, nullptr);
        }
    }
    // Without this flag, a missing ink property would make the test pass silently.
    EXPECT_TRUE(found);
}

TEST(TaskRecordFormat, MissingAndWronglyTypedPropertiesReadAsDefaults)
{
    std::vector<CEPROPVAL> values;
    // Subject as a number, Importance as a string, Complete flagged as not found, dates
    // out of range or not numbers, a null string, an ink blob without bytes, and
    // properties nobody knows.
    values.push_back(Value(PROPID_FROM(0x0001, CEVT_I4)));
    values.back().val.lVal = 42;
    values.push_back(Value(PROPID_FROM(0x0006, CEVT_LPWSTR)));
    values.back().val.lpwstr = const_cast<LPWSTR>(u"high");
    // The value says TRUE but the flag says not found, and the expected result is false, so the
    // flag wins over the value.
    values.push_back(Value(kPropComplete));
    values.back().val.boolVal = TRUE;
    values.back().wFlags = CEDB_PROPNOTFOUND;
    values.push_back(Value(kPropStartDate));
    values.back().val.dblVal = std::numeric_limits<double>::quiet_NaN();
    values.push_back(Value(kPropDueDate));
    values.back().val.dblVal = 1e300;
    values.push_back(Value(kPropReminderTime));
    values.back().val.dblVal = -1e9;
    values.push_back(Value(kPropCategories));
    values.back().val.lpwstr = nullptr;
    values.push_back(Value(kPropBodyInk));
    // A count of 12 with no byte pointer must read as empty ink rather than be dereferenced.
    values.back().val.blob = CEBLOB{12, nullptr};
    // An id no task property uses must be skipped without touching the string.
    values.push_back(Value(PROPID_FROM(0x7777, CEVT_LPWSTR)));
    values.back().val.lpwstr = nullptr;
    values.push_back(Value(PROPID_FROM(0x0003, CEVT_FILETIME)));

    TaskData read;
    // The object id is not among the decoded properties, so Decode must leave it as it was.
    read.oid = 9;
    TaskRecordFormat::Decode(values.data(), static_cast<WORD>(values.size()), &read);
    TaskData defaults;
    EXPECT_EQ(read.oid, 9u);
    EXPECT_EQ(read.subject, defaults.subject);
    EXPECT_EQ(read.importance, olImportanceNormal);
    EXPECT_FALSE(read.complete);
    EXPECT_EQ(read.startDate, kMissingDate);
    EXPECT_EQ(read.dueDate, kMissingDate);
    EXPECT_EQ(read.reminderTime, kMissingDate);
    EXPECT_EQ(read.categories, u"");
    EXPECT_TRUE(read.extras.BodyInk().empty());

    TaskData none;
    // A null array with a nonzero count must leave the defaults untouched.
    TaskRecordFormat::Decode(nullptr, 5, &none);
    EXPECT_EQ(none.importance, olImportanceNormal);
}

TEST(TaskData, WholeDaysAndCategories)
{
    struct DayCase {
        DATE date;
        DATE day;
    };
    // WholeDay truncates toward zero rather than flooring. A negative DATE keeps its time of day
    // as a positive fraction, so -1.25 is day -1 at 06:00 and gives -1.0, not -2.0. 46007.999
    // gives 46007.0. A missing date stays missing, and infinity reads as missing.
    const DayCase days[] = {
        {46007.0, 46007.0},
        {46007.999, 46007.0},
        {kMissingDate, kMissingDate},
        {-1.25, -1.0},  // 1899-12-29 06:00
        {std::numeric_limits<double>::infinity(), kMissingDate},
    };
    for (const DayCase& c : days)
        EXPECT_EQ(WholeDay(c.date), c.day) << c.date;

    struct CategoryCase {
        const char16_t* categories;
        const char16_t* name;
        bool member;
    };
    // Entries are separated by a comma and a space, and matching is case-insensitive over whole
    // entries. So "Workshop" does not contain "Work", and "Home,Work" has no "Work" entry. An
    // empty name never matches, not even the empty tail of "Home, ".
    const CategoryCase categories[] = {
        {u"Work", u"Work", true},      {u"Home, Work", u"Work", true}, {u"Home, Work", u"Home", true},
        {u"Home, Work", u"work", true}, {u"Workshop", u"Work", false},  {u"Home,Work", u"Work", false},
        {u"", u"", false},             {u"Home, ", u"", false},         {u"A, B, C", u"B", true},
    };
    for (const CategoryCase& c : categories)
        EXPECT_EQ(HasCategory(c.categories, c.name), c.member);
}

// The notes and the sound file live out of line: a copy of a task (an item changing the
// values it shared with its collection) must not change the original's, nor the other way.
TEST(TaskData, CopiesHaveTheirOwnNotes)
{
    TaskData shared;
    shared.extras.SetBody(u"one");
    TaskData copied = shared;
    copied.extras.SetBody(u"two");
    copied.extras.SetReminderSoundFile(u"\\Windows\\Alarm1.wav");
    TaskData assigned;
    assigned = copied;
    assigned.extras.SetBodyInk({1, 2});
    shared.extras.SetBody(u"");
    TaskData moved = std::move(assigned);

    EXPECT_EQ(shared.extras.Body(), u"");
    EXPECT_EQ(shared.extras.ReminderSoundFile(), u"");
    EXPECT_EQ(copied.extras.Body(), u"two");
    EXPECT_EQ(copied.extras.ReminderSoundFile(), u"\\Windows\\Alarm1.wav");
    // The ink was set on the assigned copy only after copying, so this copy has none.
    EXPECT_TRUE(copied.extras.BodyInk().empty());
    EXPECT_EQ(moved.extras.Body(), u"two");
    EXPECT_EQ(moved.extras.BodyInk(), (std::vector<BYTE>{1, 2}));
    // Take returns the value and leaves it empty, as the next checks show, while the sound file
    // stays.
    EXPECT_EQ(moved.extras.TakeBody(), u"two");
    EXPECT_EQ(moved.extras.TakeBodyInk(), (std::vector<BYTE>{1, 2}));
    EXPECT_EQ(moved.extras.Body(), u"");
    EXPECT_TRUE(moved.extras.BodyInk().empty());
    EXPECT_EQ(moved.extras.ReminderSoundFile(), u"\\Windows\\Alarm1.wav");
}
