// The gallery driven by a script at both screen sizes: each page is reached by the
// navigation bar, used by stylus and keys, checked with expect, and written as a screenshot
// into build/gallery/WxH/ (GALLERY_SHOTS). The dump written on the way places texts for a
// few pixel probes.
#include "testing/PngFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// The script, with DIR standing for the screenshot folder. Each page: get there, use it,
// expect what that did, take its picture.
constexpr const char* kScript = R"(# Static
expect "Left-aligned text"
expect "Disabled text"
screenshot DIR/01-static.png
tap ">"
# Buttons
tap "Check box"
tap "Low"
expect "Third state"
screenshot DIR/02-buttons.png
dump DIR/02-buttons.txt
tap @12
# Edit: the subject has "milk" selected
type cocoa
key End
type  now
expect "Buy cocoa and bread now"
screenshot DIR/03-edit.png
tap ">"
# List box
tap "Holiday"
tap "Categories"
screenshot DIR/04-list-box.png
dump DIR/04-list-box.txt
tap ">"
# Combo box
tap @401
expect "Due this week"
screenshot DIR/05-combo-box-open.png
tap "Due today"
expect-not "Due this week"
expect "Due today"
screenshot DIR/05-combo-box.png
tap ">"
# Scroll bar: a tap on the track pages, an arrow key does nothing to a bar without the focus
tap @501
expect "Horizontal: 10"
screenshot DIR/06-scroll-bar.png
tap ">"
# Menus
tap "View"
expect "Status bar"
screenshot DIR/07-menus-bar.png
tap "Completed"
expect "Last command: Completed"
tap "Pop-up menu"
screenshot DIR/07-menus-popup.png
tap "Delete task"
expect "Last command: Delete task"
tap ">"
# Message box
tap "Question"
expect "Save the changes"
screenshot DIR/08-message-box.png
tap "No"
expect "Answer: No"
expect-not "Save the changes"
tap ">"
# List view
tap @801
key Down
hold @802
expect "Mark complete"
screenshot DIR/09-list-view-menu.png
key Escape
expect-not "Mark complete"
screenshot DIR/09-list-view.png
dump DIR/09-list-view.txt
tap ">"
# Month calendar
tap "20"
expect "Picked: 12/20/2026"
screenshot DIR/10-month-calendar.png
tap ">"
# Date picker
key F4
screenshot DIR/11-date-picker-open.png
tap "24"
expect "12/24/2026"
screenshot DIR/11-date-picker.png
tap ">"
# Toolbar: buttons by their commands, a check group, the status bar's simple mode
tap @1110
expect "Last command: New task"
tap @1114
expect "Last command: Due this week"
expect "12 tasks"
tap "Simple status bar"
expect "Synchronizing tasks..."
expect-not "12 tasks"
screenshot DIR/12-toolbar.png
dump DIR/12-toolbar.txt
tap ">"
# Command bar: its menu bar, a button, the view combo box
tap "Edit"
tap "Copy"
expect "Last command: Copy"
tap @1111
expect "Last command: Delete task"
tap @1201
tap "Completed"
expect-not "All Tasks"
screenshot DIR/13-command-bar.png
tap ">"
# Command bands: the menu bar of the first band, a button of the second
tap "View"
screenshot DIR/14-command-bands-menu.png
tap "Open tasks"
expect "Last command: Open tasks"
tap @1112
expect "Last command: Sort by due date"
screenshot DIR/14-command-bands.png
dump DIR/14-command-bands.txt
tap ">"
# Tab control, and a property sheet of the gallery's pages
tap "Notes"
expect "Tab: Notes"
tap "Task properties"
expect "Subject:"
tap "Categories"
tap "Holiday"
screenshot DIR/15-property-sheet.png
dump DIR/15-property-sheet.txt
tap "OK"
expect "Sheet: OK"
expect-not "Holiday"
screenshot DIR/15-tab-control.png
tap ">"
# Colour dialog: Cancel keeps the colour, OK takes the one shown
tap "Choose colour"
screenshot DIR/16-colour-dialog.png
tap "Cancel"
expect "Colour: 0, 128, 0"
tap "Choose colour"
key Escape
expect "Colour: 0, 128, 0"
screenshot DIR/16-colour.png
)";

// Exit status of the gallery run, -1 when it did not exit normally, with whatever it wrote to
// standard error.
struct Outcome {
    int status = -1;
    std::string errors;
};

