/*
 * Unit tests for the task record types, with no store involved. They cover TaskDate's unset
 * marker, its day comparisons, day arithmetic and copying; ByteBlob's deep copy, including
 * assignment from a view into its own buffer; and TaskRecord's property comparison, deep copy and
 * reset. The helpers At and Date build a SYSTEMTIME and a TaskDate with only the date and
 * time-of-day fields filled. Text turns a date's text into a std::u16string so that EXPECT_EQ can
 * compare it.
 */
#include "store/TaskRecord.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Seconds, milliseconds and wDayOfWeek stay zero, so a weekday is only meaningful after TaskDate
// has worked it out, as in the AddDays test.
SYSTEMTIME At(int y, int m, int d, int h = 0, int min = 0)
{
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(m);
    t.wDay = static_cast<WORD>(d);
    t.wHour = static_cast<WORD>(h);
    t.wMinute = static_cast<WORD>(min);
    return t;
}

TaskDate Date(int y, int m, int d, int h = 0, int min = 0)
{
    TaskDate date;
    date.Set(At(y, m, d, h, min));
    return date;
}

std::u16string Text(const TaskDate& date)
{
    return date.Text().Text();
}

}  // namespace

// 4501/01/01 counts as unset at any hour, and its text is ten spaces. The day after it is an
// ordinary date with normal text.
TEST(TaskDate, UnsetIsTheStoresMissingDateShownAsTenSpaces)
{
    TaskDate fresh;
    EXPECT_FALSE(fresh.IsSet());
    EXPECT_EQ(Text(fresh), u"          ");
    EXPECT_FALSE(Date(4501, 1, 1, 13, 30).IsSet()) << "the time of day does not matter";
    TaskDate next = Date(4501, 1, 2);
    EXPECT_TRUE(next.IsSet());
    EXPECT_EQ(Text(next), u"4501/01/02");
}

TEST(TaskDate, DayComparisons)
{
    EXPECT_TRUE(TaskDate::SameDay(Date(2002, 12, 21, 10), Date(2002, 12, 21, 23, 59)));
    EXPECT_EQ(TaskDate::CompareTime(Date(2002, 12, 21, 10), Date(2002, 12, 21, 23, 59)), -1);
    EXPECT_EQ(TaskDate::CompareTime(Date(2002, 12, 21, 10), Date(2002, 12, 21, 10)), 0);
    EXPECT_FALSE(TaskDate::IsLaterDay(Date(2002, 12, 21), Date(2002, 12, 21)));
    EXPECT_TRUE(TaskDate::IsLaterDay(Date(2003, 1, 1), Date(2002, 12, 31)));
    EXPECT_FALSE(TaskDate::IsLaterDay(Date(2002, 12, 31), Date(2003, 1, 1)));
}

// The first case crosses a year end: 2002/12/28 plus 7 days is 2003/01/04, wDayOfWeek 6 counting
// Sunday as 0. The second steps back into a non-leap February, giving the 28th. The third lands on
// the leap day 2024/02/29.
TEST(TaskDate, AddDaysKeepsTheTimeAndRebuildsTheText)
{
    struct Case {
        TaskDate from;
        int days;
        const char16_t* text;
        WORD weekday;
    } cases[] = {
        {Date(2002, 12, 28, 9, 15), 7, u"2003/01/04", 6},
        {Date(2003, 3, 1), -1, u"2003/02/28", 5},
        {Date(2024, 2, 28), 1, u"2024/02/29", 4},
    };
    for (Case& c : cases) {
        // The hour is read before AddDays changes the date, so the check below proves the time of
        // day survived.
        WORD hour = c.from.Time().wHour;
        c.from.AddDays(c.days);
        EXPECT_EQ(Text(c.from), c.text);
        EXPECT_EQ(c.from.Time().wHour, hour);
        EXPECT_EQ(c.from.Time().wDayOfWeek, c.weekday);
    }
}

// Only the text of the copy is checked, so copying must produce the text itself, not just the
// SYSTEMTIME.
TEST(TaskDate, CopyRebuildsTextFromTime)
{
    TaskDate source = Date(2026, 12, 16);
    TaskDate copy(source);
    EXPECT_EQ(Text(copy), u"2026/12/16");
    TaskDate assigned;
    assigned = source;
    EXPECT_TRUE(TaskDate::SameDay(assigned, source));
}

TEST(ByteBlob, AssignCopiesAndSelfAssignKeepsTheBytes)
{
    BYTE bytes[] = {1, 2, 3};
    ByteBlob blob;
    // The blob must own a copy of the bytes, not point at the caller's array.
    blob.Assign(CEBLOB{3, bytes});
    ASSERT_EQ(blob.size, 3u);
    EXPECT_NE(blob.data, bytes);
    blob.Assign(blob);
    ASSERT_EQ(blob.size, 3u);
    EXPECT_EQ(blob.data[2], 3);
    blob.Assign(blob.AsCeBlob());  // the same buffer through CEBLOB
    ASSERT_EQ(blob.size, 3u);
    EXPECT_EQ(blob.data[0], 1);
    // Assigning an empty blob leaves no buffer at all: size 0 and a null pointer.
    ByteBlob empty;
    blob = empty;
    EXPECT_EQ(blob.size, 0u);
    EXPECT_EQ(blob.data, nullptr);
}

