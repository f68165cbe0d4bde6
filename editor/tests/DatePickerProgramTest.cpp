// The date pop-up in the whole program: a tap-and-hold on the due date cell of the selected
// task opens the month calendar at the stylus (pushed inside the list); a tap on a day
// closes it and the task is saved with that day. On the 240x320 screen the rows are 12
// pixels apart from y 52 and the due date column spans x 24..56; the right-handed default
// puts the calendar at the list's left edge, its day rows 16 pixels apart.
#include "app/tests/ProgramFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Selects row 0 or 1 and holds the stylus on its due date cell.
std::string HoldDueCell(int row)
{
    std::string y = std::to_string(52 + 12 * row);
    return "idle\ntap 100 " + y + "\nhold 40 " + y + "\nidle\n";
}

class DatePickerProgramTest : public apptest::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        AddTask("--subject 'Buy milk' --due 2026-12-20");
        AddTask("--subject 'Read notes'");
        Handheld("reg set 'HKCU\\Software\\Ostrel\\Varnock' UseKCTRL REG_DWORD 0");
        KeepDevice("two-tasks");
    }
    // The due dates of the stored tasks, in order of creation.
    std::vector<std::string> DueDates()
    {
        std::vector<std::string> dates;
        for (const std::vector<std::string>& fields : StoredFields())
            dates.push_back(fields[4]);
        return dates;
    }
};

}  // namespace

// Each row: the cell held, the day tapped, and the due dates the store then holds. The
// calendar opens on the task's month (December 2026) or, for a task without a due date, on
// today's (the device clock's 16 December 2026).
TEST_F(DatePickerProgramTest, APickedDayBecomesTheDueDate)
{
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> dueDates;
    };
    const Case cases[] = {
        {"a later day", HoldDueCell(0) + "expect \"December\"\ntap \"24\"\n", {"2026-12-24", "-"}},
        {"an earlier day", HoldDueCell(0) + "tap 88 144\n", {"2026-12-09", "-"}},
        {"the same day", HoldDueCell(0) + "tap \"20\"\n", {"2026-12-20", "-"}},
        {"a task without a due date", HoldDueCell(1) + "expect \"December\"\ntap \"31\"\n",
         {"2026-12-20", "2026-12-31"}},
        {"today's button", HoldDueCell(0) + "tap \"Today: 12/16/2026\"\n", {"2026-12-16", "-"}},
    };
    for (const Case& c : cases) {
        RestoreDevice("two-tasks");
        EXPECT_EQ(Play(c.script + "idle\nexpect-not \"December\"\n"), 0) << c.what << "\n" << Errors();
        EXPECT_EQ(DueDates(), c.dueDates) << c.what;
    }
}

// The day picked is one change in the undo history, taken back by the list's undo.
TEST_F(DatePickerProgramTest, APickedDayIsUndone)
{
    EXPECT_EQ(Play(HoldDueCell(0) + "tap \"24\"\nidle\nkey Ctrl+Z\nidle\n"), 0) << Errors();
    EXPECT_EQ(DueDates(), (std::vector<std::string>{"2026-12-20", "-"}));
}

// The calendar opens 24 pixels below the stylus; near the list's bottom it is pushed up so
// that it ends on the list's bottom edge (300 above the status bar).
TEST_F(DatePickerProgramTest, TheCalendarOpensBelowTheStylusInsideTheList)
{
    std::string dump = Dump(HoldDueCell(0));
    EXPECT_NE(dump.find("#32770 \"\" id=0 style=0x90800800 rect=0,76,176,242"), std::string::npos) << dump;
    for (int task = 0; task < 20; ++task)
        AddTask("--subject 'Later " + std::to_string(task) + "' --due 2027-01-01");
    KeepDevice("many-tasks");
    dump = Dump("idle\ntap 100 280\nhold 40 280\nidle\n");
    EXPECT_NE(dump.find("style=0x90800800 rect=0,134,176,300"), std::string::npos) << dump;
}
