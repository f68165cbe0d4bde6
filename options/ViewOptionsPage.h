// The view options page of the Options sheet: eight on/off choices and the row spacing.
#pragma once

#include "options/OptionsPage.h"

class FrameSettings;
class Settings;

class ViewOptionsPage {
public:
    static constexpr int kValueCount = 9;

    ViewOptionsPage(HMODULE resourceLibrary, const WCHAR* title, int& useKctrl, FrameSettings& frameSettings,
                    Settings& settings);
    ~ViewOptionsPage();
    ViewOptionsPage(const ViewOptionsPage&) = delete;
    ViewOptionsPage& operator=(const ViewOptionsPage&) = delete;

    static INT_PTR DialogProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend struct options::PageProtocol;
    void Fill(HWND page);
    bool OnKillActive(HWND page);
    void OnApply(HWND page);
    void OnReset();
    INT_PTR OnQueryCancel(HWND page);
    void Read(HWND page);
    bool Changed() const;
    int* LiveValue(int index) const;

    HMODULE resourceLibrary;
    WString title;
    int& useKctrl;
    FrameSettings& frameSettings;
    Settings& settings;
    // In the order of kControls: the eight boxes, then the row spacing.
    int baseline[kValueCount];
    int working[kValueCount];
    WCHAR message[options::kMessageChars] = {};
};
