// The Options sheet in the whole program: Varnock started headless on a temporary device
// filled by `handheld tasks add`, the sheet opened from the Tools menu and driven by taps
// and keys, then checked by the registry values it saved (`handheld reg query`), the store,
// the window dump and pixels. Coordinates are those of the 240x320 screen.
#include "app/tests/ProgramFixture.h"
#include "testing/PngFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tools, Options..., then the sheet's tabs and buttons.
const std::string kOpenOptions = "idle\ntap 85 12\nidle\ntap 100 33\nidle\n";
const std::string kGeneralTab = "tap 75 36\nidle\n";
const std::string kSortTab = "tap 120 36\nidle\n";
const std::string kFontsTab = "tap 160 36\nidle\n";
const std::string kOk = "tap 147 301\nidle\n";
const std::string kCancel = "tap 203 301\nidle\n";
// The answer to a message box: its default button (OK, or Yes).
const std::string kAnswer = "key Enter\nidle\n";

class OptionsProgramTest : public apptest::ProgramFixture {
protected:
    // A fresh device with two open tasks; the Japanese text library off, so that no notice
    // of its absence greets the script.
    void FreshDevice()
    {
        Shell("rm -rf '" + device_ + "'");
        AddTask("--subject 'Buy milk' --due 2026-12-20 --categories Home");
        AddTask("--subject 'Call the bank' --due 2026-12-16 --importance high");
        Handheld("reg set 'HKCU\\Software\\Ostrel\\Varnock' UseKCTRL REG_DWORD 0");
    }
    // The subjects of the completed tasks.
    std::vector<std::string> Completed()
    {
        std::vector<std::string> done;
        for (const std::vector<std::string>& fields : StoredFields())
            if (fields[1] == "x")
                done.push_back(fields[7]);
        return done;
    }
};

}  // namespace

// Each row: what the user does in the sheet, and the registry values the program then holds.
TEST_F(OptionsProgramTest, EachPageChangesWhatTheProgramKeeps)
{
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::pair<std::string, std::string>> values;
    };
    const Case cases[] = {
        {"date format", kGeneralTab + "tap 140 68\nidle\nkey Down\nkey Down\nkey Enter\nidle\n" + kOk,
         {{"DateFormat", "REG_DWORD\t2"}}},
        {"categories column", kGeneralTab + "tap 45 147\nkey End\nidle\ntap 120 151\nidle\n" + kAnswer + kOk,
         {{"VCTypeofViewOrder4", "REG_DWORD\t6"}}},
        {"up", kGeneralTab + "tap 170 147\nkey Home\nkey Down\nkey Down\nidle\ntap 156 255\nidle\n" + kOk,
         {{"VCTypeofViewOrder1", "REG_DWORD\t4"}, {"VCTypeofViewOrder2", "REG_DWORD\t1"}}},
        {"status bar off", "tap 28 110\nidle\n" + kOk, {{"ShowStatusBar", "REG_DWORD\t0"}}},
        {"single tap and row spacing",
         "tap 28 131\nidle\ntap 140 246\nidle\nkey Down\nkey Down\nkey Enter\nidle\n" + kOk + kAnswer,
         {{"UseSingleTap", "REG_DWORD\t1"}, {"InterlinearHeight", "REG_DWORD\t2"}}},
        {"sort by due date, latest first", kSortTab + "tap 120 84\nidle\nkey Up\nkey Enter\nidle\ntap 132 110\nidle\ntap 120 155\nidle\nkey Home\nkey Enter\nidle\ntap 120 227\nidle\nkey Home\nkey Enter\nidle\n" + kOk,
         {{"DefaultSortOrder", "REG_BINARY\t04 00 00 00 02 00 00 00 ff ff ff ff 01 00 00 00 ff ff ff ff 01 00 00 00 "
                               "ff ff ff ff 01 00 00 00 ff ff ff ff 01 00 00 00 ff ff ff ff 01 00 00 00 ff ff ff ff 01 "
                               "00 00 00"}}},
        {"a changed box cancelled after leaving the page, Yes",
         "tap 28 131\nidle\n" + kGeneralTab + kCancel + kAnswer, {{"UseSingleTap", "REG_DWORD\t0"}}},
    };
    for (const Case& c : cases) {
        FreshDevice();
        EXPECT_EQ(Play(kOpenOptions + c.script + "idle\nclose\n"), 0) << c.what;
        for (const auto& [name, value] : c.values)
            EXPECT_EQ(Value(name), value) << c.what << ": " << name;
    }
}

// The new sort order (the due date alone, latest first) re-sorts the running list at once:
// the first row is then the task due last, whose completion a tap on its box toggles.
TEST_F(OptionsProgramTest, ANewSortOrderReordersTheRunningList)
{
    FreshDevice();
    EXPECT_EQ(Play(kOpenOptions + kSortTab + "tap 120 84\nidle\nkey Up\nkey Enter\nidle\ntap 132 110\nidle\ntap 120 155\nidle\nkey Home\nkey Enter\nidle\ntap 120 227\nidle\nkey Home\nkey Enter\nidle\n" + kOk +
                  "tap 5 52\nidle\nclose\n"),
              0);
    EXPECT_EQ(Completed(), std::vector<std::string>{"Buy milk"});
}

