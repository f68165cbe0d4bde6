// The user's preferences that shape the task list, kept as values of
// HKEY_CURRENT_USER\Software\Ostrel\Varnock.
#pragma once

#include "app/WString.h"
#include "text/FontDescription.h"

constexpr int kRowClassCount = 5;
// The largest row spacing the options offer; a stored one outside 0..this reads as none.
constexpr int kLargestInterlinearHeight = 10;

class Settings {
public:
    Settings();

    // Every field to its default; of the row fonts only the colours change.
    void SetDefaults();
    // Reads the key value by value; a value that cannot be read, or holds a number outside
    // its field's range, leaves its field alone.
    void Load();
    // Writes every value, whether changed or not; single failures are ignored.
    void Save() const;

    int interlinearHeight;
    int useSingleTap;
    int resortAutomatically;
    int refreshAutomatically;
    int dateFormat;
    WString restrictCategories;
    WString restrictComplete;
    WString restrictDate;
    WString restrictStatus;
    int showColumnHeader;
    int usePoomItemDisplay;
    int showMenuPoomItemDisplay;
    int rightHanded;
    FontSpec viewFonts[kRowClassCount] = {};
};

// The key all of the program's settings live under.
constexpr const WCHAR* kSettingsKeyPath = u"Software\\Ostrel\\Varnock";
