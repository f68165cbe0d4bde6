// The rows behind the list: the index beside the chain must find exactly what a walk of the
// chain finds, whatever mix of appends, removals and replacements came before.
#include "tasklist/TaskRowList.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Tests TaskRowList on its own. Record builds minimal records, and WalkFind and ChainKeys walk the
// doubly linked chain from First by hand, serving as the reference. Each test compares Find, Count
// and the chain with those walks after scripted, random or bulk appends, removals and
// replacements. Other tests check the texts a row copies and that they survive being repacked in
// shared chunks.
TaskRecord Record(LONG oid, const char16_t* subject = u"")
{
    TaskRecord record;
    record.Oid = oid;
    record.Subject = subject;
    return record;
}

// The first row with the key, found as the chain is walked.
const TaskRow* WalkFind(const TaskRowList& rows, LONG key)
{
    // Returns the first row along the chain with the key; Find must return this same row.
    for (const TaskRow* row = rows.First(); row; row = row->next)
        if (row->key == key)
            return row;
    return nullptr;
}

std::vector<LONG> ChainKeys(const TaskRowList& rows)
{
    std::vector<LONG> keys;
    const TaskRow* previous = nullptr;
    for (const TaskRow* row = rows.First(); row; row = row->next) {
        // Each row's previous link must be the row walked just before it, and the first row's
        // previous link must be null.
        EXPECT_EQ(row->previous, previous) << "the chain is linked both ways";
        previous = row;
        keys.push_back(row->key);
    }
    return keys;
}

}  // namespace

TEST(TaskRowListTest, RowsCopyWhatTheColumnsShow)
{
    TaskRecord record = Record(42, u"Pay rent");
    record.Categories = u"Home, Work";
    // The fields are year, month, weekday and day, so this is the 21st with the weekday left as 0.
    SYSTEMTIME due{2026, 12, 0, 21, 0, 0, 0, 0};
    record.DueDate.Set(due);
    record.Importance = kImportanceHigh;
    record.Complete = true;
    record.Sensitivity = kSensitivityPrivate;
    TaskRowList rows;
    const TaskRow* row = rows.Append(record);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->key, 42);
    EXPECT_EQ(std::u16string(row->Subject()), u"Pay rent");
    EXPECT_EQ(std::u16string(row->Categories()), u"Home, Work");
    EXPECT_EQ(std::u16string(row->DueDate().Text().Text()), u"2026/12/21");
    // An unset start date shows as ten blanks, the same width as a set date's text.
    EXPECT_EQ(std::u16string(row->StartDate().Text().Text()), u"          ");
    EXPECT_GT(row->dueTicks, 0u);
    EXPECT_GT(row->startTicks, row->dueTicks);  // unset is 4501-01-01, after every set date
    EXPECT_FALSE(row->StartDate().IsSet());
    EXPECT_EQ(row->importance, kImportanceHigh);
    EXPECT_EQ(row->complete, 1);
    EXPECT_EQ(row->sensitivity, kSensitivityPrivate);
}

TEST(TaskRowListTest, AppendRemoveAndReplaceKeepChainIndexAndCountInStep)
{
    struct Step {
        char op;  // a append, r remove, p replace
        LONG key;
        bool result;
        std::vector<LONG> chain;
    };
    // Each step gives the operation, its expected result, and the whole chain expected after it.
    const Step steps[] = {
        {'a', 1, true, {1}},
        {'a', 2, true, {1, 2}},
        {'a', 3, true, {1, 2, 3}},
        {'r', 2, true, {1, 3}},         // from the middle
        {'r', 2, false, {1, 3}},        // already gone
        {'r', 1, true, {3}},            // the first
        {'a', 4, true, {3, 4}},
        {'r', 4, true, {3}},            // the last: the next append links after 3
        {'a', 5, true, {3, 5}},
        {'p', 3, true, {3, 5}},         // replaced where it stands
        {'p', 9, true, {3, 5, 9}},      // no such row: appended
        {'r', 3, true, {5, 9}},
        {'r', 5, true, {9}},
        {'r', 9, true, {}},
        {'a', 6, true, {6}},
    };
    TaskRowList rows;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(1, step.op) + std::to_string(step.key));
        if (step.op == 'a')
            EXPECT_EQ(rows.Append(Record(step.key)) != nullptr, step.result);
        else if (step.op == 'r')
            EXPECT_EQ(rows.Remove(step.key), step.result);
        else
            EXPECT_EQ(rows.Replace(step.key, Record(step.key, u"new")) != nullptr, step.result);
        EXPECT_EQ(ChainKeys(rows), step.chain);
        EXPECT_EQ(rows.Count(), static_cast<int>(step.chain.size()));
        // Find is checked only for keys in the chain; missing keys are covered by the random test.
        for (LONG key : step.chain)
            EXPECT_EQ(rows.Find(key), WalkFind(rows, key));
    }
}

