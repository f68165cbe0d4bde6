// The category filter in the whole program: the View menu's One Category... and Several
// Categories... open the filter sheet over four tasks; what the user chooses there restricts
// the list, names the view in the status bar and is kept in the registry. The sheet fills
// the 240x320 screen; its rows are 14 pixels apart, Business first at y 84.
#include "app/tests/ProgramFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kOneCategory = "idle\ntap \"View\"\ntap \"One Category...\"\nidle\n";
const std::string kSeveralCategories = "idle\ntap \"View\"\ntap \"Several Categories...\"\nidle\n";
// The rows by name: the device's categories in their order on the sheet.
enum Row { kBusiness, kHoliday, kIdeas, kPersonal, kWaiting };
std::string RowY(Row row)
{
    return std::to_string(84 + 14 * row);
}
std::string TapName(Row row)
{
    return "tap 60 " + RowY(row) + "\nidle\n";
}
std::string DoubleTapName(Row row)
{
    return "dbltap 60 " + RowY(row) + "\nidle\n";
}
std::string TapTick(Row row)
{
    return "tap 21 " + RowY(row) + "\nidle\n";
}
const std::string kOk = "tap 148 303\nidle\n";
const std::string kCancel = "tap 206 303\nidle\n";
const std::string kDiscardQuestion = "expect \"Discard your changes?\"\n";
// The question's answers, tapped.
const std::string kYes = "tap \"Yes\"\nidle\n";
const std::string kNo = "tap \"No\"\nidle\n";

class CategoryFilterProgramTest : public apptest::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        AddTask("--subject 'Buy milk' --categories Personal");
        AddTask("--subject 'Plan trip' --categories 'Holiday, Personal'");
        AddTask("--subject 'Call the bank' --categories Business");
        AddTask("--subject 'Read notes'");
        Handheld("reg set 'HKCU\\Software\\Ostrel\\Varnock' UseKCTRL REG_DWORD 0");
        KeepDevice("four-tasks");
    }
    // The status bar's two panes, as the dump shows them with its escapes undone:
    // "2/4|Category: Personal".
    static std::string StatusBar(const std::string& dump)
    {
        auto pane = [&](const std::string& name) {
            size_t at = dump.find(name + " ");
            if (at == std::string::npos)
                return std::string("<no pane>");
            std::string text;
            for (size_t i = dump.find('"', at) + 1; i < dump.size() && dump[i] != '"'; ++i)
                text += dump[i] == '\\' && i + 1 < dump.size() ? dump[++i] : dump[i];
            return text;
        };
        return pane(". pane 0") + "|" + pane(". pane 1");
    }
};

struct Case {
    const char* what;
    std::string script;
    std::string statusBar;
    std::string restriction;  // "RestrictCategories" as the device tool shows it
};

}  // namespace

// Each row: what the user does with the filter sheet, the status bar's count and title, and
// the category part kept for the next start.
TEST_F(CategoryFilterProgramTest, TheChosenCategoriesRestrictAndNameTheView)
{
    const Case cases[] = {
        {"one: a double tap", kOneCategory + DoubleTapName(kPersonal), "2/4|Category: Personal",
         "REG_SZ\t[Categories]=\"Personal\""},
        {"one: a tap selects, OK confirms", kOneCategory + TapName(kHoliday) + kOk, "1/4|Category: Holiday",
         "REG_SZ\t[Categories]=\"Holiday\""},
        {"one: OK with no row selected", kOneCategory + kOk, "4/4|", "REG_SZ\t"},
        {"one: a row ticked with Space joins the selected one",
         kOneCategory + TapName(kHoliday) + "key Space\nidle\n" + TapName(kPersonal) + kOk,
         "1/4|Category: Holiday, Personal", "REG_SZ\t[Categories]=\"Holiday\" AND [Categories]=\"Personal\""},
        {"several: two ticked", kSeveralCategories + TapTick(kPersonal) + TapTick(kHoliday) + kOk,
         "1/4|Category: Holiday, Personal", "REG_SZ\t[Categories]=\"Holiday\" AND [Categories]=\"Personal\""},
        {"several: a tap on the name only selects", kSeveralCategories + TapName(kBusiness) + kOk, "4/4|", "REG_SZ\t"},
        {"several: a double tap ticks", kSeveralCategories + DoubleTapName(kBusiness) + kOk, "1/4|Category: Business",
         "REG_SZ\t[Categories]=\"Business\""},
        {"several: nothing ticked", kSeveralCategories + kOk, "4/4|", "REG_SZ\t"},
        {"several: cancel without ticks asks nothing",
         kSeveralCategories + kCancel + "expect-not \"Discard your changes?\"\n", "4/4|", "REG_SZ\t"},
        {"several: cancel with a tick, Yes", kSeveralCategories + TapTick(kIdeas) + kCancel + kDiscardQuestion + kYes,
         "4/4|", "REG_SZ\t"},
        {"several: cancel with a tick, No, then OK",
         kSeveralCategories + TapTick(kBusiness) + kCancel + kDiscardQuestion + kNo + kOk, "1/4|Category: Business",
         "REG_SZ\t[Categories]=\"Business\""},
        {"a filter, then another category", kOneCategory + DoubleTapName(kPersonal) + kOneCategory +
                                               DoubleTapName(kBusiness),
         "1/4|Category: Business", "REG_SZ\t[Categories]=\"Business\""},
        {"a filter removed by a cancelled sheet", kOneCategory + DoubleTapName(kPersonal) + kOneCategory + kCancel,
         "4/4|", "REG_SZ\t"},
    };
    for (const Case& c : cases) {
        RestoreDevice("four-tasks");
        std::string dump = Dump(c.script);
        EXPECT_EQ(StatusBar(dump), c.statusBar) << c.what << "\n" << Errors();
        EXPECT_EQ(Value("RestrictCategories"), c.restriction) << c.what;
    }
}

