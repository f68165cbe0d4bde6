// The binding to the optional Japanese text library "KCTRL.DLL": draws a line of text,
// measures the font and counts half-width columns, through the library when it is there
// and switched on, otherwise through the platform.
#pragma once

#include "core/WinTypes.h"

class KanjiControls {
public:
    static constexpr int kExportCount = 32;
    static const char* const kExportNames[kExportCount];

    KanjiControls();  // probes once: Load, then Unload
    ~KanjiControls();
    KanjiControls(const KanjiControls&) = delete;
    KanjiControls& operator=(const KanjiControls&) = delete;

    bool Load();
    void Unload();
    int Initialize();
    void Release();
    bool Activate();
    bool Deactivate();

    int DrawLine(HDC dc, const WCHAR* text, int count, RECT* rect, UINT format);
    static bool IsHalfWidth(WCHAR ch);
    int TextColumns(const WCHAR* text);
    int TabColumns();
    int FontHeight();
    int HalfWidthCharWidth();

    bool IsAvailable() const { return available_; }
    bool IsLoaded() const { return loaded_; }
    bool IsActive() const { return active_; }

    // The process-wide binding that lists and views draw through; null when there is none.
    static KanjiControls* Current();
    static void SetCurrent(KanjiControls* binding);

private:
    enum Export { kInit = 0, kReleaseExport = 1, kDrawText = 2, kGetFontHW = 11, kGetFontH = 12, kGetTabWidth = 14 };
    using Entry = void (*)();

    void ClearEntries();
    int ScreenMetric(bool height);

    bool available_ = false;
    bool loaded_ = false;
    HMODULE library_ = nullptr;
    Entry entries_[kExportCount] = {};
    bool active_ = false;
};
