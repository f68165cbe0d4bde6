/*
 * Exercises the Win32-style module calls against copies of a built test module placed in per-test
 * temporary directories. The tests cover where LoadLibraryW looks and in which order, how names
 * are matched, and which names are refused with which last-error code. They also cover how
 * references are counted until the last FreeLibrary unloads, and which exports GetProcAddress
 * finds. Each test builds its own TestDirectories, so the files it copies are gone when it ends.
 * LoaderTestModule's counter restarts on each load, which lets the tests tell a kept module from a
 * reloaded one.
 */
#include "core/LastError.h"
#include "core/WideText.h"
#include "loader/Loader.h"
#include "platform/loader/tests/TestDirectories.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using loadertest::TestDirectories;

using IntFunction = int (*)();

// A missing export gives -1, a value no check expects, so a lookup failure shows as a mismatch
// rather than a crash.
int Call(HMODULE module, const char* name)
{
    FARPROC function = GetProcAddress(module, name);
    return function ? reinterpret_cast<IntFunction>(function)() : -1;
}

// Only the length GetModuleFileNameW reports is converted, so the unused rest of the buffer is
// never read.
std::string FileOf(HMODULE module)
{
    WCHAR path[1024];
    DWORD length = GetModuleFileNameW(module, path, 1024);
    return platform::Utf16ToUtf8(std::u16string_view(path, length));
}

