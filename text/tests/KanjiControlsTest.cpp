/*
 * Tests the Japanese text binding: column counting, and how loading, initialising and releasing
 * behave when the library is absent, present or failing. The fixture gives each test a fresh
 * temporary program directory, and Install copies a built library into it as KCTRL.so before the
 * binding is constructed, because construction already probes for it.
 */
#include "text/KanjiControls.h"

#include "core/Device.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// Each test gets a program directory holding only the library it asks for.
class KanjiControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/varnock-kanji-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        programs_ = pattern;
        platform::SetProgramDirectory(programs_);
        platform::SetDeviceDirectory(programs_ + "/device");
    }
    void TearDown() override { std::system(("rm -rf " + programs_).c_str()); }

    void Install(const char* builtName)
    {
        std::string bin = std::getenv("VARNOCK_BIN_DIR");
        // VARNOCK_BIN_DIR names the build output; the copy has to succeed or the test stops.
        ASSERT_EQ(std::system(("cp '" + bin + "/" + builtName + "' '" + programs_ + "/KCTRL.so'").c_str()), 0);
    }

    std::string programs_;
};

}  // namespace

TEST(KanjiColumns, HalfAndFullWidth)
{
    KanjiControls binding;  // no library in reach of the test program's directory
    struct Case {
        const char16_t* text;
        int columns;
    } cases[] = {
        {u"abc", 3},  {u"\u3042\u3044", 4}, {u"a\t", 9},      {u"\uFF60", 1},
        {u"\uFF9F", 1}, {u"\uFF5F", 2},     {u"\uFFA0", 2}, {u"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(binding.TextColumns(c.text), c.columns);
}

TEST_F(KanjiControlsTest, AbsentLibrary)
{
    KanjiControls binding;
    EXPECT_FALSE(binding.IsAvailable());
    EXPECT_FALSE(binding.Load());
    EXPECT_FALSE(binding.Activate());
    // Without a library the tab width falls back to eight columns.
    EXPECT_EQ(binding.TabColumns(), 8);
}

TEST_F(KanjiControlsTest, PresentLibraryIsProbedThenUnloaded)
{
    Install("KCTRL.so");
    KanjiControls binding;
    EXPECT_TRUE(binding.IsAvailable());
    EXPECT_FALSE(binding.IsLoaded()) << "the probe unloads at once";
    ASSERT_TRUE(binding.Load());
    ASSERT_TRUE(binding.Load()) << "loading twice keeps one copy";
    ASSERT_NE(binding.Initialize(), 0) << "a Japanese font is installed";
    EXPECT_TRUE(binding.Activate());
    EXPECT_GT(binding.FontHeight(), 0);
    EXPECT_GT(binding.HalfWidthCharWidth(), 0);
    binding.Release();
    binding.Unload();
    EXPECT_TRUE(binding.IsAvailable()) << "unloading keeps what the last load found";
}

TEST_F(KanjiControlsTest, FailingLibraryUsesThePlatformForWhatItLacks)
{
    Install("KanjiFailing.so");
    KanjiControls binding;
    ASSERT_TRUE(binding.Load());
    EXPECT_EQ(binding.Initialize(), 0);
    EXPECT_EQ(binding.TabColumns(), 8) << "GetTabWidth is missing";
    binding.Release();  // a missing release export is skipped
}