// The status bar and the header go at once when their boxes are cleared.
TEST_F(OptionsProgramTest, TheStatusBarAndTheHeaderGoAtOnce)
{
    FreshDevice();
    std::string shot = root_ + "/screen.png";
    EXPECT_EQ(Play(kOpenOptions + "tap 28 88\nidle\ntap 28 110\nidle\n" + kOk + "idle\nscreenshot " + shot + "\nclose\n"), 0);
    platform::Surface screen;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(shot, screen, error)) << error;
    EXPECT_EQ(screen.Pixel(150, 36), 0xFFFFFFu) << "no header: the list's white";
    EXPECT_EQ(screen.Pixel(150, 312), 0xFFFFFFu) << "no status bar: the list reaches the bottom";
    EXPECT_EQ(Value("ShowColumnHeader"), "REG_DWORD\t0");
}

// Bold for open tasks at the first size of the first face reaches the row font kept.
TEST_F(OptionsProgramTest, TheFontsPageKeepsTheChosenRowFont)
{
    FreshDevice();
    EXPECT_EQ(Play(kOpenOptions + kFontsTab + "tap 95 97\nidle\nkey Down\nkey Enter\nidle\ntap 88 149\nidle\n" + kOk +
                  "close\n"),
              0);
    std::string font = Value("ViewFont0");
    // lfHeight -8 first, lfWeight 700 at byte 16.
    EXPECT_EQ(font.substr(0, std::string("REG_BINARY\tf8 ff ff ff").size()), "REG_BINARY\tf8 ff ff ff") << font;
    EXPECT_EQ(font.substr(std::string("REG_BINARY\t").size() + 16 * 3, 11), "bc 02 00 00") << font;
}

// Each row: a change on a page, the question or refusal it brings, the user's answer, and
// the value kept. The questions come only where a cancel would drop changes; a refused page
// stays, and No keeps the sheet open with the change, which OK then keeps. The answers are
// tapped.
TEST_F(OptionsProgramTest, EachPageAsksBeforeDroppingChangesAndRefusesBadSortKeys)
{
    const std::string viewTab = "tap 28 36\nidle\n";
    const std::string yes = "tap \"Yes\"\nidle\n";
    const std::string no = "tap \"No\"\nidle\n";
    const std::string boxOk = "tap \"OK\"\nidle\n";
    const std::string sortAsked = "expect \"sort order?\"\n";
    // The fonts page changes nothing until a size is chosen.
    const std::string fontSize = "tap 95 97\nidle\nkey Down\nkey Enter\nidle\n";
    const std::string sortPageShown = "expect \"A: Sort by\"\n";
    // Key A, B or C at its none item, or at its last item (the subject).
    auto keyTo = [](int y, const char* key) {
        return "tap 120 " + std::to_string(y) + "\nidle\nkey " + key + "\nkey Enter\nidle\n";
    };
    const std::string defaultOrder = "REG_BINARY\t02 00 00 00 01 00 00 00 01 00 00 00 02 00 00 00 04 00 00 00 01";
    const std::string subjectDescending = "REG_BINARY\t02 00 00 00 02 00 00 00 01 00 00 00 02 00 00 00 04";
    struct Case {
        const char* what;
        std::string script;
        std::string name, value;  // the value's text starts so
    };
    const Case cases[] = {
        {"date format, Yes", kGeneralTab + "tap 140 68\nidle\nkey Down\nkey Enter\nidle\n" + kCancel +
                                 "expect \"date format and columns?\"\n" + yes,
         "DateFormat", "REG_DWORD\t0"},
        {"date format, No, OK", kGeneralTab + "tap 140 68\nidle\nkey Down\nkey Enter\nidle\n" + kCancel +
                                    "expect \"date format and columns?\"\n" + no +
                                    "expect \"Date format:\"\n" + kOk,
         "DateFormat", "REG_DWORD\t1"},
        {"view box left and come back to, Yes", "tap 28 131\nidle\n" + kGeneralTab + viewTab + kCancel +
                                                    "expect \"view options?\"\n" + yes,
         "UseSingleTap", "REG_DWORD\t0"},
        {"view box left and come back to, No, OK", "tap 28 131\nidle\n" + kGeneralTab + viewTab + kCancel +
                                                       "expect \"view options?\"\n" + no +
                                                       kOk,
         "UseSingleTap", "REG_DWORD\t1"},
        {"view box cancelled at once", "tap 28 131\nidle\n" + kCancel + "expect-not \"Discard the changes\"\n",
         "UseSingleTap", "REG_DWORD\t0"},
        {"size and bold, Yes",
         kFontsTab + fontSize + "tap 88 149\nidle\n" + kCancel + "expect \"Discard your changes?\"\n" + yes,
         "ViewFont0", "REG_BINARY\t00 00 00 00"},
        {"size and bold, No, OK",
         kFontsTab + fontSize + "tap 88 149\nidle\n" + kCancel + "expect \"Discard your changes?\"\n" + no + kOk,
         "ViewFont0", "REG_BINARY\tf8 ff ff ff"},
        {"sort key A empty", kSortTab + keyTo(84, "Home") + kGeneralTab + "expect \"Sort key A has no\"\n" +
                                 boxOk + sortPageShown + kCancel + sortAsked + yes,
         "DefaultSortOrder", defaultOrder},
        {"sort key B empty, OK refused", kSortTab + keyTo(156, "Home") + kOk +
                                             "expect \"Sort key B has no\"\n" + boxOk + sortPageShown +
                                             kCancel + sortAsked + yes,
         "DefaultSortOrder", defaultOrder},
        {"subject for keys A and C", kSortTab + keyTo(227, "End") + kGeneralTab +
                                         "expect \"The same column is\"\n" + boxOk +
                                         sortPageShown + kCancel + sortAsked + yes,
         "DefaultSortOrder", defaultOrder},
        {"direction changed, No, OK", kSortTab + "tap 170 111\nidle\n" + kGeneralTab + kSortTab + kCancel +
                                          sortAsked + no + sortPageShown + kOk,
         "DefaultSortOrder", subjectDescending},
    };
    for (const Case& c : cases) {
        FreshDevice();
        EXPECT_EQ(Play(kOpenOptions + c.script + "idle\nexpect-not \"Options\"\nclose\n"), 0) << c.what << "\n"
                                                                                          << Errors();
        std::string value = Value(c.name);
        EXPECT_EQ(value.substr(0, c.value.size()), c.value) << c.what << ": " << value;
    }
}

