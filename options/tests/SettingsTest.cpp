/*
 * Tests that Settings keeps its defaults on an empty device, survives a save and reload and a
 * reset, and copes with malformed or out-of-range stored values. Each test points the device layer
 * at a new temporary directory, made in SetUp and removed in TearDown, and the first test expects
 * nothing stored under it. Store writes raw bytes straight into the settings key without going
 * through Settings, so a test can plant a value of any type and size before it calls Load.
 */
#include "options/Settings.h"

#include "app/RegKey.h"
#include "core/Device.h"
#include "core/WideText.h"
#include "registry/Registry.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable array,
        // not a string literal.
        char pattern[] = "/tmp/varnock-settings-XXXXXX";
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        platform::SetDeviceDirectory(directory_);
    }
    void TearDown() override { std::system(("rm -rf " + directory_).c_str()); }

    // ASSERT_EQ inside this void helper returns only from the helper, so the calling test still
    // goes on to Load with the failure recorded; WriteValue is expected to give 1 on success.
    void Store(const WCHAR* name, DWORD type, const void* data, DWORD size)
    {
        RegKey key;
        key.Create(HKEY_CURRENT_USER, kSettingsKeyPath);
        ASSERT_EQ(key.WriteValue(name, type, data, size), 1);
    }

    std::string directory_;
};

}  // namespace

TEST_F(SettingsTest, FreshDeviceGivesTheDefaults)
{
    Settings settings;
    settings.Load();
    // Of the fields checked here, only resortAutomatically, showColumnHeader and rightHanded
    // default to 1.
    EXPECT_EQ(settings.interlinearHeight, 0);
    EXPECT_EQ(settings.useSingleTap, 0);
    EXPECT_EQ(settings.resortAutomatically, 1);
    EXPECT_EQ(settings.refreshAutomatically, 0);
    EXPECT_EQ(settings.dateFormat, 0);
    EXPECT_TRUE(settings.restrictComplete.IsEmpty());
    EXPECT_EQ(settings.showColumnHeader, 1);
    EXPECT_EQ(settings.usePoomItemDisplay, 0);
    EXPECT_EQ(settings.rightHanded, 1);
    EXPECT_EQ(std::u16string(settings.viewFonts[4].logFont.lfFaceName), u"Tahoma");
    EXPECT_EQ(settings.viewFonts[4].colour, 0u);
}

TEST_F(SettingsTest, SaveThenLoadKeepsEveryField)
{
    Settings saved;
    saved.interlinearHeight = 6;
    saved.useSingleTap = 1;
    saved.dateFormat = 5;
    saved.restrictComplete = u"[Complete]=0";
    saved.restrictStatus = u"Due by 12/16/2026";
    saved.showMenuPoomItemDisplay = 1;
    saved.rightHanded = 0;
    saved.viewFonts[2].logFont.lfHeight = -13;
    saved.viewFonts[2].colour = RGB(200, 0, 0);
    saved.Save();

    Settings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.interlinearHeight, 6);
    EXPECT_EQ(loaded.useSingleTap, 1);
    EXPECT_EQ(loaded.dateFormat, 5);
    EXPECT_EQ(std::u16string(loaded.restrictComplete.Text()), u"[Complete]=0");
    EXPECT_EQ(std::u16string(loaded.restrictStatus.Text()), u"Due by 12/16/2026");
    EXPECT_EQ(loaded.showMenuPoomItemDisplay, 1);
    EXPECT_EQ(loaded.rightHanded, 0);
    EXPECT_EQ(loaded.viewFonts[2].logFont.lfHeight, -13);
    EXPECT_EQ(loaded.viewFonts[2].colour, RGB(200, 0, 0));

    // The raw key is read back to pin the stored forms: a font record is REG_BINARY of 164 bytes,
    // and a text is UTF-16 with its terminator, so "[Complete]=0" is 12 code units plus 1, times 2
    // bytes, giving 26.
    RegKey key;
    key.Create(HKEY_CURRENT_USER, kSettingsKeyPath);
    DWORD type = 0, size = 0;
    // size goes in as the buffer's capacity and comes back as the value's length, so it is set
    // again before the second read.
    BYTE bytes[200];
    size = sizeof bytes;
    ASSERT_EQ(key.ReadValue(u"ViewFont2", &type, bytes, &size), 1);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(size, 164u);
    size = sizeof bytes;
    ASSERT_EQ(key.ReadValue(u"RestrictComplete", &type, bytes, &size), 1);
    EXPECT_EQ(size, (12u + 1) * 2) << "texts are stored with their terminator";
}

TEST_F(SettingsTest, ResetKeepsFontsButBlackensTheirColours)
{
    Settings settings;
    settings.viewFonts[0].logFont.lfHeight = -20;
    settings.viewFonts[0].colour = RGB(0, 0, 255);
    settings.restrictDate = u"[DueDate]<=\"12/16/2026\"";
    // SetDefaults leaves each font's logFont as it was, so lfHeight -20 survives, while the colour
    // returns to 0 and restrictDate empties.
    settings.SetDefaults();
    EXPECT_EQ(settings.viewFonts[0].logFont.lfHeight, -20);
    EXPECT_EQ(settings.viewFonts[0].colour, 0u);
    EXPECT_TRUE(settings.restrictDate.IsEmpty());
}

