/*
 * Checks the pieces the loader's search is built from. ModuleFileNameFor turns a module name into
 * the file name to look for, or refuses it. FindFileInDirectory matches that file name without
 * case inside one directory, and FindModuleFile tries the program directory before the device
 * module directory. IsLoadableSharedObject rejects files that are not whole shared objects. The
 * directory tests use TestDirectories, which points the program and device directories at a fresh
 * temporary tree.
 */
#include "core/Device.h"
#include "core/WideText.h"
#include "loader/ModuleSearch.h"
#include "platform/loader/tests/TestDirectories.h"

#include <gtest/gtest.h>

namespace {

using loadertest::TestDirectories;

TEST(ModuleSearch, ModuleNamesMapToFileNames)
{
    struct Case {
        const char16_t* name;
        const char* file;  // nullptr: refused
    };
    // A .dll extension in any case becomes .so, a bare name gains .so, and .so is kept. Inner dots
    // as in "pim.store.dll" survive. Empty names, a bare extension, "." and ".." anywhere,
    // separators of either kind and a drive prefix are refused.
    const Case cases[] = {
        {u"VKRESDLL.dll", "VKRESDLL.so"},
        {u"VKRESDLL.DLL", "VKRESDLL.so"},
        {u"vkresdll.Dll", "vkresdll.so"},
        {u"VKRESDLL", "VKRESDLL.so"},
        {u"VKRESDLL.so", "VKRESDLL.so"},
        {u"pim.store.dll", "pim.store.so"},
        {u"", nullptr},
        {u".dll", nullptr},
        {u"../VKRESDLL.dll", nullptr},
        {u"..", nullptr},
        {u"a..b.dll", nullptr},
        {u"sub/VKRESDLL.dll", nullptr},
        {u"/usr/lib/VKRESDLL.dll", nullptr},
        {u"\\Windows\\VKRESDLL.dll", nullptr},
        {u"C:VKRESDLL.dll", nullptr},
        {u".", nullptr},
    };
    for (const Case& c : cases) {
        std::string file;
        bool accepted = platform::ModuleFileNameFor(c.name, file);
        SCOPED_TRACE(platform::Utf16ToUtf8(c.name));
        // ASSERT rather than EXPECT, so a wrong acceptance stops the test before the file name is
        // compared.
        ASSERT_EQ(accepted, c.file != nullptr);
        if (c.file) {
            EXPECT_EQ(file, c.file);
        }
    }
}

TEST(ModuleSearch, FindsFilesIgnoringCaseExactNameFirst)
{
    TestDirectories dirs;
    std::string dir = dirs.ProgramDir();
    ASSERT_TRUE(dirs.WriteFile(dir + "/module.so", "b"));
    ASSERT_TRUE(dirs.WriteFile(dir + "/MODULE.so", "a"));
    // An exact match is returned even though another file matches without case.
    EXPECT_EQ(platform::FindFileInDirectory(dir, "module.so"), dir + "/module.so");
    EXPECT_EQ(platform::FindFileInDirectory(dir, "MODULE.so"), dir + "/MODULE.so");
    // Two files match without case: the first in name order is taken, every time.
    EXPECT_EQ(platform::FindFileInDirectory(dir, "Module.SO"), dir + "/MODULE.so");
    EXPECT_EQ(platform::FindFileInDirectory(dir, "other.so"), "");
    // An empty directory path finds nothing.
    EXPECT_EQ(platform::FindFileInDirectory("", "module.so"), "");
}

TEST(ModuleSearch, DirectoriesAreNotModules)
{
    TestDirectories dirs;
    // A directory bearing a module's file name must be skipped rather than returned.
    platform::MakeDirectories(dirs.ProgramDir() + "/Folder.so");
    EXPECT_EQ(platform::FindModuleFile("Folder.so"), "");
}

TEST(ModuleSearch, ProgramDirectoryComesBeforeDeviceModules)
{
    TestDirectories dirs;
    ASSERT_TRUE(dirs.WriteFile(dirs.ModuleDir() + "/Both.so", "device"));
    ASSERT_TRUE(dirs.WriteFile(dirs.ModuleDir() + "/DeviceOnly.so", "device"));
    ASSERT_TRUE(dirs.WriteFile(dirs.ProgramDir() + "/both.SO", "program"));
    // The program directory's "both.SO" wins even though the device module directory holds
    // "Both.so" in exact case, so directory order counts before case.
    EXPECT_EQ(platform::FindModuleFile("Both.so"), dirs.ProgramDir() + "/both.SO");
    EXPECT_EQ(platform::FindModuleFile("DeviceOnly.so"), dirs.ModuleDir() + "/DeviceOnly.so");
}

TEST(ModuleSearch, OnlyWholeSharedObjectsAreLoadable)
{
    TestDirectories dirs;
    std::string module;
    ASSERT_TRUE(TestDirectories::ReadFile(loadertest::BuiltModule("LoaderTestModule"), module));
    EXPECT_TRUE(platform::IsLoadableSharedObject(loadertest::BuiltModule("LoaderTestModule")));
    struct Case {
        const char* name;
        std::string contents;
    };
    // In a 64-bit ELF header, bytes 32 to 39 hold e_phoff. The rest of the file stays intact, so
    // only this field is wrong.
    std::string badPhoff = module;
    for (int i = 0; i < 8; ++i)
        badPhoff[32 + i] = '\x7f';  // e_phoff far past the end
    // "header only" keeps the 64 bytes of a 64-bit ELF header and nothing after them.
    const Case cases[] = {
        {"empty", ""},
        {"text", "this is not a module\n"},
        {"elf magic only", "\x7f" "ELF"},
        {"header only", module.substr(0, 64)},
        {"half", module.substr(0, module.size() / 2)},
        {"program headers past the end", badPhoff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, since WriteFile truncates.
        std::string path = dirs.ProgramDir() + "/bad.so";
        ASSERT_TRUE(dirs.WriteFile(path, c.contents));
        EXPECT_FALSE(platform::IsLoadableSharedObject(path));
    }
    EXPECT_FALSE(platform::IsLoadableSharedObject(dirs.ProgramDir() + "/missing.so"));
}

}  // namespace
