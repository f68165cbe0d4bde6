/*
 * Keeps the status bar flag and the frame font in memory, and reads and writes them under the
 * program's settings key. The constructor zeroes the font, gives it its default face, then turns
 * the status bar on and sets the colour to 0. Load changes only the values that check out.
 */
#include "frame/FrameSettings.h"

#include "app/RegKey.h"
#include "options/Settings.h"
#include "registry/Registry.h"

#include <cstring>

FrameSettings::FrameSettings()
{
    std::memset(static_cast<void*>(&frameFont), 0, sizeof frameFont);
    frameFont.SetDefault();
    SetDefaults();
}

// The font's face and size stay; only its colour goes back.
void FrameSettings::SetDefaults()
{
    showStatusBar = 1;
    frameFont.colour = 0;
}

void FrameSettings::Load()
{
    RegKey key;
    key.Create(HKEY_CURRENT_USER, kSettingsKeyPath);
    DWORD flag = 0, type = 0, size = sizeof flag;
    if (key.ReadValue(u"ShowStatusBar", &type, &flag, &size) && type == REG_DWORD && size == sizeof flag)
        showStatusBar = static_cast<int>(flag);
    LOGFONTW font{};
    size = sizeof font;
    // The size must be exactly 92 bytes, one LOGFONTW. A shorter or longer value is left unread.
    if (key.ReadValue(u"FrameWindowFont", &type, &font, &size) && type == REG_BINARY && size == kFrameFontBytes) {
        // The stored face name is cut at its last slot, so a name without a terminator cannot run
        // past the array.
        font.lfFaceName[LF_FACESIZE - 1] = 0;
        frameFont.logFont = font;
    }
    key.Close();
}

void FrameSettings::Save() const
{
    RegKey key;
    key.Create(HKEY_CURRENT_USER, kSettingsKeyPath);
    DWORD flag = static_cast<DWORD>(showStatusBar);
    key.WriteValue(u"ShowStatusBar", REG_DWORD, &flag, 0);
    key.WriteValue(u"FrameWindowFont", REG_BINARY, &frameFont.logFont, kFrameFontBytes);
    key.Close();
}
