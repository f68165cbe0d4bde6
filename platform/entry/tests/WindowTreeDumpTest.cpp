// The window tree dump: each window's line, what controls say of themselves, and the text
// their paints drew, with where the screen shows it.
#include "entry/WindowTreeDump.h"

#include "commctrl/CommCtrl.h"
#include "commctrl/ListView.h"
#include "testing/MessageRecorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// The ". " lines under the first window whose line starts with start (indent aside).
std::vector<std::string> FactsOf(const std::string& dump, const std::string& start)
{
    std::istringstream lines(dump);
    std::vector<std::string> facts;
    bool inside = false;
    // Leading spaces are stripped from every line. Fact lines count only after the matching window
    // line and are stored without their ". ".
    for (std::string line; std::getline(lines, line);) {
        std::string trimmed = line.substr(line.find_first_not_of(' '));
        if (trimmed.rfind(". ", 0) == 0) {
            if (inside)
                facts.push_back(trimmed.substr(2));
            continue;
        }
        // The first line after the match that is not a fact ends the search. That line is the
        // window's first child or the next window, so facts from other windows are never mixed in.
        if (inside)
            break;
        inside = trimmed.rfind(start, 0) == 0;
    }
    return facts;
}

class WindowTreeDumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registers the common control classes, such as the list view that MakeList creates.
        InitCommonControls();
        usertest::Pump();
        // A top-level Static window at the screen origin, 240x200. The tests put their controls on
        // it.
        main = CreateWindowExW(0, u"Static", u"Main", WS_VISIBLE, 0, 0, 240, 200, HWND(), HMENU(), HINSTANCE(),
                               nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(main);
        if (cover)
            DestroyWindow(cover);
        usertest::Pump();
    }

    HWND MakeList()
    {
        HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 40, 240, 120, main,
                                    HMENU(10), HINSTANCE(), nullptr);
        const char16_t* titles[] = {u"Subject", u"Due"};
        int widths[] = {120, 60};
        for (int i = 0; i < 2; ++i) {
            LVCOLUMNW column{LVCF_TEXT | LVCF_WIDTH, 0, widths[i], const_cast<WCHAR*>(titles[i]), 0, 0, 0, 0};
            ListView_InsertColumn(list, i, &column);
        }
        const char16_t* subjects[] = {u"Buy milk", u"Call Anna"};
        for (int i = 0; i < 2; ++i) {
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = const_cast<WCHAR*>(subjects[i]);
            ListView_InsertItem(list, &item);
        }
        // Row 1, "Call Anna", is both selected and focused. This gives the "selected=1 focused=1"
        // fact.
        ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return list;
    }

    HWND main;
    HWND cover;
};

TEST_F(WindowTreeDumpTest, AListViewGivesItsItemsSelectionColumnsAndTheRowsItDrew)
{
    MakeList();
    usertest::Pump();
    std::string dump = platform::DumpWindowTree();
    std::vector<std::string> facts = FactsOf(dump, "SysListView32 \"\" id=10 ");
    // The facts come in order: the item summary, one line per column, then the row texts the list
    // drew.
    ASSERT_GE(facts.size(), 5u) << dump;
    EXPECT_EQ(facts[0], "items=2 top=0 selected=1 focused=1");
    EXPECT_EQ(facts[1], "column 0 \"Subject\" width=120 order=0");
    EXPECT_EQ(facts[2], "column 1 \"Due\" width=60 order=1");
    EXPECT_EQ(facts[3].rfind("text \"Buy milk\" at ", 0), 0u) << facts[3];
    EXPECT_EQ(facts[4].rfind("text \"Call Anna\" at ", 0), 0u) << facts[4];
    // The list view's header child gives its own facts, with two items that match the columns.
    std::vector<std::string> header = FactsOf(dump, "SysHeader32 ");
    ASSERT_GE(header.size(), 3u) << dump;
    EXPECT_EQ(header[0], "items=2");
    EXPECT_EQ(header[1], "item 0 \"Subject\" width=120 order=0");
}

TEST_F(WindowTreeDumpTest, TextUnderALaterTopLevelWindowIsMarkedCovered)
{
    CreateWindowExW(0, u"Button", u"Urgent", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 4, 4, 100, 20, main,
                    HMENU(11), HINSTANCE(), nullptr);
    CheckDlgButton(main, 11, BST_CHECKED);
    usertest::Pump();
    std::string dump = platform::DumpWindowTree();
    std::vector<std::string> facts = FactsOf(dump, "BUTTON \"Urgent\" id=11 ");
    // A checked check box gives exactly two facts: its state and the text it drew.
    ASSERT_EQ(facts.size(), 2u) << dump;
    EXPECT_EQ(facts[0], "checked=yes");
    EXPECT_EQ(facts[1].rfind("text \"Urgent\" at ", 0), 0u) << facts[1];
    EXPECT_EQ(facts[1].find("covered"), std::string::npos);

    // A later top-level window over the top 100 pixels of Main, which includes the check box at
    // 4,4. The button is still listed, but its drawn text is now marked covered.
    cover = CreateWindowExW(0, u"Static", u"", WS_VISIBLE, 0, 0, 240, 100, HWND(), HMENU(), HINSTANCE(), nullptr);
    usertest::Pump();
    facts = FactsOf(platform::DumpWindowTree(), "BUTTON \"Urgent\" id=11 ");
    ASSERT_EQ(facts.size(), 2u);
    EXPECT_NE(facts[1].find(" covered"), std::string::npos) << facts[1];
}

}  // namespace
