/*
 * Checks how CategoryList reads the category records that categorytest::WriteCategories writes to
 * the fixture's temporary device. It covers walking the records with First and Next, lookups by
 * number and by name, defaults for absent properties, and ticks. Each test writes its records
 * first and then calls Open.
 */
#include "editor/CategoryList.h"

#include "editor/tests/CategoryDatabase.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using categorytest::Category;

class CategoryListTest : public ::testing::Test {
protected:
    void Write(const std::vector<Category>& categories) { categorytest::WriteCategories(categories); }

    // Collects every name with a do-while, so the entry First lands on is read before Next
    // advances. A cursor left at number -1 with an empty name counts as an empty list.
    std::vector<std::u16string> Names(CategoryList& list)
    {
        std::vector<std::u16string> names;
        list.First();
        if (list.CurrentNumber() == -1 && list.CurrentName().IsEmpty())
            return names;
        do
            names.push_back(list.CurrentName().Text());
        while (list.Next());
        return names;
    }

    categorytest::TemporaryDevice device_;
};

}  // namespace

TEST_F(CategoryListTest, MissingDatabaseGivesAnEmptyList)
{
    CategoryList list;
    list.Open(nullptr);
    list.First();
    EXPECT_FALSE(list.Next());
    EXPECT_EQ(list.CurrentNumber(), -1);
    EXPECT_EQ(list.NumberOf(WString(u"Work")), -1);
    EXPECT_TRUE(list.NameOf(3).IsEmpty());
    // With no database the count reads 0xFFFF, not 0.
    EXPECT_EQ(list.RecordCount(), 0xFFFF);
    list.Close();
    list.Close();  // closing twice, after a failed open, is harmless
}

TEST_F(CategoryListTest, RecordsComeOutInReverseOrder)
{
    Write({{u"Business", 1}, {u"Personal", 2}, {u"Work", 3}});
    CategoryList list;
    list.Open(nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"Work", u"Personal", u"Business"}));
    EXPECT_EQ(list.RecordCount(), 3);
}

TEST_F(CategoryListTest, NameLookupIsExactAndPrefersTheLastRead)
{
    // Only numbers 3 and 4 hold exactly "Work"; "work" differs in case and "Work " has a trailing
    // space. Read in reverse, number 4 is reached first.
    Write({{u"work", 1}, {u"Work ", 2}, {u"Work", 3}, {u"Work", 4}});
    CategoryList list;
    list.Open(nullptr);
    EXPECT_EQ(list.NumberOf(WString(u"Work")), 4) << "the entry nearer the head";
    EXPECT_EQ(list.NumberOf(WString(u"WORK")), -1);
    EXPECT_EQ(std::u16string(list.NameOf(2).Text()), u"Work ");
}

TEST_F(CategoryListTest, MissingPropertiesGetDefaults)
{
    // Read in reverse, the record given number -1 comes first. The record written with a null name
    // comes second, and its name reads as empty.
    Write({{nullptr, 7}, {u"Nameless number", -1}});
    CategoryList list;
    list.Open(nullptr);
    list.First();
    EXPECT_EQ(list.CurrentNumber(), -1);
    EXPECT_EQ(std::u16string(list.CurrentName().Text()), u"Nameless number");
    ASSERT_TRUE(list.Next());
    EXPECT_EQ(list.CurrentNumber(), 7);
    EXPECT_TRUE(list.CurrentName().IsEmpty());
}

TEST_F(CategoryListTest, TicksAndTheCursorCache)
{
    Write({{u"A", 1}, {u"B", 2}});
    CategoryList list;
    list.Open(nullptr);
    // SetTicked finds the entry by number and leaves the cursor on it, which CurrentNumber then
    // reports.
    list.SetTicked(1, 1);
    EXPECT_EQ(list.IsTicked(1), 1u);
    EXPECT_EQ(list.CurrentNumber(), 1) << "the lookup leaves the cursor on the entry";
    EXPECT_EQ(list.IsTicked(2), 0u);
    list.SetTicked(99, 1);  // not found: nothing changes, the cursor is cleared
    EXPECT_EQ(list.CurrentNumber(), -1);
    EXPECT_FALSE(list.Next());
}