TEST_F(SettingsTest, OddStoredValuesAreReadSafely)
{
    // 600 code units plus the terminator make 1202 bytes, past the 511-character limit, so the
    // value is dropped and the field stays empty.
    std::u16string tooLong(600, u'x');
    Store(u"RestrictCategories", REG_SZ, tooLong.c_str(), static_cast<DWORD>((tooLong.size() + 1) * 2));
    std::u16string unterminated(512, u'y');
    // 1024 bytes is exactly 512 code units with no terminator; Load is expected to stop at the
    // buffer's end and keep all 512.
    Store(u"RestrictDate", REG_SZ, unterminated.data(), 1024);
    WORD shortNumber = 2;
    Store(u"DateFormat", REG_BINARY, &shortNumber, sizeof shortNumber);
    DWORD big[2] = {1, 1};
    Store(u"UseSingleTap", REG_BINARY, big, sizeof big);
    // Only the first byte is set, and 100 bytes is less than one whole font record, so slot 1
    // keeps its default font.
    BYTE truncatedFont[100] = {1};
    Store(u"ViewFont1", REG_BINARY, truncatedFont, sizeof truncatedFont);
    FontSpec unterminatedFace{};
    // Every one of the 32 face characters becomes 'Z', leaving lfFaceName with no terminator; Load
    // must cut it to 31 so the name reads as a terminated string.
    for (WCHAR& ch : unterminatedFace.logFont.lfFaceName)
        ch = u'Z';
    Store(u"ViewFont3", REG_BINARY, &unterminatedFace, sizeof unterminatedFace);

    Settings settings;
    settings.Load();
    EXPECT_TRUE(settings.restrictCategories.IsEmpty()) << "a text over 511 characters is not read";
    EXPECT_EQ(settings.restrictDate.Length(), 512u) << "a text without terminator ends at the buffer";
    EXPECT_EQ(settings.dateFormat, 2) << "the missing bytes of a short number count as zero";
    EXPECT_EQ(settings.useSingleTap, 0) << "too big for its four bytes: the default stays";
    EXPECT_EQ(std::u16string(settings.viewFonts[1].logFont.lfFaceName), u"Tahoma") << "only whole records";
    EXPECT_EQ(std::u16string(settings.viewFonts[3].logFont.lfFaceName).size(), 31u) << "face kept terminated";
}

// Stored numbers outside their fields' ranges read as the defaults, as values of a wrong size
// do: a negative or huge row spacing, flags that are not 0 or 1, a flag stored as text.
TEST_F(SettingsTest, StoredNumbersOutsideTheirRangesReadAsDefaults)
{
    // Each case gives a value, its stored type and bytes, and a pointer to the int member Load
    // should fill. REG_DWORD bytes are little-endian: FE FF FF FF is -2, 11 is one past the
    // largest accepted row spacing of 10, and 00 00 00 01 is 0x01000000, which is not a flag
    // value.
    struct Case {
        const WCHAR* name;
        DWORD type;
        std::vector<BYTE> bytes;
        int Settings::*field;
        int expected;
    } const cases[] = {
        {u"InterlinearHeight", REG_DWORD, {0xFE, 0xFF, 0xFF, 0xFF}, &Settings::interlinearHeight, 0},
        {u"InterlinearHeight", REG_DWORD, {11, 0, 0, 0}, &Settings::interlinearHeight, 0},
        {u"InterlinearHeight", REG_DWORD, {10, 0, 0, 0}, &Settings::interlinearHeight, 10},
        {u"UseSingleTap", REG_DWORD, {2, 0, 0, 0}, &Settings::useSingleTap, 0},
        {u"ResortAutomatically", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, &Settings::resortAutomatically, 1},
        {u"ShowColumnHeader", REG_DWORD, {0, 0, 0, 1}, &Settings::showColumnHeader, 1},
        {u"RightHanded", REG_SZ, {'0', 0, 0, 0}, &Settings::rightHanded, 1},
        {u"RightHanded", REG_DWORD, {0, 0, 0, 0}, &Settings::rightHanded, 0},
        {u"UsePOOMItemDisplay", REG_DWORD, {1, 0, 0, 0}, &Settings::usePoomItemDisplay, 1},
        {u"DateFormat", REG_DWORD, {7, 0, 0, 0}, &Settings::dateFormat, 7},
    };
    for (const Case& c : cases) {
        // Deleting the key first leaves only this case's value stored, so an earlier case cannot
        // decide the field.
        RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKeyPath);
        Store(c.name, c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
        Settings settings;
        settings.Load();
        // The message names the value and its first byte, which tells apart the cases that share a
        // name.
        EXPECT_EQ(settings.*(c.field), c.expected) << platform::Utf16ToUtf8(c.name) << " " << int(c.bytes[0]);
    }
}
