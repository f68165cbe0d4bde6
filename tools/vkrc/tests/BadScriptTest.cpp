// Scripts that must not compile: each error names the file and line and says what is wrong.
#include "tools/vkrc/Compiler.h"

#include <gtest/gtest.h>

namespace {

// One script that must fail, the 1-based line its error must name, and text that must appear in
// the message.
struct BadScript {
    const char* script;
    int line;
    const char* message;  // a part of the message
};

// Errors for a block that never ends name the line that opened it; other errors name the line
// where parsing stopped. Each script gets a fresh Compilation, so duplicate checks fail on the
// second definition within the same text. The INCLUDE cases read /tmp and /dev/zero on the machine
// running the test and expect a directory and a file over 64 MB.
const BadScript kBadScripts[] = {
    {"STRINGTABLE\n  65536 \"too big\"\nEND\n", 2, "does not fit 16 bits"},
    {"STRINGTABLE\n  -1 \"negative\"\nEND\n", 2, "does not fit 16 bits"},
    {"STRINGTABLE\n  1 \"a\"\n  1 \"b\"\nEND\n", 3, "string 1 is defined twice (first at test.vkrc:2)"},
    {"STRINGTABLE\n  1 \"a\"\nEND\nSTRINGTABLE\n  1 \"b\"\nEND\n", 5, "defined twice"},
    {"STRINGTABLE\n  1 \"no end\"\n", 1, "STRINGTABLE without END"},
    {"STRINGTABLE\n  1 \"open\nEND\n", 2, "closing quote"},
    {"STRINGTABLE\n  1 \"bad \\q escape\"\nEND\n", 2, "unknown escape"},
    {"STRINGTABLE\n  1\nEND\n", 2, "expected a quoted text"},
    {"STRINGTABLE\n  1 \"a\" \"b\"\nEND\n", 2, "unexpected"},
    {"MENU 101\n  MENUITEM \"A\" 1\nEND\nMENU 101\n  MENUITEM \"B\" 2\nEND\n", 4, "MENU 101 is defined twice"},
    {"MENU 101\nEND\n", 2, "at least one item"},
    {"MENU 101\n  POPUP \"P\"\n  END\nEND\n", 3, "at least one item"},
    {"MENU 101\n  MENUITEM \"A\" 1 BOLD\nEND\n", 2, "unknown menu item option 'BOLD'"},
    {"MENU 101\n  MENUITEM \"A\" 70000\nEND\n", 2, "out of range"},
    {"MENU 101\n  ITEM \"A\" 1\nEND\n", 2, "expected MENUITEM, POPUP or END"},
    {"MENU 0\n  MENUITEM \"A\" 1\nEND\n", 1, "out of range for a resource identifier"},
    {"MENU 101\n  POPUP \"P\"\n    MENUITEM \"A\" 1\n", 2, "menu without END"},
    {"ACCELERATORS 145\n  \"NN\" 1 VIRTKEY\nEND\n", 2, "one character"},
    {"ACCELERATORS 145\n  VK_DELETE 1\nEND\n", 2, "needs VIRTKEY"},
    {"ACCELERATORS 145\n  VK_NOSUCHKEY 1 VIRTKEY\nEND\n", 2, "unknown name 'VK_NOSUCHKEY'"},
    {"ACCELERATORS 145\n  \"+\" 1 VIRTKEY\nEND\n", 2, "letter or a digit"},
    {"ACCELERATORS 145\n  \"N\" 1 HYPER\nEND\n", 2, "unknown accelerator option"},
    {"ACCELERATORS 145\nEND\n", 2, "at least one entry"},
    {"BITMAP 1 2 1\n  COLORS \"a 000000\"\n  \"aaa\"\nEND\n", 3, "row of 3 characters, expected 2"},
    {"BITMAP 1 2 2\n  COLORS \"a 000000\"\n  \"aa\"\nEND\n", 4, "has 1 rows, expected 2"},
    {"BITMAP 1 1 1\n  COLORS \"a 000000\"\n  \"b\"\nEND\n", 3, "no colour for 'b'"},
    {"BITMAP 1 1 1\n  COLORS \"a 0000\"\n  \"a\"\nEND\n", 2, "bad colour"},
    {"BITMAP 1 1 1\n  COLORS \"a 000000\" \"a FFFFFF\"\n  \"a\"\nEND\n", 2, "defined twice"},
    {"BITMAP 1 1 1\n  \"a\"\nEND\n", 2, "COLORS must come before the rows"},
    {"BITMAP 1 0 1\nEND\n", 1, "out of range for a bitmap width"},
    {"BITMAP 1 1 1\n  COLORS \"a 000000\"\n  \"a\"\n  \"a\"\nEND\n", 4, "more than 1 rows"},
    {"ICON 106\nEND\n", 2, "at least one IMAGE"},
    {"ICON 106\n  IMAGE 300 300\n", 2, "out of range for an icon width"},
    {"ICON 106\n  PICTURE 1 1\nEND\n", 2, "expected IMAGE or END"},
    {"DIALOG 102 0, 0, 10\nBEGIN\nEND\n", 1, "expected a number"},
    {"DIALOG 102 0, 0, 10, 10\nCOLOR 5\nBEGIN\nEND\n", 2, "unknown dialog option 'COLOR'"},
    {"DIALOG 102 0, 0, 10, 10\nSTYLE WS_POPUP | WS_NOSUCH\nBEGIN\nEND\n", 2, "unknown name 'WS_NOSUCH'"},
    {"DIALOG 102 0, 0, 10, 10\nBEGIN\n  BUTTONBOX \"x\", 1, 0, 0, 1, 1\nEND\n", 3, "unknown control 'BUTTONBOX'"},
    {"DIALOG 102 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", 1, 0, 0, 1\nEND\n", 3, "expected a number"},
    {"DIALOG 102 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", 1, 0, 0, 99999, 1\nEND\n", 3, "out of range"},
    {"DIALOG 102 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", 1, 0, 0, 1, 1\n", 1, "DIALOG without END"},
    {"DIALOG 102 0, 0, 10, 10\nCAPTION \"x\"\n", 1, "DIALOG without BEGIN"},
    {"DIALOG 102 0, 0, 10, 10\nBEGIN\n  CONTROL \"x\", 1, , 0, 0, 0, 1, 1\nEND\n", 3, "expected a control class"},
    {"DIALOG 102 0, 0, 10, 10\nFONT 0, \"Tahoma\"\nBEGIN\nEND\n", 2, "out of range for a font size"},
    {"RCDATA 1\nEND\n", 1, "unknown statement 'RCDATA'"},
    {"\n\n  42\n", 3, "a statement starts with a keyword"},
    {"STRINGTABLE\n  99999999999 \"x\"\nEND\n", 2, "bad number"},
    {"STRINGTABLE\n  1 \"x\" ;\nEND\n", 2, "unexpected character ';'"},
    {"DEFINE IDOK 5\n", 1, "already defined"},
    {"DEFINE A 1\nDEFINE A 2\n", 2, "already defined"},
    {"INCLUDE \"no-such-file.vkrc\"\n", 1, "cannot read included file"},
    {"\nINCLUDE \"/tmp\"\n", 2, "'/tmp': it is a directory"},
    {"STRINGTABLE\n  1 \"x\"\nEND\nINCLUDE \"/dev/zero\"\n", 4, "'/dev/zero': it is larger than 64 MB"},
    {"INCLUDE noquotes\n", 1, "INCLUDE takes one quoted file name"},
    {"VERSIONINFO\n  FILEVERSION 1, 0, 0, 0\nEND\n", 3, "needs FILEVERSION and PRODUCTVERSION"},
    {"VERSIONINFO\n  FILEVERSION 1, 0, 0\nEND\n", 2, "expected a number"},
    {"VERSIONINFO\n  FILEVERSION 1, 0, 0, 70000\nEND\n", 2, "out of range for a version part"},
    {"VERSIONINFO\n  LANGUAGE 9\nEND\n", 2, "unknown VERSIONINFO entry 'LANGUAGE'"},
    {"VERSIONINFO\n  VALUE \"\", \"x\"\nEND\n", 2, "needs a name"},
    {"VERSIONINFO\n  FILEVERSION 1, 0, 0, 0\n", 1, "VERSIONINFO without END"},
};

// Runs every script in the table through CompileText under the file name test.vkrc, then checks
// the error's file, line, message and printed form.
TEST(BadScripts, EachErrorNamesFileAndLine)
{
    for (const BadScript& bad : kBadScripts) {
        // Adds the script text to any failure reported in this pass, so the failing entry can be
        // found.
        SCOPED_TRACE(bad.script);
        vkrc::Compilation compilation;
        // ASSERT ends the whole test at the first script that compiles, so later entries are not
        // checked.
        ASSERT_FALSE(vkrc::CompileText(bad.script, "test.vkrc", compilation));
        EXPECT_EQ(compilation.error.file, "test.vkrc");
        EXPECT_EQ(compilation.error.line, bad.line);
        // The message only has to contain the expected text; the full message is printed on
        // failure.
        EXPECT_NE(compilation.error.message.find(bad.message), std::string::npos) << compilation.error.message;
        // rfind with start 0 tests for a prefix: Text() must begin with the file, the line and
        // "error: ", as in "test.vkrc:2: error: ".
        EXPECT_EQ(compilation.error.Text().rfind("test.vkrc:" + std::to_string(bad.line) + ": error: ", 0), 0u);
    }
}

}  // namespace
