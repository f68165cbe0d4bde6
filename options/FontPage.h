// The fonts page of the Options sheet: one face and size for the frame font and all five
// row fonts, and each row class's bold, italic and text colour. Shown only while the
// Japanese text library is off.
#pragma once

#include "options/OptionsPage.h"
#include "options/Settings.h"
#include "text/FontFamilyList.h"

class FrameSettings;

class FontPage {
public:
    static constexpr int kCustomColourCount = 16;

    FontPage(HMODULE resourceLibrary, const WCHAR* title, FrameSettings& frameSettings, Settings& settings,
             int& fontsChanged);
    ~FontPage();
    FontPage(const FontPage&) = delete;
    FontPage& operator=(const FontPage&) = delete;

    static INT_PTR DialogProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    // The colour dialog's custom colours, shared by every use of the page.
    static const COLORREF* CustomColours();

private:
    friend struct options::PageProtocol;
    void Fill(HWND page);
    INT_PTR OnCommand(HWND page, WPARAM wParam);
    bool OnKillActive(HWND page);
    void OnApply(HWND page);
    void OnReset();
    INT_PTR OnQueryCancel(HWND page);
    void FillSizes(HWND page);
    void Read(HWND page);
    bool Changed() const;
    BOOL ChooseColour(int rowClass);

    HMODULE resourceLibrary;
    WString title;
    FrameSettings& frameSettings;
    Settings& settings;
    int& fontsChanged;
    FontSpec baselineFrameFont;
    FontSpec workingFrameFont;
    FontSpec baselineRowFonts[kRowClassCount];
    FontSpec workingRowFonts[kRowClassCount];
    FontFamilyList* families = nullptr;
    WCHAR message[options::kMessageChars] = {};
};
