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

// The texts and the on/off values, each read and written under its name in this order.
struct TextValue {
    const WCHAR* name;
    WString Settings::*field;
};
constexpr TextValue kTexts[] = {
    {u"RestrictCategories", &Settings::restrictCategories},
    {u"RestrictComplete", &Settings::restrictComplete},
    {u"RestrictDate", &Settings::restrictDate},
    {u"RestrictStatus", &Settings::restrictStatus},
};

struct FlagValue {
    const WCHAR* name;
    int Settings::*field;
};
constexpr FlagValue kFlags[] = {
    {u"UseSingleTap", &Settings::useSingleTap},
    {u"RefreshAutomatically", &Settings::refreshAutomatically},
    {u"ResortAutomatically", &Settings::resortAutomatically},
    {u"ShowColumnHeader", &Settings::showColumnHeader},
    {u"UsePOOMItemDisplay", &Settings::usePoomItemDisplay},
    {u"ShowMenuPOOMItemDisplay", &Settings::showMenuPoomItemDisplay},
    {u"RightHanded", &Settings::rightHanded},
};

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
    for (const TextValue& text : kTexts)
        ReadText(key, text.name, this->*text.field);
    ReadNumber(key, u"InterlinearHeight", interlinearHeight, kTextBufferBytes, 0, kLargestInterlinearHeight);
    for (const FlagValue& flag : kFlags)
        ReadFlag(key, flag.name, this->*flag.field);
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
    for (const TextValue& text : kTexts)
        key.WriteValue(text.name, REG_SZ, (this->*text.field).Text(), 0);
    WriteNumber(key, u"InterlinearHeight", interlinearHeight);
    for (const FlagValue& flag : kFlags)
        WriteNumber(key, flag.name, this->*flag.field);
    for (int i = 0; i < kRowClassCount; ++i) {
        WCHAR name[16];
        FontValueName(i, name);
        key.WriteValue(name, REG_BINARY, &viewFonts[i], sizeof(FontSpec));
    }
    key.Close();
}
