// The task editor in the whole program: Varnock started headless on a device holding one
// task, the editor opened from the list (Enter on the selected task, Ctrl+N for a new one),
// driven by taps and keys, and checked by what the store then holds (`handheld tasks
// list`). Coordinates are those of the 240x320 screen: the sheet fills it, its pages start
// below the tabs at y 49.
#include "app/tests/ProgramFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list's first row selected, then opened with Enter; a new task with Ctrl+N.
const std::string kOpenFirst = "idle\ntap 100 52\nkey Enter\nidle\n";
const std::string kNewTask = "idle\nkey Ctrl+N\nidle\n";
// The general page's controls.
const std::string kSubject = "tap 120 86\n";
const std::string kImportance = "tap 160 117\nidle\n";
const std::string kStartCheck = "tap 27 167\n";
const std::string kStartDay = "tap 125 167\n";
const std::string kDueCheck = "tap 27 216\n";
const std::string kDueDay = "tap 125 216\n";
const std::string kCompleted = "tap 27 249\n";
const std::string kPrivate = "tap 130 249\n";
// The tabs; on the categories page the tick boxes of the rows, 14 pixels apart from the
// first at y 84 (ticked rows first, then by name).
const std::string kCategoriesTab = "tap 80 36\nidle\n";
const std::string kNotesTab = "tap 140 36\nidle\n";
std::string TickRow(int row)
{
    return "tap 21 " + std::to_string(84 + 14 * row) + "\nidle\n";
}
const std::string kOk = "tap 148 303\nidle\n";
const std::string kCancel = "tap 206 303\nidle\n";
const std::string kDiscardQuestion = "expect \"Discard your changes?\"\n";
const std::string kDateOrder = "expect \"The start date is after\"\n";
// The answers to the message boxes, tapped.
const std::string kDateOrderOk = "tap \"OK\"\nidle\n";  // the box's, above the sheet's
const std::string kYes = "tap \"Yes\"\nidle\n";
const std::string kNo = "tap \"No\"\nidle\n";

// The task every case starts from, as the device tool lists it without its identifier.
const std::string kTask = "- normal 2026-12-10 2026-12-20 - Personal Buy milk";

class EditorProgramTest : public apptest::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        AddTask("--subject 'Buy milk' --start 2026-12-10 --due 2026-12-20 --categories Personal");
        Handheld("reg set 'HKCU\\Software\\Ostrel\\Varnock' UseKCTRL REG_DWORD 0");
        KeepDevice("one-task");
    }
    // Every stored task as the device tool lists it, without the identifier.
    std::vector<std::string> Tasks()
    {
        std::vector<std::string> tasks;
        for (const std::vector<std::string>& fields : StoredFields()) {
            std::string line;
            for (size_t i = 1; i < fields.size(); ++i)
                line += (i > 1 ? " " : "") + (fields[i].empty() ? std::string("\"\"") : fields[i]);
            tasks.push_back(line);
        }
        return tasks;
    }
};

struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> tasks;
};

}  // namespace

