// The device's font families and the fonts of each, in the platform's order, as the font
// options page offers them. At most 64 families and 64 fonts a family are kept.
#pragma once

#include "app/WString.h"
#include "text/FontDescription.h"

class FontFamily {
public:
    static constexpr int kCapacity = 64;

    const FontSpec* Font(int index) const { return index >= 0 && index < count ? &fonts[index] : nullptr; }

    WString name;
    int count = 0;
    bool truncated = false;
    FontSpec description{};  // the family's own record from the family enumeration
    FontSpec fonts[kCapacity]{};
};

class FontFamilyList {
public:
    static constexpr int kCapacity = 64;

    explicit FontFamilyList(HWND window);
    ~FontFamilyList();
    FontFamilyList(const FontFamilyList&) = delete;
    FontFamilyList& operator=(const FontFamilyList&) = delete;

    const FontFamily* Family(int index) const { return index >= 0 && index < count ? families[index] : nullptr; }

    HWND window;
    int count = 0;
    bool truncated = false;
    FontFamily* families[kCapacity] = {};

private:
    static int CALLBACK AddFamily(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD type, LPARAM self);
    static int CALLBACK AddFont(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD type, LPARAM family);
    FontSpec Describe(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD type) const;
    FontFamily* current_ = nullptr;
};