// A resource library whose texts a translation got wrong: the empty sort key's message with
// a string conversion where its letter belongs is shown as it stands instead of reading an
// argument that is not there; a column name longer than the general page's lines is cut
// there, and the cut name still adds its column.
TEST_F(OptionsProgramTest, OddTextsOfTheResourceLibraryAreShownSafely)
{
    Install({}, {{"VKRESDLL.so", BinDirectory() + "/VKRESDLL_OddTexts.so"}});
    FreshDevice();
    EXPECT_EQ(Play(kOpenOptions + kSortTab + "tap 120 84\nidle\nkey Home\nkey Enter\nidle\n" + kGeneralTab +
                   "expect \"Sort key %s has no\"\ntap \"OK\"\nidle\nexpect \"A: Sort by\"\n" + kCancel +
                   "tap \"Yes\"\nidle\nclose\n"),
              0)
        << Errors();
    FreshDevice();
    std::string dump = Dump(kOpenOptions + kGeneralTab);
    EXPECT_NE(dump.find(". item 0 \"Start Date of the T\""), std::string::npos) << dump;
    // The first hidden column (the start date) added at the end of the shown ones.
    EXPECT_EQ(Play(kOpenOptions + kGeneralTab + "tap 45 147\nkey Home\nidle\ntap 120 151\nidle\n" + kOk + "close\n"), 0)
        << Errors();
    EXPECT_EQ(Value("VCTypeofViewOrder4"), "REG_DWORD\t3");
}

// Each row: a change on a page, confirmed, and what the running list shows at once.
TEST_F(OptionsProgramTest, TheRunningListFollowsTheConfirmedOptions)
{
    const std::string dateFormat = kGeneralTab + "tap 140 68\nidle\n";
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"year first, in full", dateFormat + "key Down\nkey Down\nkey Enter\nidle\n" + kOk +
                                    "expect \"2026/12/20\"\nexpect \"2026/12/16\"\n"},
        {"year first, short", dateFormat + "key Down\nkey Enter\nidle\n" + kOk + "expect \"26/12/20\"\n"},
        {"month and day", kOk + "expect \"12/20\"\nexpect-not \"2026/12/20\"\n"},
        {"single tap opens the task", "tap 28 131\nidle\n" + kOk + "tap 100 52\nidle\nexpect \"Subject:\"\n" +
                                          "tap 203 301\nidle\n"},
        {"the categories column, filled", kGeneralTab + "tap 45 147\nkey End\nidle\ntap 120 151\nidle\n" +
                                              "expect \"The list will be reloaded\"\ntap \"OK\"\nidle\n" + kOk +
                                              "expect \"Home\"\n"},
        {"the row spacing's notice", "tap 140 246\nidle\nkey Down\nkey Down\nkey Enter\nidle\n" + kOk +
                                         "expect \"The row spacing has\"\ntap \"OK\"\nidle\n"},
    };
    for (const Case& c : cases) {
        FreshDevice();
        EXPECT_EQ(Play(kOpenOptions + c.script + "idle\nclose\n"), 0) << c.what << "\n" << Errors();
    }
}