TEST(LoadLibrary, ProgramDirectoryBeforeDeviceModuleDirectory)
{
    TestDirectories dirs;
    ASSERT_TRUE(dirs.CopyModule("LoaderTestModule", dirs.ProgramDir(), "LoaderTestModule.so"));
    // Identical copies sit in both directories, so only the reported path tells which one was
    // loaded.
    ASSERT_TRUE(dirs.CopyModule("LoaderTestModule", dirs.ModuleDir(), "LoaderTestModule.so"));
    HMODULE module = LoadLibraryW(u"LoaderTestModule.dll");
    ASSERT_TRUE(module);
    EXPECT_EQ(FileOf(module), dirs.ProgramDir() + "/LoaderTestModule.so");
    EXPECT_TRUE(FreeLibrary(module));

    // With the program directory's copy removed, the same name must fall through to the device
    // module directory.
    ASSERT_EQ(unlink((dirs.ProgramDir() + "/LoaderTestModule.so").c_str()), 0);
    module = LoadLibraryW(u"LoaderTestModule.dll");
    ASSERT_TRUE(module);
    EXPECT_EQ(FileOf(module), dirs.ModuleDir() + "/LoaderTestModule.so");
    EXPECT_EQ(Call(module, "LoaderTestAnswer"), 42);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(LoadLibrary, CurrentDirectoryIsNeverSearched)
{
    TestDirectories dirs;
    std::string here = dirs.Root() + "/current";
    // The module exists only here, so a successful load could only have come from the current
    // directory.
    ASSERT_EQ(mkdir(here.c_str(), 0755), 0);
    ASSERT_TRUE(dirs.CopyModule("LoaderTestModule", here, "LoaderTestModule.so"));
    char previous[4096];
    ASSERT_TRUE(getcwd(previous, sizeof previous));
    ASSERT_EQ(chdir(here.c_str()), 0);
    SetLastError(0);
    HMODULE module = LoadLibraryW(u"LoaderTestModule.dll");
    // The error is read at once and the directory restored before any check. TestDirectories
    // deletes this directory when it goes out of scope, and later tests run in the same process.
    DWORD error = GetLastError();
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_FALSE(module);
    EXPECT_EQ(error, ERROR_MOD_NOT_FOUND);
}

TEST(LoadLibrary, NameAndExtensionIgnoreCase)
{
    TestDirectories dirs;
    // The file is saved all lower case, so every lookup below has to ignore case to find it.
    ASSERT_TRUE(dirs.CopyModule("LoaderTestModule", dirs.ModuleDir(), "loadertestmodule.so"));
    HMODULE first = LoadLibraryW(u"LoaderTestModule.dll");
    ASSERT_TRUE(first);
    for (const char16_t* name : {u"LOADERTESTMODULE.DLL", u"loadertestmodule", u"LoaderTestModule.Dll",
                                 u"LoaderTestModule.so"}) {
        SCOPED_TRACE(platform::Utf16ToUtf8(name));
        // Each LoadLibraryW adds a reference to the same entry, while GetModuleHandleW adds none.
        EXPECT_EQ(LoadLibraryW(name), first);
        EXPECT_EQ(GetModuleHandleW(name), first);
    }
    // One reference from the first load plus four from the loop makes 1 + 4 = 5 frees to unload
    // it, which the final check confirms.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(FreeLibrary(first));
    EXPECT_FALSE(GetModuleHandleW(u"LoaderTestModule.dll"));
}

TEST(LoadLibrary, PathLikeNamesAreRefused)
{
    TestDirectories dirs;
    // Real copies sit where the path-like names would lead, so a refusal has to come from the name
    // check, not from a missing file.
    ASSERT_TRUE(dirs.CopyModule("LoaderTestModule", dirs.Root(), "LoaderTestModule.so"));
    ASSERT_TRUE(dirs.CopyModule("LoaderTestModule", dirs.ProgramDir(), "LoaderTestModule.so"));
    const std::u16string root = platform::Utf8ToUtf16(dirs.Root());
    for (const std::u16string& name : {std::u16string(u"../LoaderTestModule.dll"), root + u"/LoaderTestModule.dll",
                                       std::u16string(u"program/../LoaderTestModule"),
                                       std::u16string(u"\\Windows\\LoaderTestModule.dll"), std::u16string(u"")}) {
        SCOPED_TRACE(platform::Utf16ToUtf8(name));
        SetLastError(0);
        EXPECT_FALSE(LoadLibraryW(name.c_str()));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    EXPECT_FALSE(LoadLibraryW(nullptr));
}

TEST(LoadLibrary, ReferencesAreCountedAndTheLastFreeUnloads)
{
    TestDirectories dirs;
    ASSERT_TRUE(dirs.CopyModule("LoaderTestModule", dirs.ProgramDir(), "LoaderTestModule.so"));
    HMODULE module = LoadLibraryW(u"LoaderTestModule.dll");
    ASSERT_TRUE(module);
    // A second load of the same name, here without extension, returns the same handle and leaves
    // two references.
    EXPECT_EQ(LoadLibraryW(u"LoaderTestModule"), module);
    EXPECT_EQ(Call(module, "LoaderTestCount"), 1);
    EXPECT_EQ(Call(module, "LoaderTestCount"), 2);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(Call(module, "LoaderTestCount"), 3);  // still loaded: one reference is left
    EXPECT_TRUE(FreeLibrary(module));
    // The second free drops the last reference, so the name no longer resolves.
    EXPECT_FALSE(GetModuleHandleW(u"LoaderTestModule.dll"));
    SetLastError(0);
    // The handle is now stale: freeing it again fails with ERROR_INVALID_HANDLE, and lookups
    // through it find nothing.
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(GetProcAddress(module, "LoaderTestCount"));

    HMODULE again = LoadLibraryW(u"LoaderTestModule.dll");
    ASSERT_TRUE(again);
    EXPECT_NE(again, module);  // the stale handle does not reach the new entry
    EXPECT_EQ(Call(again, "LoaderTestCount"), 1);  // a fresh copy: it was really unloaded
    EXPECT_TRUE(FreeLibrary(again));
}

TEST(LoadLibrary, OnlyTheModulesOwnExportsAreFound)
{
    TestDirectories dirs;
    ASSERT_TRUE(dirs.CopyModule("LoaderTestModule", dirs.ProgramDir(), "LoaderTestModule.so"));
    HMODULE module = LoadLibraryW(u"LoaderTestModule.dll");
    ASSERT_TRUE(module);
    EXPECT_EQ(Call(module, "LoaderTestAnswer"), 42);
    EXPECT_EQ(GetProcAddressW(module, u"LoaderTestAnswer"), GetProcAddress(module, "LoaderTestAnswer"));
    // malloc is reachable in the process but is not one of the module's own exports, so it must
    // not be found through the module's handle.
    EXPECT_FALSE(GetProcAddressW(module, u"malloc"));
    EXPECT_FALSE(GetProcAddressW(module, nullptr));
    // The empty name and the value 1 in place of a name pointer must fail the same way as an
    // unknown name.
    for (const char* name : {"NoSuchExport", "malloc", "", reinterpret_cast<const char*>(1)}) {
        SetLastError(0);
        EXPECT_FALSE(GetProcAddress(module, name));
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    }
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(LoadLibrary, DamagedModulesFailCleanly)
{
    TestDirectories dirs;
    std::string module;
    // The real built module is read so that its first third can be written as the truncated case.
    ASSERT_TRUE(TestDirectories::ReadFile(loadertest::BuiltModule("LoaderTestModule"), module));
    const std::pair<const char*, std::string> cases[] = {
        {"Text", "not a module at all\n"},
        {"Empty", ""},
        {"Truncated", module.substr(0, module.size() / 3)},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        // Each damaged file is written under its case name in the program directory and loaded as
        // Name.dll. A file that exists but is not a module gives ERROR_BAD_FORMAT, while a missing
        // one, checked last, gives ERROR_MOD_NOT_FOUND.
        ASSERT_TRUE(dirs.WriteFile(dirs.ProgramDir() + "/" + name + ".so", contents));
        SetLastError(0);
        EXPECT_FALSE(LoadLibraryW(platform::Utf8ToUtf16(std::string(name) + ".dll").c_str()));
        EXPECT_EQ(GetLastError(), ERROR_BAD_FORMAT);
    }
    SetLastError(0);
    EXPECT_FALSE(LoadLibraryW(u"Missing.dll"));
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(LoadLibrary, TheProgramIsAModuleToo)
{
    // A null name gives the running program's handle, the same one on each call.
    HMODULE program = GetModuleHandleW(nullptr);
    ASSERT_TRUE(program);
    EXPECT_EQ(GetModuleHandleW(nullptr), program);
    std::string path = FileOf(nullptr);
    EXPECT_EQ(path, FileOf(program));
    // The file part of the path must be the test executable's own name.
    EXPECT_EQ(path.substr(path.find_last_of('/') + 1), "loader_tests");
    EXPECT_TRUE(FreeLibrary(program));  // has no effect
    // The program's entry stays, and its path is unchanged after the free.
    EXPECT_EQ(FileOf(program), path);
}

TEST(LoadLibrary, ModuleFileNameIsCutToTheBuffer)
{
    // Six slots are filled with 'x' and a size of 5 is given. The call returns 5 with
    // ERROR_INSUFFICIENT_BUFFER, writes the first four characters of the path plus a terminator
    // into slots 0 to 4, and leaves slot 5 as it was.
    WCHAR buffer[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 5), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(buffer), platform::Utf8ToUtf16(FileOf(nullptr).substr(0, 4)));
    EXPECT_EQ(buffer[5], u'x');
    // A handle that names no module gives 0 characters.
    EXPECT_EQ(GetModuleFileNameW(HMODULE(0x1234u), buffer, 5), 0u);
}

}  // namespace