// Each row: what the user does in the editor of the one task, and what the store then holds.
TEST_F(EditorProgramTest, EachFieldEditedReachesTheStore)
{
    const Case cases[] = {
        {"subject", kSubject + "key End\ntype  and bread\n" + kOk,
         {"- normal 2026-12-10 2026-12-20 - Personal Buy milk and bread"}},
        // The editor opens with the subject's text selected, and Tab into it selects it
        // again: what the user types replaces it.
        {"subject typed over", "type Bread\n" + kOk, {"- normal 2026-12-10 2026-12-20 - Personal Bread"}},
        {"subject typed over after Tab and Shift+Tab", "key Tab\nkey Shift+Tab\ntype Bread\n" + kOk,
         {"- normal 2026-12-10 2026-12-20 - Personal Bread"}},
        {"importance high", kImportance + "key Up\nkey Enter\nidle\n" + kOk,
         {"- high 2026-12-10 2026-12-20 - Personal Buy milk"}},
        {"importance low", kImportance + "key Down\nkey Enter\nidle\n" + kOk,
         {"- low 2026-12-10 2026-12-20 - Personal Buy milk"}},
        {"private", kPrivate + kOk, {"- normal 2026-12-10 2026-12-20 P Personal Buy milk"}},
        {"completed", kCompleted + kOk, {"x normal 2026-12-10 2026-12-20 - Personal Buy milk"}},
        {"completed and private by their identifiers, Enter for OK", "tap @1102\ntap @1006\nkey Enter\n",
         {"x normal 2026-12-10 2026-12-20 P Personal Buy milk"}},
        {"due day typed", kDueDay + "type 24\n" + kOk, {"- normal 2026-12-10 2026-12-24 - Personal Buy milk"}},
        {"start date cleared", kStartCheck + kOk, {"- normal - 2026-12-20 - Personal Buy milk"}},
        {"due date cleared", kDueCheck + kOk, {"- normal 2026-12-10 - - Personal Buy milk"}},
        {"a second category", kCategoriesTab + TickRow(2) + kOk,
         {"- normal 2026-12-10 2026-12-20 - Holiday, Personal Buy milk"}},
        {"the category cleared", kCategoriesTab + TickRow(0) + kOk, {"- normal 2026-12-10 2026-12-20 - \"\" Buy milk"}},
        // The start after the due date: the message, and the page stays with both dates
        // until one of them is mended.
        {"start after due, due moved on",
         kStartDay + "type 22\n" + kOk + kDateOrder + kDateOrderOk + "expect \"Subject:\"\n" + kDueDay + "type 24\n" +
             kOk,
         {"- normal 2026-12-22 2026-12-24 - Personal Buy milk"}},
        {"start after due, start cleared",
         kStartDay + "type 22\n" + kOk + kDateOrder + kDateOrderOk + kStartCheck + kOk,
         {"- normal - 2026-12-20 - Personal Buy milk"}},
        {"start after due, left for another page",
         kStartDay + "type 22\n" + kCategoriesTab + kDateOrder + kDateOrderOk + kStartCheck + kCategoriesTab + kOk,
         {"- normal - 2026-12-20 - Personal Buy milk"}},
        // Cancel asks only when something changed; No keeps the sheet with the change.
        {"cancel without changes", kCancel + "expect-not \"Discard your changes?\"\n", {kTask}},
        {"cancel after a visit to every page", kCategoriesTab + kNotesTab + kCancel +
                                                   "expect-not \"Discard your changes?\"\n",
         {kTask}},
        {"cancel with a changed subject, Yes", kSubject + "type  and bread\n" + kCancel + kDiscardQuestion + kYes,
         {kTask}},
        {"cancel with a changed category, Yes", kCategoriesTab + TickRow(2) + kCancel + kDiscardQuestion + kYes,
         {kTask}},
        {"cancel with changes, No, then OK",
         kPrivate + kCancel + kDiscardQuestion + kNo + "expect \"Subject:\"\n" + kOk,
         {"- normal 2026-12-10 2026-12-20 P Personal Buy milk"}},
        {"OK without changes", kOk, {kTask}},
        {"Escape with a changed subject, Enter for Yes",
         kSubject + "type  and bread\nkey Escape\nidle\n" + kDiscardQuestion + "key Enter\n", {kTask}},
    };
    for (const Case& c : cases) {
        RestoreDevice("one-task");
        EXPECT_EQ(Play(kOpenFirst + c.script + "idle\n"), 0) << c.what << "\n" << Errors();
        EXPECT_EQ(Tasks(), c.tasks) << c.what;
    }
}

// A new task is created only when the user gave it something; it shows in the list at once.
TEST_F(EditorProgramTest, ANewTaskIsCreatedFromWhatTheUserGaveIt)
{
    const Case cases[] = {
        {"subject and due date", kSubject + "type Write report\n" + kDueCheck + kOk + "expect \"Write report\"\n",
         {kTask, "- normal - 2026-12-16 - \"\" Write report"}},
        {"a category only", kCategoriesTab + TickRow(0) + kOk, {kTask, "- normal - - - Business \"\""}},
        {"OK with nothing given", kOk, {kTask}},
        {"cancelled", kSubject + "type Write report\n" + kCancel + kDiscardQuestion + kYes, {kTask}},
    };
    for (const Case& c : cases) {
        RestoreDevice("one-task");
        EXPECT_EQ(Play(kNewTask + c.script + "idle\n"), 0) << c.what << "\n" << Errors();
        EXPECT_EQ(Tasks(), c.tasks) << c.what;
    }
    // The status bar counts the new task.
    RestoreDevice("one-task");
    std::string dump = Dump(kNewTask + kSubject + "type Write report\n" + kOk);
    EXPECT_NE(dump.find("msctls_statusbar32 \"2/2\""), std::string::npos) << dump;
}

// A category the device does not know stays with the task until the categories page has
// been shown; confirming the sheet after that leaves only the known ones.
TEST_F(EditorProgramTest, AnUnknownCategoryGoesOnlyOnceTheCategoriesPageWasShown)
{
    Handheld("tasks set " + StoredFields().at(0).at(0) + " 'categories=Home, Personal'");
    KeepDevice("unknown-category");
    const Case cases[] = {
        {"general page only", kPrivate + kOk, {"- normal 2026-12-10 2026-12-20 P Home, Personal Buy milk"}},
        {"categories page shown", kCategoriesTab + kOk, {"- normal 2026-12-10 2026-12-20 - Personal Buy milk"}},
    };
    for (const Case& c : cases) {
        RestoreDevice("unknown-category");
        EXPECT_EQ(Play(kOpenFirst + c.script + "idle\n"), 0) << c.what << "\n" << Errors();
        EXPECT_EQ(Tasks(), c.tasks) << c.what;
    }
}

