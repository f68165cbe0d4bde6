// The whole program, as a user meets it: Varnock started headless on a temporary device
// filled by `handheld tasks add`, driven by scripts of taps, holds and keys, and checked by
// what the store then holds (`handheld tasks list`), by the window dump and by pixels of
// its screenshots. Rows are 12 pixels high below a header at 26..46 on the 240x320 screen.
#include "app/tests/ProgramFixture.h"
#include "testing/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kFirstRowY = 52;
constexpr int kRowHeight = 12;

int RowY(int row)
{
    return kFirstRowY + kRowHeight * row;
}

class ProgramRunTest : public apptest::ProgramFixture {
protected:
    void AddFourTasks()
    {
        AddTask("--subject 'Buy milk' --due 2026-12-20");
        AddTask("--subject 'Call the bank' --due 2026-12-16 --importance high");
        AddTask("--subject 'Pay rent' --due 2026-12-01");
        AddTask("--subject 'Answer mail' --due 2026-12-18 --importance low");
    }
};

}  // namespace

TEST_F(ProgramRunTest, AFreshDeviceShowsTheBandsAnEmptyListAndTheStatusBar)
{
    std::string dump = Dump();
    EXPECT_NE(dump.find("Varnock \"Varnock\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("ReBarWindow32"), std::string::npos);
    EXPECT_NE(dump.find("MenuBar"), std::string::npos);
    EXPECT_NE(dump.find("COMBOBOX \"All\" id=1020"), std::string::npos);
    EXPECT_NE(dump.find("SysHeader32"), std::string::npos);
    EXPECT_NE(dump.find("msctls_statusbar32 \"0/0\""), std::string::npos) << dump;
    platform::Surface screen = Screenshot();
    EXPECT_EQ(screen.Pixel(120, 200), 0xFFFFFFu) << "the empty list";
    EXPECT_GT(Ink(screen, 0, 0, 120, 26), 30) << "the menu's titles";
}

// The default order: earliest due date first. The completion and importance marks and the
// texts of each row are drawn.
TEST_F(ProgramRunTest, TasksShowInTheDefaultOrderWithTheirMarksAndCounts)
{
    AddFourTasks();
    AddTask("--subject 'Old report' --due 2026-11-30 --complete");
    EXPECT_NE(Dump().find("msctls_statusbar32 \"5/5\""), std::string::npos);
    platform::Surface screen = Screenshot();
    for (int row = 0; row < 5; ++row)
        EXPECT_GT(Ink(screen, 56, RowY(row) - 5, 160, RowY(row) + 5), 10) << "subject of row " << row;
    EXPECT_EQ(screen.Pixel(120, RowY(6)), 0xFFFFFFu) << "no sixth row";
    EXPECT_GT(Ink(screen, 12, RowY(2) - 5, 24, RowY(2) + 5), 3) << "Call the bank's high importance";
    // A tap on the first row's completion cell completes the earliest task.
    Play("tap 5 " + std::to_string(RowY(1)) + "\nidle\n");
    EXPECT_EQ(Stored()[2], "x normal Pay rent");
}

// Each row: what the user does on the list of four open tasks (rows: Pay rent, Call the
// bank, Answer mail, Buy milk), and what the store then holds, in order of creation.
TEST_F(ProgramRunTest, TapsHoldsAndKeysChangeTheRightTask)
{
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> stored;
    };
    // Hold menus open 24 pixels below the stylus: their items are 17 pixels apart from there.
    const Case cases[] = {
        {"completion cell", "tap 5 " + std::to_string(RowY(1)) + "\n",
         {"- normal Buy milk", "x high Call the bank", "- normal Pay rent", "- low Answer mail"}},
        {"a tap on the subject changes nothing", "tap 100 " + std::to_string(RowY(1)) + "\n",
         {"- normal Buy milk", "- high Call the bank", "- normal Pay rent", "- low Answer mail"}},
        {"Space", "tap 100 " + std::to_string(RowY(2)) + "\nkey Space\n",
         {"- normal Buy milk", "- high Call the bank", "- normal Pay rent", "x low Answer mail"}},
        {"Backspace", "tap 100 " + std::to_string(RowY(0)) + "\nkey Back\n",
         {"- normal Buy milk", "- high Call the bank", "- low Answer mail"}},
        {"first subject header tap: descending", "tap 100 36\ntap 5 " + std::to_string(RowY(0)) + "\n",
         {"- normal Buy milk", "- high Call the bank", "x normal Pay rent", "- low Answer mail"}},
        {"second subject header tap: ascending", "tap 100 36\ntap 100 36\ntap 5 " + std::to_string(RowY(0)) + "\n",
         {"- normal Buy milk", "- high Call the bank", "- normal Pay rent", "x low Answer mail"}},
        {"due header tap: latest first", "tap 40 36\ntap 5 " + std::to_string(RowY(0)) + "\n",
         {"x normal Buy milk", "- high Call the bank", "- normal Pay rent", "- low Answer mail"}},
        {"hold menu of the completion cell: Done",
         "hold 5 " + std::to_string(RowY(3)) + "\ntap 30 " + std::to_string(RowY(3) + 35) + "\n",
         {"x normal Buy milk", "- high Call the bank", "- normal Pay rent", "- low Answer mail"}},
        {"hold menu: Delete",
         "hold 100 " + std::to_string(RowY(0)) + "\ntap 30 " + std::to_string(RowY(0) + 52) + "\n",
         {"- normal Buy milk", "- high Call the bank", "- low Answer mail"}},
        {"Task menu: Duplicate, then Undo",
         "tap 100 " + std::to_string(RowY(0)) + "\ntap 15 12\ntap 40 67\nidle\ntap 15 12\ntap 40 166\n",
         {"- normal Buy milk", "- high Call the bank", "- normal Pay rent", "- low Answer mail"}},
        {"Task menu: Mark Complete", "tap 100 " + std::to_string(RowY(3)) + "\ntap 15 12\ntap 40 108\n",
         {"x normal Buy milk", "- high Call the bank", "- normal Pay rent", "- low Answer mail"}},
    };
    AddFourTasks();
    KeepDevice("four");
    for (const Case& c : cases) {
        RestoreDevice("four");
        EXPECT_EQ(Play(c.script + "idle\n"), 0) << c.what;
        EXPECT_EQ(Stored(), c.stored) << c.what;
    }
}

// The view, the status bar's visibility and the sort come back at the next start.
TEST_F(ProgramRunTest, TheViewAndTheStatusBarComeBackAtTheNextStart)
{
    AddFourTasks();
    AddTask("--subject 'Old report' --due 2026-11-30 --complete");
    // View > Active Only, then Tools > Show or Hide Status Bar.
    EXPECT_EQ(Play("tap 50 12\ntap 90 67\nidle\ntap 90 12\ntap 120 50\nidle\n"), 0);
    std::string dump = Dump();
    EXPECT_EQ(dump.find("msctls_statusbar32"), std::string::npos) << dump;
    EXPECT_NE(Handheld("reg query 'HKCU\\Software\\Ostrel\\Varnock' RestrictComplete").find("[Complete]=0"),
              std::string::npos);
    platform::Surface screen = Screenshot();
    EXPECT_GT(Ink(screen, 56, RowY(3) - 5, 160, RowY(3) + 5), 10) << "four open tasks";
    EXPECT_EQ(Ink(screen, 56, RowY(4) - 5, 160, RowY(4) + 5), 0) << "the completed one not shown";
    // Tools > Reset to Defaults shows every task; the status bar returns at the next start.
    EXPECT_EQ(Play("tap 90 12\ntap 120 91\nidle\n"), 0);
    EXPECT_NE(Dump().find("msctls_statusbar32 \"5/5\""), std::string::npos);
}

// A task added, changed and deleted by another program while Varnock runs is on screen
// within the script's waits (the store is watched about every 100 ms). The script and the
// test take turns through FIFOs, so a slow device tool on a busy machine cannot eat a wait.
TEST_F(ProgramRunTest, ChangesByAnotherProgramShowWhileItRuns)
{
    AddTask("--subject 'Pay rent' --due 2026-12-01");
    std::string oid = Handheld("tasks list").substr(0, Handheld("tasks list").find('\t'));
    const std::string changes[] = {"add --subject 'From elsewhere' --due 2026-12-02", "set " + oid + " complete=1",
                                   "delete " + oid};
    // Before each change the script says it is ready (its state before is written); after
    // it, the script waits at its gate until the change is made.
    std::vector<std::string> ready, gates;
    for (int i = 0; i < 3; ++i) {
        ready.push_back(MakeFifo("ready-" + std::to_string(i)));
        gates.push_back(MakeFifo("gate-" + std::to_string(i)));
    }
    auto change = [&](size_t i) { return "dump " + ready[i] + "\ndump " + gates[i] + "\nwait 2000\nidle\n"; };
    std::string script = "idle\ndump " + root_ + "/d0.txt\nscreenshot " + root_ + "/s0.png\n" + change(0) + "dump " +
                         root_ + "/d1.txt\n" + change(1) + "screenshot " + root_ + "/s2.png\n" + change(2) + "dump " +
                         root_ + "/d3.txt\n";
    std::string errors;
    pid_t program = Start(WriteScript(script), &errors);
    for (size_t i = 0; i < 3; ++i) {
        Read(ready[i]);
        Handheld("tasks " + changes[i]);
        Read(gates[i]);
    }
    apptest::Outcome outcome = Wait(program, errors);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    auto read = [this](const std::string& name) { return Read(root_ + "/" + name); };
    EXPECT_NE(read("d0.txt").find("\"1/1\""), std::string::npos) << read("d0.txt");
    EXPECT_NE(read("d1.txt").find("\"2/2\""), std::string::npos) << read("d1.txt");
    EXPECT_NE(read("d3.txt").find("\"1/1\""), std::string::npos) << read("d3.txt");
    // Pay rent, the first row, gets its completion mark.
    platform::Surface before, after;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(root_ + "/s0.png", before, error)) << error;
    ASSERT_TRUE(platform::ReadPng(root_ + "/s2.png", after, error)) << error;
    EXPECT_GT(Ink(after, 1, RowY(0) - 4, 10, RowY(0) + 4), Ink(before, 1, RowY(0) - 4, 10, RowY(0) + 4) + 3);
}