// With single tap on, one tap on a row of the one-choice sheet chooses it; in the several-
// choices sheet it ticks the row and the sheet stays.
TEST_F(CategoryFilterProgramTest, ASingleTapChoosesWhenSingleTapIsOn)
{
    Handheld("reg set 'HKCU\\Software\\Ostrel\\Varnock' UseSingleTap REG_DWORD 1");
    KeepDevice("single-tap");
    EXPECT_EQ(StatusBar(Dump(kOneCategory + TapName(kBusiness))), "1/4|Category: Business");
    RestoreDevice("single-tap");
    EXPECT_EQ(StatusBar(Dump(kSeveralCategories + TapName(kHoliday) + "expect \"Choose Categories\"\n" + kOk)),
              "1/4|Category: Holiday");
}

// The view comes back at the next start; the other filter parts combine with it.
TEST_F(CategoryFilterProgramTest, TheFilterIsKeptAndCombinesWithTheOthers)
{
    Handheld("tasks set " + StoredFields().at(0).at(0) + " complete=yes");
    EXPECT_EQ(Play(kOneCategory + DoubleTapName(kPersonal)), 0) << Errors();
    EXPECT_EQ(StatusBar(Dump()), "2/4|Category: Personal");
    // View > Active Only keeps the category part and its title.
    EXPECT_EQ(StatusBar(Dump("tap \"View\"\ntap \"Active Only\"\nidle\n")), "1/4|Category: Personal");
}

// Category names with a double quote, a leading space or a comma choose exactly their own
// tasks: the filter's restriction keeps their meaning.
TEST_F(CategoryFilterProgramTest, OddCategoryNamesChooseTheirOwnTasks)
{
    for (const char* name : {"'Say \"hi\"'", "' Lead'", "'Red,Blue'"}) {
        Handheld(std::string("categories add ") + name);
        AddTask(std::string("--subject Odd --categories ") + name);
    }
    KeepDevice("odd-names");
    // The rows: " Lead" first, then the five of the device, "Red,Blue" and "Say "hi"" among them.
    struct OddCase {
        int y;
        std::string statusBar;
    };
    const OddCase cases[] = {
        {84, "1/7|Category:  Lead"},
        {154, "1/7|Category: Red,Blue"},
        {168, "1/7|Category: Say \"hi\""},
    };
    for (const OddCase& c : cases) {
        RestoreDevice("odd-names");
        EXPECT_EQ(StatusBar(Dump(kOneCategory + "dbltap 60 " + std::to_string(c.y) + "\nidle\n")), c.statusBar)
            << Errors();
    }
}

// On the wide screen the sheet opens from the Filter menu, in the middle of the screen.
TEST_F(CategoryFilterProgramTest, OnAWideScreenTheSheetIsCentred)
{
    std::string dump = Dump("idle\ntap \"Filter\"\ntap \"Several Categories...\"\nidle\n", "640x480");
    size_t sheet = dump.find("#32770 \"Choose Categories\"");
    ASSERT_NE(sheet, std::string::npos) << dump;
    RECT rect{};
    ASSERT_EQ(std::sscanf(dump.c_str() + dump.find(" rect=", sheet), " rect=%d,%d,%d,%d", &rect.left, &rect.top,
                          &rect.right, &rect.bottom),
              4);
    EXPECT_EQ((rect.left + rect.right) / 2, 320) << dump.substr(sheet, 80);
    EXPECT_EQ((rect.top + rect.bottom) / 2, 240) << dump.substr(sheet, 80);
}