TEST(TaskRowListTest, DuplicateKeysFindTheFirstRowAlongTheChain)
{
    TaskRowList rows;
    TaskRow* first = rows.Append(Record(7, u"first"));
    rows.Append(Record(8));
    TaskRow* second = rows.Append(Record(7, u"second"));
    TaskRow* third = rows.Append(Record(7, u"third"));
    EXPECT_EQ(rows.Find(7), first);
    // Each Remove takes the first row with the key along the chain, so Find moves on to the next
    // one.
    ASSERT_TRUE(rows.Remove(7));
    EXPECT_EQ(rows.Find(7), second);
    ASSERT_TRUE(rows.Remove(7));
    EXPECT_EQ(rows.Find(7), third);
    ASSERT_TRUE(rows.Remove(7));
    EXPECT_EQ(rows.Find(7), nullptr);
    EXPECT_FALSE(rows.Remove(7));
    // Only the row with key 8 remains.
    EXPECT_EQ(rows.Count(), 1);
}

// A random walk of operations over few keys (many collisions, duplicates, removals that
// move entries of the index back) compared with the chain after every step.
TEST(TaskRowListTest, IndexAgreesWithTheChainThroughRandomChanges)
{
    std::mt19937 random(1234);
    TaskRowList rows;
    for (int step = 0; step < 20000; ++step) {
        // Keys run from 0 to 299×64, all multiples of 64.
        LONG key = static_cast<LONG>(random() % 300) * 64;  // keys that share low bits
        // Cases 0 and 1 append, so appends come twice as often as removals and the list tends to
        // grow.
        switch (random() % 4) {
        case 0:
        case 1:
            ASSERT_NE(rows.Append(Record(key)), nullptr);
            break;
        case 2: {
            // The expected result of the remove is taken from a walk done before the remove.
            bool present = WalkFind(rows, key) != nullptr;
            EXPECT_EQ(rows.Remove(key), present);
            break;
        }
        default:
            // The result is not checked: a missing key gets appended, an existing one is replaced
            // in place.
            rows.Replace(key, Record(key, u"x"));
            break;
        }
        LONG probe = static_cast<LONG>(random() % 300) * 64;
        // One random probe per step, which may or may not be present.
        ASSERT_EQ(rows.Find(probe), WalkFind(rows, probe)) << "step " << step;
    }
    int walked = static_cast<int>(ChainKeys(rows).size());
    EXPECT_EQ(rows.Count(), walked);
}

TEST(TaskRowListTest, SixtyFiveThousandRowsAreAllFoundAndClearLeavesNone)
{
    TaskRowList rows;
    constexpr LONG kRows = 65535;
    for (LONG key = 1; key <= kRows; ++key)
        ASSERT_NE(rows.Append(Record(key * 3)), nullptr);
    // Removes the odd keys (times 3), leaving 65535 / 2 = 32767 rows under integer division.
    for (LONG key = 1; key <= kRows; key += 2)
        ASSERT_TRUE(rows.Remove(key * 3));
    for (LONG key = 1; key <= kRows; ++key) {
        const TaskRow* row = rows.Find(key * 3);
        ASSERT_EQ(row != nullptr, key % 2 == 0) << key;
        if (row) {
            ASSERT_EQ(row->key, key * 3);
        }
    }
    EXPECT_EQ(rows.Count(), kRows / 2);
    // After Clear the chain is empty and every Find misses.
    rows.Clear();
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_EQ(rows.First(), nullptr);
    EXPECT_EQ(rows.Find(6), nullptr);
}

// Texts live packed in shared chunks: replacements that outgrow their room and removals
// leave holes that are compacted away; every row must keep its own texts through that.
TEST(TaskRowListTest, TextsSurviveGrowingReplacementsRemovalsAndCompaction)
{
    TaskRowList rows;
    std::map<LONG, std::u16string> subjects;
    auto subjectOf = [](LONG key, int round) {
        // Each round adds 7 X's, growing from 3 in round 0 to 31 in round 4, so each replacement
        // outgrows the room its previous text had.
        std::u16string text = u"Task " + std::u16string(static_cast<size_t>(round * 7 + 3), u'X');
        for (char c : std::to_string(key))
            text += static_cast<char16_t>(c);
        return text;
    };
    for (LONG key = 1; key <= 3000; ++key) {
        subjects[key] = subjectOf(key, 0);
        ASSERT_NE(rows.Append(Record(key, subjects[key].c_str())), nullptr);
    }
    for (int round = 1; round <= 4; ++round) {
        for (auto it = subjects.begin(); it != subjects.end();) {
            // For example, in round 1 key 2 is removed since (2 + 1) % 3 is 0, while key 1 gets
            // the longer subject.
            if ((it->first + round) % 3 == 0) {
                ASSERT_TRUE(rows.Remove(it->first));
                it = subjects.erase(it);
                continue;
            }
            it->second = subjectOf(it->first, round);
            ASSERT_NE(rows.Replace(it->first, Record(it->first, it->second.c_str())), nullptr);
            ++it;
        }
        for (const auto& [key, subject] : subjects) {
            const TaskRow* row = rows.Find(key);
            ASSERT_NE(row, nullptr);
            ASSERT_EQ(std::u16string(row->Subject()), subject) << "round " << round;
            std::u16string folded = subject;
            for (char16_t& c : folded)
                c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
            ASSERT_EQ(std::u16string(row->FoldedSubject()), folded);
        }
    }
    // The count must match the map of subjects that are left after all the rounds.
    EXPECT_EQ(rows.Count(), static_cast<int>(subjects.size()));
}