std::string Read(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The rectangle where the dump says a text was drawn ("text "TEXT" at L,T,R,B").
bool TextRect(const std::string& dump, const std::string& text, RECT& rect)
{
    // Matches only dump lines shaped ". text "TEXT" at ", so the first such line for that text
    // wins.
    size_t at = dump.find(". text \"" + text + "\" at ");
    if (at == std::string::npos)
        return false;
    int left = 0, top = 0, right = 0, bottom = 0;
    // Skips the 8 characters of `. text "`, the text itself and the 5 characters of `" at `, 13 in
    // all, to land on the first number.
    if (std::sscanf(dump.c_str() + at + text.size() + 13, "%d,%d,%d,%d", &left, &top, &right, &bottom) != 4)
        return false;
    rect = RECT{left, top, right, bottom};
    return true;
}

// Parameterized by screen width and height; one run drives every page at that size.
class GalleryTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override
    {
        auto [width, height] = GetParam();
        size_ = std::to_string(width) + "x" + std::to_string(height);
        // The screenshot folder is kept after the test; only the temporary root is removed.
        shots_ = std::string(GALLERY_SHOTS) + "/" + size_;
        std::filesystem::create_directories(shots_);
        char pattern[] = "/tmp/varnock-gallery-XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the new directory's name.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    // Removes the script, device folder and error log, but leaves the screenshots and dumps.
    void TearDown() override { std::filesystem::remove_all(root_); }

    Outcome Start()
    {
        std::string script = kScript;
        // Puts the screenshot folder in place of every DIR in the script, including the ones in
        // dump lines.
        for (size_t at; (at = script.find("DIR")) != std::string::npos;)
            script.replace(at, 3, shots_);
        std::ofstream(root_ + "/script.txt") << script;
        std::string program = std::string(std::getenv("VARNOCK_BIN_DIR")) + "/gallery";
        // The clock is fixed, so the calendar and date-picker pages show the same month on every
        // run and the dates the script expects stay valid. Standard error goes to a file, which
        // the test reads afterwards.
        std::string command = "HANDHELD_CLOCK=2026-12-16T09:00:00 '" + program + "' --headless --screen " + size_ +
                              " --device '" + root_ + "/device' --script '" + root_ + "/script.txt' 2>'" + root_ +
                              "/err.txt'";
        int status = std::system(command.c_str());
        Outcome run;
        // A run killed by a signal reports -1, so it cannot pass the status check.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.errors = Read(root_ + "/err.txt");
        return run;
    }

    DWORD Pixel(const std::string& shot, int x, int y)
    {
        platform::Surface screen;
        std::string error;
        EXPECT_TRUE(platform::ReadPng(shots_ + "/" + shot, screen, error)) << error;
        return screen.Pixel(x, y);
    }

    std::string size_;
    std::string shots_;
    std::string root_;
};

// The colour the test expects behind the selected list row.
constexpr DWORD kNavy = 0x000080;

TEST_P(GalleryTest, EveryPageIsDrivenByTheScriptAndPhotographed)
{
    Outcome run = Start();
    ASSERT_EQ(run.status, 0) << run.errors;
    // Any text on standard error fails the test, even when the exit status is 0.
    EXPECT_EQ(run.errors, "") << "no message box or dialog was left to its default answer";
    auto [width, height] = GetParam();
    // Each screenshot must exist and match the screen size exactly.
    for (const char* shot : {"01-static.png", "02-buttons.png", "03-edit.png", "04-list-box.png",
                             "05-combo-box-open.png", "05-combo-box.png", "06-scroll-bar.png", "07-menus-bar.png",
                             "07-menus-popup.png", "08-message-box.png", "09-list-view-menu.png", "09-list-view.png",
                             "10-month-calendar.png", "11-date-picker-open.png", "11-date-picker.png", "12-toolbar.png",
                             "13-command-bar.png", "14-command-bands-menu.png", "14-command-bands.png",
                             "15-property-sheet.png", "15-tab-control.png", "16-colour-dialog.png", "16-colour.png"}) {
        platform::Surface screen;
        std::string error;
        ASSERT_TRUE(platform::ReadPng(shots_ + "/" + shot, screen, error)) << error;
        EXPECT_EQ(screen.Width(), width) << shot;
        EXPECT_EQ(screen.Height(), height) << shot;
    }

    // The list box's tapped row is drawn selected, right of its text.
    std::string listBox = Read(shots_ + "/04-list-box.txt");
    RECT holiday{};
    ASSERT_TRUE(TextRect(listBox, "Holiday", holiday)) << listBox;
    // Samples four pixels right of the text's end, halfway down its row, where the selection
    // highlight shows.
    EXPECT_EQ(Pixel("04-list-box.png", holiday.right + 4, (holiday.top + holiday.bottom) / 2), kNavy);
    // "Holiday" is index 4 among the sixteen items (Business, Errands, Family, Gifts, Holiday), so
    // the tap moved the selection from Family (2) to it.
    EXPECT_NE(listBox.find(". items=16 top=0 selected=4"), std::string::npos) << listBox;
    // Indexes 0 and 2 were selected by the page, and the tap on "Categories" added 4.
    EXPECT_NE(listBox.find(". items=5 top=0 selected=0,2,4"), std::string::npos) << "Categories joined the multiple";

    // The check box and the radio button the script tapped.
    std::string buttons = Read(shots_ + "/02-buttons.txt");
    EXPECT_NE(buttons.find("BUTTON \"Check box\" id=105 "), std::string::npos) << buttons;
    size_t box = buttons.find("BUTTON \"Check box\" id=105 ");
    // Takes the first property line after the button's own line and compares its first 13
    // characters, ". checked=yes", exactly.
    EXPECT_EQ(buttons.compare(buttons.find(". ", box), 13, ". checked=yes"), 0) << buttons.substr(box, 200);
    // Id 112 is the third radio, 110 plus 2.
    size_t low = buttons.find("BUTTON \"Low\" id=112 ");
    EXPECT_EQ(buttons.compare(buttons.find(". ", low), 13, ". checked=yes"), 0) << buttons.substr(low, 200);

    // The list views describe themselves, and the owner-drawn rows appear as the text the
    // page drew on the list's context.
    std::string lists = Read(shots_ + "/09-list-view.txt");
    EXPECT_NE(lists.find(". column 0 \"Subject\" width="), std::string::npos) << lists;
    size_t owner = lists.find("SysListView32 \"\" id=802 ");
    ASSERT_NE(owner, std::string::npos) << lists;
    // The first ". " line after the owner-drawn list must be its item line, so that line also
    // shows a selection.
    EXPECT_EQ(lists.find(". items=12 top=0 selected=", owner), lists.find(". ", owner)) << "held, so selected";
    EXPECT_NE(lists.find(". text \"12/19/2026\" at ", owner), std::string::npos) << lists.substr(owner, 600);

    // The toolbar's check group moved to the tapped button; the status bar is in simple
    // mode and keeps its parts' texts.
    std::string bars = Read(shots_ + "/12-toolbar.txt");
    // Button 5 lost the check when the tap on 1114 moved the group's check to button 6.
    EXPECT_NE(bars.find(". button 5 command=1113 tip=\"Due today\"\n"), std::string::npos) << bars;
    EXPECT_NE(bars.find(". button 6 command=1114 checked tip=\"Due this week\"\n"), std::string::npos) << bars;
    // In simple mode the three parts stay defined, which lets their texts survive the switch.
    EXPECT_NE(bars.find(". parts=3 simple\n"), std::string::npos) << bars;
    EXPECT_NE(bars.find(". pane 1 right="), std::string::npos) << bars;
    EXPECT_NE(bars.find(". simple right=-1 \"Synchronizing tasks...\"\n"), std::string::npos) << bars;
    // The sort button of the bands' second command bar stays down after its tap.
    std::string bands = Read(shots_ + "/14-command-bands.txt");
    EXPECT_NE(bands.find(" command=1112 checked tip=\"Sort by due date\""), std::string::npos) << bands;
    // The sheet's tabs, on the tapped page, over its list with the tapped category.
    std::string sheet = Read(shots_ + "/15-property-sheet.txt");
    // Three tabs, with the second one the current page.
    EXPECT_NE(sheet.find(". items=3 selected=1 rows=1\n"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find(". items=4 top=0 selected=1\n"), std::string::npos) << sheet;
}

// Names the two instances "240x320" and "640x480" after their sizes.
INSTANTIATE_TEST_SUITE_P(BothScreens, GalleryTest, ::testing::Values(std::make_pair(240, 320), std::make_pair(640, 480)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
