/*
 * Tests the resource calls against LoaderTestResources, which the ResourceApi fixture copies into
 * the device module directory and loads before each test and frees after it. The checks cover
 * LoadStringW's cutting and terminating, and FindResourceW's matching of numeric, "#"-numbered and
 * text names against types. They also cover the decoded menu, accelerator, bitmap, icon and dialog
 * objects, and how long locked bytes and decoded objects stay valid once the module is freed. The
 * ordered listings and the program's own resources are checked too. Separate tests cover a module
 * with damaged resource data and a handle that names no module.
 */
#include "core/LastError.h"
#include "core/WideText.h"
#include "loader/Loader.h"
#include "loader/ResourceObjects.h"
#include "loader/Resources.h"
#include "platform/loader/tests/TestDirectories.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using loadertest::TestDirectories;

class ResourceApi : public ::testing::Test {
protected:
    // The module goes to the device module directory, not the program directory, so each load here
    // passes through the second search location.
    void SetUp() override
    {
        ASSERT_TRUE(dirs.CopyModule("LoaderTestResources", dirs.ModuleDir(), "LoaderTestResources.so"));
        module = LoadLibraryW(u"LoaderTestResources.dll");
        ASSERT_TRUE(module);
    }
    void TearDown() override
    {
        if (module)
            FreeLibrary(module);
    }

    TestDirectories dirs;
    // Set in SetUp. A test that frees it itself sets it to nullptr, so TearDown does not free it
    // again.
    HMODULE module;
};

TEST_F(ResourceApi, StringsAreCutToTheBufferAndTerminated)
{
    struct Case {
        UINT id;
        int size;
        const char16_t* text;
    };
    // Sizes count UTF-16 units including the terminator. "Caption" has 7 characters, so a size of
    // 8 holds all of it, 7 keeps "Captio", 2 keeps "C", and 1 leaves only the terminator. The
    // returned count leaves the terminator out.
    const Case cases[] = {
        {1, 100, u"Caption"},
        {1, 8, u"Caption"},
        {1, 7, u"Captio"},
        {1, 2, u"C"},
        {1, 1, u""},
        {2, 100, u"First line\nSecond line"},
        {40000, 100, u"Forty thousand"},
        {65535, 100, u"Last identifier"},
        {3, 100, u""},       // missing
        {65536, 100, u""},   // beyond the 16-bit identifiers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.size);
        WCHAR buffer[101];
        // The '#' fill shows which slots were written.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        int copied = LoadStringW(module, c.id, buffer, c.size);
        EXPECT_EQ(copied, static_cast<int>(std::u16string(c.text).size()));
        // Even a missing or out-of-range identifier leaves an empty, terminated string.
        EXPECT_EQ(std::u16string(buffer), c.text);
        EXPECT_EQ(buffer[copied + 1], u'#');  // nothing written past the terminator
    }
    WCHAR untouched = u'#';
    // A size of 0 writes nothing at all, not even a terminator.
    EXPECT_EQ(LoadStringW(module, 1, &untouched, 0), 0);
    EXPECT_EQ(untouched, u'#');
    EXPECT_EQ(LoadStringW(module, 1, nullptr, 10), 0);
}

TEST_F(ResourceApi, ResourcesAreFoundByTypeAndName)
{
    struct Case {
        LPCWSTR name;
        LPCWSTR type;
        bool found;
    };
    // "#102" is the text form of identifier 102 and finds the same dialog, while "#1x2" is not a
    // number and matches nothing. Text names match without case, and a text type "MENU" does not
    // match the numeric RT_MENU. String identifier n lives in block n / 16 + 1, so 40000 / 16 + 1
    // = 2501.
    const Case cases[] = {
        {MAKEINTRESOURCEW(101), RT_MENU, true},
        {MAKEINTRESOURCEW(101), RT_DIALOG, false},
        {MAKEINTRESOURCEW(102), RT_DIALOG, true},
        {u"#102", RT_DIALOG, true},
        {u"#1x2", RT_DIALOG, false},
        {MAKEINTRESOURCEW(145), RT_ACCELERATOR, true},
        {MAKEINTRESOURCEW(118), RT_BITMAP, true},
        {MAKEINTRESOURCEW(106), RT_GROUP_ICON, true},
        {MAKEINTRESOURCEW(1), RT_ICON, true},
        {u"IDI_TESTICON", RT_GROUP_ICON, true},
        {u"idi_TestIcon", RT_GROUP_ICON, true},
        {u"IDI_OTHER", RT_GROUP_ICON, false},
        {MAKEINTRESOURCEW(1), RT_STRING, true},         // block of strings 0-15
        {MAKEINTRESOURCEW(40000 / 16 + 1), RT_STRING, true},
        {MAKEINTRESOURCEW(7), RT_STRING, false},
        {MAKEINTRESOURCEW(101), RT_CURSOR, false},
        {MAKEINTRESOURCEW(101), u"MENU", false},
        {u"", RT_MENU, false},
    };
    for (const Case& c : cases) {
        // The case's index is traced, since names may be integer resources rather than text.
        SCOPED_TRACE(&c - cases);
        HRSRC found = FindResourceW(module, c.name, c.type);
        EXPECT_EQ(static_cast<bool>(found), c.found);
        if (found) {
            // A second lookup returns the same handle, so handles for one resource compare equal.
            EXPECT_EQ(FindResourceW(module, c.name, c.type), found);
            EXPECT_GT(SizeofResource(module, found), 0u);
        }
    }
}

