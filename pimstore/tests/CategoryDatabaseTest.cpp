// The category database as the store's dialog and the device tool use it, over records
// that other programs wrote (a name or a number may be missing).
#include "pimstore/CategoryDatabase.h"

#include "core/LastError.h"
#include "core/WideText.h"
#include "editor/tests/CategoryDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using categorytest::Category;
using pimstore::CategoryDatabase;

// The records as "number name" lines.
std::vector<std::string> Listed()
{
    std::vector<std::string> lines;
    for (const CategoryDatabase::Category& category : CategoryDatabase::ReadAll())
        lines.push_back(std::to_string(category.number) + " " + platform::Utf16ToUtf8(category.name));
    return lines;
}

class CategoryDatabaseTest : public ::testing::Test {
protected:
    categorytest::TemporaryDevice device_;
};

}  // namespace

TEST_F(CategoryDatabaseTest, RecordsOfOtherProgramsAreReadAsTheyAre)
{
    categorytest::WriteCategories({{u"Business", 1}, {nullptr, 7}, {u"Loose", -1}});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"1 Business", "7 ", "-1 Loose"}));
    EXPECT_EQ(CategoryDatabase::ReadNames(), (std::vector<std::u16string>{u"Business", u"Loose"}));
    for (const CategoryDatabase::Category& category : CategoryDatabase::ReadAll())
        EXPECT_NE(category.record, 0u);
}

// A new name takes the number after the highest; a name there already (ignoring case) is
// not added twice; a deleted record is gone.
TEST_F(CategoryDatabaseTest, AddAndDelete)
{
    categorytest::WriteCategories({{u"Business", 1}, {nullptr, 7}, {u"Loose", -1}});
    EXPECT_EQ(CategoryDatabase::AddNew(u"Garden", CategoryDatabase::ReadAll()), 8);
    EXPECT_TRUE(CategoryDatabase::Add(u"BUSINESS"));
    EXPECT_TRUE(CategoryDatabase::Add(u"Travel"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"1 Business", "7 ", "-1 Loose", "8 Garden", "9 Travel"}));
    CEOID loose = CategoryDatabase::ReadAll()[2].record;
    EXPECT_TRUE(CategoryDatabase::Delete(loose));
    EXPECT_FALSE(CategoryDatabase::Delete(loose)) << "deleted already";
    EXPECT_EQ(Listed(), (std::vector<std::string>{"1 Business", "7 ", "8 Garden", "9 Travel"}));
}

TEST_F(CategoryDatabaseTest, NoNumberLeftAddsNothing)
{
    categorytest::WriteCategories({{u"Last", 0x7FFF}});
    SetLastError(0);
    EXPECT_EQ(CategoryDatabase::AddNew(u"Garden", CategoryDatabase::ReadAll()), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DATABASE_FULL));
    EXPECT_FALSE(CategoryDatabase::Add(u"Garden"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"32767 Last"}));
}
