#include "options/Settings.h"

#include "app/RegKey.h"
#include "core/Format.h"
#include "registry/Registry.h"

#include <climits>
#include <cstring>

namespace {

constexpr DWORD kTextBufferBytes = 1024;

// A text value: at most 511 characters and its terminator. The buffer has one character
// more than is read, always zero, so a stored text without a terminator still ends.
void ReadText(RegKey& key, const WCHAR* name, WString& field)
{
    WCHAR buffer[kTextBufferBytes / sizeof(WCHAR) + 1] = {0};
    DWORD type = 0, size = kTextBufferBytes;
    if (key.ReadValue(name, &type, buffer, &size))
        field = buffer;
}

// A number: the first four bytes read; a shorter value counts its missing bytes as zero. A
// number outside the field's range (a flag that is not 0 or 1, a text where a number
// belongs) cannot be read, like a value of the wrong size: the field keeps its value.
void ReadNumber(RegKey& key, const WCHAR* name, int& field, DWORD bufferBytes, int lowest = INT_MIN,
                int highest = INT_MAX)
{
    BYTE buffer[kTextBufferBytes] = {0};
    DWORD type = 0, size = bufferBytes;
    if (!key.ReadValue(name, &type, buffer, &size))
        return;
    DWORD stored = 0;
    std::memcpy(&stored, buffer, sizeof stored);
    int value = static_cast<int>(stored);
    if (value >= lowest && value <= highest)
        field = value;
}

void ReadFlag(RegKey& key, const WCHAR* name, int& field)
{
    ReadNumber(key, name, field, 4, 0, 1);
}

// A row font: only a whole record is taken, and its face name is kept terminated.
void ReadFont(RegKey& key, const WCHAR* name, FontSpec& field)
{
    FontSpec stored;
    DWORD type = 0, size = sizeof stored;
    if (!key.ReadValue(name, &type, &stored, &size) || size != sizeof stored)
        return;
    stored.logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    std::memcpy(static_cast<void*>(&field), &stored, sizeof field);
}

void FontValueName(int index, WCHAR* name)
{
    wnsprintfW(name, 16, u"%s%d", u"ViewFont", index);
}

void WriteNumber(RegKey& key, const WCHAR* name, int value)
{
    DWORD number = static_cast<DWORD>(value);
    key.WriteValue(name, REG_DWORD, &number, 0);
}

}  // namespace

Settings::Settings()
{
    for (FontSpec& font : viewFonts)
        font.SetDefault();
    SetDefaults();
}

void Settings::SetDefaults()
{
    interlinearHeight = 0;
    useSingleTap = 0;
    resortAutomatically = 1;
    refreshAutomatically = 0;
    dateFormat = 0;
    restrictCategories = u"";
    restrictComplete = u"";
    restrictDate = u"";
    restrictStatus = u"";
    showColumnHeader = 1;
    usePoomItemDisplay = 0;
    showMenuPoomItemDisplay = 0;
    rightHanded = 1;
    for (FontSpec& font : viewFonts)
        font.colour = 0;
}

void Settings::Load()
{
    RegKey key;
    key.Create(HKEY_CURRENT_USER, kSettingsKeyPath);
    ReadNumber(key, u"DateFormat", dateFormat, kTextBufferBytes);
    ReadText(key, u"RestrictCategories", restrictCategories);
    ReadText(key, u"RestrictComplete", restrictComplete);
    ReadText(key, u"RestrictDate", restrictDate);
    ReadText(key, u"RestrictStatus", restrictStatus);
    ReadNumber(key, u"InterlinearHeight", interlinearHeight, kTextBufferBytes, 0, kLargestInterlinearHeight);
    ReadFlag(key, u"UseSingleTap", useSingleTap);
    ReadFlag(key, u"RefreshAutomatically", refreshAutomatically);
    ReadFlag(key, u"ResortAutomatically", resortAutomatically);
    ReadFlag(key, u"ShowColumnHeader", showColumnHeader);
    ReadFlag(key, u"UsePOOMItemDisplay", usePoomItemDisplay);
    ReadFlag(key, u"ShowMenuPOOMItemDisplay", showMenuPoomItemDisplay);
    ReadFlag(key, u"RightHanded", rightHanded);
    for (int i = 0; i < kRowClassCount; ++i) {
        WCHAR name[16];
        FontValueName(i, name);
        ReadFont(key, name, viewFonts[i]);
    }
    key.Close();
}

void Settings::Save() const
{
    RegKey key;
    key.Create(HKEY_CURRENT_USER, kSettingsKeyPath);
    WriteNumber(key, u"DateFormat", dateFormat);
    key.WriteValue(u"RestrictCategories", REG_SZ, restrictCategories.Text(), 0);
    key.WriteValue(u"RestrictComplete", REG_SZ, restrictComplete.Text(), 0);
    key.WriteValue(u"RestrictDate", REG_SZ, restrictDate.Text(), 0);
    key.WriteValue(u"RestrictStatus", REG_SZ, restrictStatus.Text(), 0);
    WriteNumber(key, u"InterlinearHeight", interlinearHeight);
    WriteNumber(key, u"UseSingleTap", useSingleTap);
    WriteNumber(key, u"RefreshAutomatically", refreshAutomatically);
    WriteNumber(key, u"ResortAutomatically", resortAutomatically);
    WriteNumber(key, u"ShowColumnHeader", showColumnHeader);
    WriteNumber(key, u"UsePOOMItemDisplay", usePoomItemDisplay);
    WriteNumber(key, u"ShowMenuPOOMItemDisplay", showMenuPoomItemDisplay);
    WriteNumber(key, u"RightHanded", rightHanded);
    for (int i = 0; i < kRowClassCount; ++i) {
        WCHAR name[16];
        FontValueName(i, name);
        key.WriteValue(name, REG_BINARY, &viewFonts[i], sizeof(FontSpec));
    }
    key.Close();
}