// On a wide screen the wide menu, the buttons and the combo box share one row of bands.
TEST_F(ProgramRunTest, AWideScreenShowsTheWholeMenuAndTheButtons)
{
    AddFourTasks();
    platform::Surface screen = Screenshot("", "640x480");
    EXPECT_EQ(screen.Width(), 640);
    EXPECT_GT(Ink(screen, 0, 0, 200, 26), 60) << "five menu titles";
    EXPECT_GT(Ink(screen, 200, 0, 400, 26), 20) << "the toolbar buttons";
    EXPECT_EQ(screen.Pixel(629, 13) & 0xFFFFFF, 0x000000u) << "the close button's cross";
}

// The About box opens from the menu on both screens and closes with its OK button; the list
// then takes taps again.
TEST_F(ProgramRunTest, AboutOpensFromTheMenuAndClosesWithOk)
{
    AddFourTasks();
    struct Case {
        const char* screen;
        std::string open;
    };
    const Case cases[] = {
        {"240x320", "tap \"Tools\"\ntap \"About Varnock...\"\n"},
        {"640x480", "tap \"Help\"\ntap \"About Varnock...\"\n"},
    };
    for (const Case& c : cases) {
        std::string dump = Dump(c.open, c.screen);
        EXPECT_NE(dump.find("#32770 \"About Varnock\""), std::string::npos) << c.screen << "\n" << dump;
        EXPECT_NE(dump.find(". text \"Version 0.81\""), std::string::npos) << c.screen;
        dump = Dump(c.open + "idle\nexpect \"Version 0.81\"\ntap \"OK\"\nidle\nexpect-not \"Version 0.81\"\n",
                    c.screen);
        EXPECT_EQ(dump.find("About Varnock\""), std::string::npos) << c.screen << "\n" << dump;
    }
    EXPECT_EQ(Play("tap \"Tools\"\ntap \"About Varnock...\"\nidle\nkey Enter\nidle\nexpect-not \"Version 0.81\"\n"), 0)
        << "Enter closes it too";
    // After the box, a tap on the first completion cell completes Pay rent.
    EXPECT_EQ(Play("tap \"Tools\"\ntap \"About Varnock...\"\nidle\ntap \"OK\"\nidle\ntap 5 " + std::to_string(RowY(0)) +
                   "\nidle\n"),
              0);
    EXPECT_EQ(Stored()[2], "x normal Pay rent");
}
