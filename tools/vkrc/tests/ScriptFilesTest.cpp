// Scripts on disk: includes, the dependency list for the build, and the generated source.
#include "loader/ModuleResources.h"
#include "tools/vkrc/Compiler.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Each test gets its own directory, which `mkdtemp` creates by replacing the `XXXXXX`. It has an
// `art` subdirectory so scripts can include files by relative path. `TearDown` deletes the tree
// and ignores any error.
class ScriptFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vkrc-test-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        root = pattern;
        std::filesystem::create_directory(root + "/art");
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    void Write(const std::string& name, const std::string& text)
    {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before any compile reads it.
        std::ofstream(root + "/" + name) << text;
    }

    std::string root;
};

TEST_F(ScriptFiles, IncludedFilesAreReadAndListed)
{
    Write("main.vkrc", "STRINGTABLE\n  1 \"one\"\nEND\nINCLUDE \"art/icons.vkrc\"\n");
    // `more.vkrc` is named without `art/`, yet it is found in `art`, so an include resolves
    // against the including file's directory.
    Write("art/icons.vkrc", "INCLUDE \"more.vkrc\"\nICON 106\n  IMAGE 1 1\n    COLORS \"x 000000\"\n    \"x\"\n  END\nEND\n");
    Write("art/more.vkrc", "# nothing but a comment\n");
    vkrc::Compilation compilation;
    ASSERT_TRUE(vkrc::CompileFile(root + "/main.vkrc", compilation)) << compilation.error.Text();
    // The list holds every file read, nested includes and a comment-only file alike, by full path.
    EXPECT_EQ(compilation.files, (std::set<std::string>{root + "/main.vkrc", root + "/art/icons.vkrc",
                                                        root + "/art/more.vkrc"}));
    std::string dependencies = vkrc::DependenciesFor("out.cpp", compilation.files);
    // The text must begin with the output name and a colon, in the form of a make rule.
    EXPECT_EQ(dependencies.rfind("out.cpp:", 0), 0u);
    EXPECT_NE(dependencies.find(root + "/art/icons.vkrc"), std::string::npos);
}

// The program's header of identifiers is the one place their numbers are written: the
// script takes them by name.
TEST_F(ScriptFiles, AHeaderOfIdentifiersGivesTheScriptItsNames)
{
    Write("Ids.h", "// Names of the resources.\n#pragma once\n\n#include \"core/WinTypes.h\"\n\n"
                   "inline constexpr UINT IDS_HELLO = 40109;  // the greeting\n"
                   "inline constexpr WORD IDR_MENU = 0x65;\n"
                   "inline constexpr UINT IDM_FIRST = 7;\n");
    // `IDM_FIRST + 1` shows the script can add to a name taken from the header, giving 8.
    Write("main.vkrc", "INCLUDE \"Ids.h\"\nSTRINGTABLE\n  IDS_HELLO \"hello\"\nEND\n"
                       "MENU IDR_MENU\n  MENUITEM \"One\" IDM_FIRST\n  MENUITEM \"Two\" IDM_FIRST + 1\nEND\n");
    vkrc::Compilation compilation;
    ASSERT_TRUE(vkrc::CompileFile(root + "/main.vkrc", compilation)) << compilation.error.Text();
    platform::ModuleResources resources;
    ASSERT_TRUE(resources.Load(compilation.blob.data(), compilation.blob.size()));
    EXPECT_EQ(resources.Strings().at(40109), u"hello");
    platform::ResourceName menu;
    menu.id = 0x65;
    auto items = resources.Menu(menu);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->items.size(), 2u);
    EXPECT_EQ(items->items[0].command, 7);
    EXPECT_EQ(items->items[1].command, 8);
    EXPECT_TRUE(compilation.files.count(root + "/Ids.h"));
}

TEST_F(ScriptFiles, AHeaderLineThatIsNoConstantIsAnError)
{
    // Each line fails for a different reason. The lines lack `inline`, use another name as the
    // value, lack a semicolon, have code after the constant, or use an `enum`.
    for (const char* line : {"constexpr UINT IDS_A = 1;", "inline constexpr UINT IDS_A = IDS_B;",
                             "inline constexpr UINT IDS_A = 1", "inline constexpr UINT IDS_A = 1; int x;",
                             "enum { IDS_A = 1 };"}) {
        Write("Ids.h", std::string("#pragma once\n") + line + "\n");
        Write("main.vkrc", "INCLUDE \"Ids.h\"\n");
        vkrc::Compilation compilation;
        ASSERT_FALSE(vkrc::CompileFile(root + "/main.vkrc", compilation)) << line;
        EXPECT_EQ(compilation.error.file, root + "/Ids.h") << line;
        EXPECT_EQ(compilation.error.line, 2) << line;
    }
}

TEST_F(ScriptFiles, ErrorsInIncludedFilesNameThatFile)
{
    Write("main.vkrc", "INCLUDE \"art/bad.vkrc\"\n");
    Write("art/bad.vkrc", "\nMENU 1\nEND\n");
    vkrc::Compilation compilation;
    ASSERT_FALSE(vkrc::CompileFile(root + "/main.vkrc", compilation));
    EXPECT_EQ(compilation.error.file, root + "/art/bad.vkrc");
    EXPECT_EQ(compilation.error.line, 3);
}

TEST_F(ScriptFiles, IncludeLoopsEnd)
{
    // A file that includes itself must stop at a depth limit rather than recurse forever.
    Write("main.vkrc", "INCLUDE \"main.vkrc\"\n");
    vkrc::Compilation compilation;
    ASSERT_FALSE(vkrc::CompileFile(root + "/main.vkrc", compilation));
    EXPECT_NE(compilation.error.message.find("nested too deeply"), std::string::npos);
}

TEST_F(ScriptFiles, MissingScriptIsAnError)
{
    vkrc::Compilation compilation;
    ASSERT_FALSE(vkrc::CompileFile(root + "/absent.vkrc", compilation));
    EXPECT_NE(compilation.error.Text().find("cannot read"), std::string::npos);
}

TEST(GeneratedSource, DefinesTheExportedArray)
{
    // The three bytes come out as decimals in an array sized to match. The `visibility("default")`
    // attribute exports the array even from a build that hides symbols by default.
    std::string source = vkrc::SourceFor({1, 2, 255}, "x.vkrc");
    EXPECT_NE(source.find("const unsigned char VarnockResources[3] = {"), std::string::npos);
    EXPECT_NE(source.find(" 1, 2, 255,"), std::string::npos);
    EXPECT_NE(source.find("visibility(\"default\")"), std::string::npos);
}

}  // namespace