// The list's undo command takes back an edit and a creation made in the editor.
TEST_F(EditorProgramTest, TheListsUndoTakesBackTheEditorsChanges)
{
    const Case cases[] = {
        {"an edit", kOpenFirst + kSubject + "type  and bread\n" + kPrivate + kOk, {kTask}},
        {"a new task", kNewTask + kSubject + "type Write report\n" + kOk, {kTask}},
        {"two edits, one undone",
         kOpenFirst + kPrivate + kOk + kOpenFirst + kImportance + "key Up\nkey Enter\nidle\n" + kOk,
         {"- normal 2026-12-10 2026-12-20 P Personal Buy milk"}},
    };
    for (const Case& c : cases) {
        RestoreDevice("one-task");
        EXPECT_EQ(Play(c.script + "key Ctrl+Z\nidle\n"), 0) << c.what << "\n" << Errors();
        EXPECT_EQ(Tasks(), c.tasks) << c.what;
    }
}

// The notes page shows long notes line by line in its text view, which scrolls to the rest.
TEST_F(EditorProgramTest, TheNotesPageShowsLongNotes)
{
    std::string notes;
    for (int line = 1; line <= 40; ++line)
        notes += (line > 1 ? "\r\n" : "") + std::string("Note line ") + std::to_string(line);
    Shell("rm -rf '" + device_ + "'");
    AddTask("--subject 'Read notes' --notes '" + notes + "'");
    Handheld("reg set 'HKCU\\Software\\Ostrel\\Varnock' UseKCTRL REG_DWORD 0");
    // The view's scroll bar is at its right edge; taps below its thumb page down.
    EXPECT_EQ(Play(kOpenFirst + kNotesTab + "expect \"Note line 1\"\nexpect \"Note line 12\"\n" +
                   "expect-not \"Note line 40\"\n" + "tap 219 250\nidle\ntap 219 250\nidle\ntap 219 250\nidle\n" +
                   "tap 219 250\nidle\nexpect \"Note line 40\"\n" + kOk),
              0)
        << Errors();
    EXPECT_EQ(Handheld("tasks show " + StoredFields().at(0).at(0)).find("Note line 40") != std::string::npos, true)
        << "the notes are the store's still";
}

// Keys reach the editor, not the list behind it, although the main window gives its list the
// focus whenever its activation changes: the subject typed, Enter for OK, Escape to cancel.
TEST_F(EditorProgramTest, KeysReachTheEditorNotTheListBehindIt)
{
    EXPECT_EQ(Play(kNewTask + "type Write report\nkey Enter\nidle\n" + kOpenFirst + "key Escape\nidle\n" +
                   "expect-not \"Subject:\"\n"),
              0)
        << Errors();
    EXPECT_EQ(Tasks(), (std::vector<std::string>{kTask, "- normal - - - \"\" Write report"}));
}

// On a wide screen the list shows beside the editor; while the editor is open a tap on it
// changes nothing.
TEST_F(EditorProgramTest, TheListBesideTheEditorTakesNoTaps)
{
    AddTask("--subject 'Call the bank'");
    // The second row's completion cell, left of the sheet centred on the 640x480 screen.
    EXPECT_EQ(Play("idle\ntap \"Buy milk\"\nkey Enter\nidle\ntap 5 66\nidle\ntap \"Cancel\"\nidle\n", "640x480"), 0)
        << Errors();
    EXPECT_EQ(Tasks(), (std::vector<std::string>{kTask, "- normal - - - \"\" Call the bank"}));
}

// With "UsePOOMItemDisplay" 1 the list opens the task store's own dialog instead of the
// editor, for a task and for a new one; what it stores is in the store and undoes, and its
// Cancel leaves the store as it was.
TEST_F(EditorProgramTest, TheStoresOwnDialogWhenTheSettingAsksForIt)
{
    // The store's dialog writes its dates as month/day/year, the editor as year/month/day.
    const std::string openFirst = kOpenFirst + "expect \"12/20/2026\"\ntap 120 84\n";
    const std::string newTask = kNewTask + "expect \"12/16/2026\"\ntap 120 84\n";
    const Case cases[] = {
        {"an edit", openFirst + "type  and bread\n" + kOk,
         {"- normal 2026-12-10 2026-12-20 - Personal Buy milk and bread"}},
        {"an edit cancelled", openFirst + "type  and bread\n" + kCancel, {kTask}},
        {"an edit undone", openFirst + "type  and bread\n" + kOk + "key Ctrl+Z\nidle\n", {kTask}},
        {"a new task", newTask + "type Write report\n" + kOk, {kTask, "- normal - - - \"\" Write report"}},
    };
    for (const Case& c : cases) {
        RestoreDevice("one-task");
        Handheld("reg set 'HKCU\\Software\\Ostrel\\Varnock' UsePOOMItemDisplay REG_DWORD 1");
        EXPECT_EQ(Play(c.script + "expect-not \"Subject:\"\n"), 0) << c.what << "\n" << Errors();
        EXPECT_EQ(Tasks(), c.tasks) << c.what;
    }
}