TEST_F(ResourceApi, DecodedObjectsHoldTheScriptsContents)
{
    auto menu = platform::FindMenuTemplate(module, MAKEINTRESOURCEW(101));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 2u);
    const platform::MenuItem& file = menu->items[0];
    EXPECT_TRUE(file.popup);
    EXPECT_EQ(file.text, u"&File");
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_EQ(file.items[0].text, u"&New\tCtrl+N");
    EXPECT_EQ(file.items[0].command, 40014);
    EXPECT_TRUE(file.items[1].separator);
    EXPECT_TRUE(file.items[2].grayed);
    EXPECT_TRUE(menu->items[1].checked);
    EXPECT_EQ(menu->items[1].command, 40008);

    auto accelerators = platform::FindAcceleratorTable(module, MAKEINTRESOURCEW(145));
    ASSERT_TRUE(accelerators);
    ASSERT_EQ(accelerators->entries.size(), 2u);
    EXPECT_EQ(accelerators->entries[0], (platform::AcceleratorEntry{1 | 8, 'N', 40014}));
    EXPECT_EQ(accelerators->entries[1], (platform::AcceleratorEntry{1, 0x2E, 40019}));

    auto bitmap = platform::FindBitmapResource(module, MAKEINTRESOURCEW(118));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, 3);
    EXPECT_EQ(bitmap->height, 2);
    EXPECT_EQ(bitmap->pixels, (std::vector<DWORD>{0xFF0000, 0x00FF00, 0, 0, 0x00FF00, 0xFF0000}));
    EXPECT_EQ(bitmap->mask, (std::vector<BYTE>{0, 0, 1, 1, 0, 0}));

    auto icon = platform::FindIconResource(module, MAKEINTRESOURCEW(106));
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->images.size(), 2u);
    EXPECT_EQ(icon->images[0].width, 4);
    EXPECT_EQ(icon->images[0].mask, (std::vector<BYTE>{0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0}));
    // A 2-by-2 request chooses the second image, while 3 by 3 and 16 by 16 both take the first,
    // which is 4 wide.
    EXPECT_EQ(platform::ChooseIconImage(*icon, 2, 2), &icon->images[1]);
    EXPECT_EQ(platform::ChooseIconImage(*icon, 3, 3), &icon->images[0]);
    EXPECT_EQ(platform::ChooseIconImage(*icon, 16, 16), &icon->images[0]);
    // Text names match without case here too.
    EXPECT_TRUE(platform::FindIconResource(module, u"idi_testicon"));
    // Identifier 118 is a bitmap, not a group icon, so no icon comes back.
    EXPECT_FALSE(platform::FindIconResource(module, MAKEINTRESOURCEW(118)));
}

TEST_F(ResourceApi, DialogRunsFromTheLockedBytes)
{
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(102), RT_DIALOG);
    ASSERT_TRUE(found);
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = LockResource(loaded);
    ASSERT_TRUE(bytes);
    platform::DialogTemplate dialog;
    // The locked bytes, parsed directly, must equal what FindDialogTemplate decodes on its own.
    ASSERT_TRUE(platform::ParseDialogTemplate(bytes, SizeofResource(module, found), dialog));
    auto decoded = platform::FindDialogTemplate(module, MAKEINTRESOURCEW(102));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(dialog, *decoded);
    EXPECT_EQ(dialog.caption, u"About the test");
    EXPECT_EQ(dialog.faceName, u"Tahoma");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.cx, 140);
    ASSERT_EQ(dialog.items.size(), 3u);
    EXPECT_EQ(dialog.items[0].className, u"STATIC");
    // The first item's text is given as a resource identifier instead of a string.
    EXPECT_EQ(dialog.items[0].textResourceId, 106);
    EXPECT_EQ(dialog.items[0].id, 1000);
    EXPECT_EQ(dialog.items[2].className, u"BUTTON");
    EXPECT_EQ(dialog.items[2].id, 1);
    // FreeResource follows the Win32 convention of returning FALSE on success.
    EXPECT_EQ(FreeResource(loaded), FALSE);
}