// A view into the blob's own bytes (a part of them, or all of them) is copied before the old
// buffer goes.
TEST(ByteBlob, AssignFromAViewIntoItsOwnBufferIsSafe)
{
    BYTE bytes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        DWORD offset;
        DWORD count;
    } const cases[] = {{2, 5}, {0, 9}, {1, 9}, {0, 10}, {9, 1}};
    for (const Case& c : cases) {
        ByteBlob blob;
        blob.Assign(CEBLOB{10, bytes});
        blob.Assign(CEBLOB{c.count, blob.data + c.offset});
        ASSERT_EQ(blob.size, c.count) << c.offset << "+" << c.count;
        for (DWORD i = 0; i < c.count; ++i)
            EXPECT_EQ(blob.data[i], c.offset + i) << c.offset << "+" << c.count;
    }
}

// The copy differs from the original only in Oid and ItemIndex, which Differs skips.
TEST(TaskRecord, DiffersComparesStoredPropertiesOnly)
{
    TaskRecord a;
    a.Subject = u"Call";
    a.DueDate.Set(At(2026, 12, 16, 8));
    TaskRecord b = a;
    b.Oid = 99;
    b.ItemIndex = 4;
    EXPECT_FALSE(TaskRecord::Differs(a, b)) << "Oid and ItemIndex are not compared";

    // Copies a, applies one change and reports whether Differs notices it.
    auto differs = [&](auto change) {
        TaskRecord c = a;
        change(c);
        return TaskRecord::Differs(a, c);
    };
    // The subject comparison is case-sensitive: "Call" and "call" differ.
    EXPECT_TRUE(differs([](TaskRecord& r) { r.Subject = u"call"; }));
    EXPECT_TRUE(differs([](TaskRecord& r) { r.DueDate.Set(At(2026, 12, 16, 9)); })) << "time of day counts";
    EXPECT_TRUE(differs([](TaskRecord& r) { r.Sensitivity = 2; }));
    EXPECT_TRUE(differs([](TaskRecord& r) { r.ReminderOptions = 1; }));
    EXPECT_TRUE(differs([](TaskRecord& r) { r.DateCompleted.Set(At(2026, 1, 1)); }));

    // The ink blobs have equal length but differ in the middle byte, so the comparison must go
    // byte by byte, not by size.
    BYTE ink1[] = {1, 2, 3}, ink2[] = {1, 9, 3};
    TaskRecord x = a, y = a;
    x.BodyInk.Assign(CEBLOB{3, ink1});
    y.BodyInk.Assign(CEBLOB{3, ink2});
    EXPECT_TRUE(TaskRecord::Differs(x, y)) << "same length, one byte different";
    y.BodyInk.Assign(CEBLOB{3, ink1});
    EXPECT_FALSE(TaskRecord::Differs(x, y));
}

TEST(TaskRecord, CopyIsDeep)
{
    TaskRecord a;
    a.Body = u"notes";
    BYTE ink[] = {7};
    a.BodyInk.Assign(CEBLOB{1, ink});
    TaskRecord b = a;
    EXPECT_NE(b.BodyInk.data, a.BodyInk.data);
    // Distinct text pointers show that the body text was copied rather than shared.
    EXPECT_NE(b.Body.Text(), a.Body.Text());
    EXPECT_EQ(b.Importance, kImportanceNormal);
}

TEST(TaskRecord, ResetGivesTheValuesOfAFreshRecord)
{
    // Every field, including the blob, is moved away from its default before Reset.
    TaskRecord record;
    record.ItemIndex = 4;
    record.Oid = 77;
    record.Subject = u"Subject";
    record.Categories = u"Work";
    record.StartDate = Date(2026, 1, 2);
    record.DueDate = Date(2026, 1, 3);
    record.DateCompleted = Date(2026, 1, 4);
    record.Importance = kImportanceHigh;
    record.Complete = true;
    record.IsRecurring = true;
    record.Sensitivity = kSensitivityPrivate;
    record.TeamTask = true;
    record.ReminderSet = true;
    record.ReminderSoundFile = u"alarm.wav";
    record.ReminderOptions = 3;
    record.ReminderTime = Date(2026, 1, 5, 9);
    record.Body = u"notes";
    BYTE ink[] = {1, 2, 3};
    record.BodyInk.Assign(CEBLOB{sizeof ink, ink});

    record.Reset();
    TaskRecord fresh;
    // Differs covers the stored properties. Oid and ItemIndex, which it skips, are checked one by
    // one below.
    EXPECT_FALSE(TaskRecord::Differs(record, fresh));
    EXPECT_EQ(record.ItemIndex, 0);
    EXPECT_EQ(record.Oid, 0);
    EXPECT_EQ(Text(record.DueDate), u"          ");
    EXPECT_EQ(record.BodyInk.size, 0u);
}