TEST_F(ResourceApi, LoadedResourcesOutliveTheModule)
{
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(101), RT_MENU);
    ASSERT_TRUE(found);
    DWORD size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = LockResource(loaded);
    ASSERT_TRUE(bytes);
    // A copy taken now lets the bytes be compared after the module is freed.
    std::vector<BYTE> copy(static_cast<const BYTE*>(bytes), static_cast<const BYTE*>(bytes) + size);
    auto menu = platform::FindMenuTemplate(module, MAKEINTRESOURCEW(101));

    // SetUp's load was the only reference, so this free unloads the module.
    ASSERT_TRUE(FreeLibrary(module));
    module = nullptr;
    // The loaded handle still locks to the same address, with the same bytes, after the unload.
    EXPECT_EQ(LockResource(loaded), bytes);
    EXPECT_EQ(std::memcmp(bytes, copy.data(), size), 0);
    // The menu decoded before the unload still reads afterwards.
    EXPECT_EQ(menu->items[0].text, u"&File");
    // The HRSRC belonged to the module and is gone with it.
    EXPECT_FALSE(LoadResource(nullptr, found));
    EXPECT_EQ(SizeofResource(nullptr, found), 0u);
    // FALSE means the release succeeded. The handle then no longer locks, and a second
    // FreeResource returns TRUE because nothing is left to release.
    EXPECT_EQ(FreeResource(loaded), FALSE);
    EXPECT_FALSE(LockResource(loaded));
    EXPECT_EQ(FreeResource(loaded), TRUE);
}

TEST_F(ResourceApi, ListingsShowEveryResourceInOrder)
{
    std::vector<std::pair<WORD, std::string>> seen;
    for (const platform::ResourceListing& entry : platform::ListResources(module)) {
        // Text names print as text, numeric ones as their decimal identifier.
        std::string name = entry.name.isText ? platform::Utf16ToUtf8(entry.name.text) : std::to_string(entry.name.id);
        seen.push_back({entry.type, name});
    }
    // Sorted by type, then by name, with numeric identifiers before text names as type 14 shows.
    // The types are the standard RT_ values: 2 bitmap, 3 icon, 4 menu, 5 dialog, 6 string block, 9
    // accelerator table, 14 group icon. Blocks 2501 and 4096 hold strings 40000 and 65535.
    const std::vector<std::pair<WORD, std::string>> expected = {
        {2, "118"}, {3, "1"}, {3, "2"}, {3, "3"}, {4, "101"}, {5, "102"}, {6, "1"}, {6, "2501"}, {6, "4096"},
        {9, "145"}, {14, "106"}, {14, "IDI_TESTICON"},
    };
    EXPECT_EQ(seen, expected);
    auto strings = platform::ListStrings(module);
    // Four strings, identifiers 1, 2, 40000 and 65535, ordered by identifier as the first and last
    // checks show.
    ASSERT_EQ(strings.size(), 4u);
    EXPECT_EQ(strings.begin()->second, u"Caption");
    EXPECT_EQ(strings.rbegin()->first, 65535);
}

TEST(ProgramResources, TheProgramsOwnResourcesAreFoundLikeAModules)
{
    WCHAR buffer[64];
    // A null module means the program itself. 16 is the length of "From the program", terminator
    // excluded.
    EXPECT_EQ(LoadStringW(nullptr, 7, buffer, 64), 16);
    EXPECT_EQ(std::u16string(buffer), u"From the program");
    HMODULE program = GetModuleHandleW(nullptr);
    EXPECT_EQ(LoadStringW(program, 7, buffer, 64), 16);
    auto icon = platform::FindIconResource(program, u"IDI_APPICONLARGE");
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->images.size(), 2u);
    // The first pixel of each image tells the group's two images apart and fixes their order.
    EXPECT_EQ(icon->images[0].pixels[0], 0x123456u);
    EXPECT_EQ(icon->images[1].pixels[0], 0x654321u);
    EXPECT_TRUE(FindResourceW(nullptr, u"IDI_APPICONLARGE", RT_GROUP_ICON));
}

TEST(DamagedModule, LoadsWithoutResources)
{
    TestDirectories dirs;
    // LoaderTestDamaged's resource data claims more bytes than it holds. Loading must still
    // succeed, with its export usable and no resources found.
    ASSERT_TRUE(dirs.CopyModule("LoaderTestDamaged", dirs.ProgramDir(), "LoaderTestDamaged.so"));
    HMODULE module = LoadLibraryW(u"LoaderTestDamaged.dll");
    ASSERT_TRUE(module);
    EXPECT_TRUE(GetProcAddress(module, "LoaderTestDamagedAlive"));
    EXPECT_TRUE(platform::ListResources(module).empty());
    WCHAR buffer[8];
    EXPECT_EQ(LoadStringW(module, 1, buffer, 8), 0);
    EXPECT_FALSE(FindResourceW(module, MAKEINTRESOURCEW(1), RT_STRING));
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(ProgramResources, BadHandlesFindNothing)
{
    HMODULE bogus(0x4321u);
    WCHAR buffer[8] = {u'x'};
    SetLastError(0);
    EXPECT_EQ(LoadStringW(bogus, 7, buffer, 8), 0);
    // Even on failure, the buffer gets a terminator in its first slot.
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FindResourceW(bogus, MAKEINTRESOURCEW(1), RT_STRING));
    EXPECT_FALSE(platform::FindMenuTemplate(bogus, MAKEINTRESOURCEW(101)));
    // A handle never returned by LoadResource locks to nothing.
    EXPECT_FALSE(LockResource(HGLOBAL(0x4321u)));
    EXPECT_TRUE(platform::ListResources(bogus).empty());
}

}  // namespace
