// The general page of the Options sheet: the date format and which columns the list shows,
// in which order.
#pragma once

#include "options/OptionsPage.h"
#include "tasklist/ColumnSet.h"

class Settings;

class GeneralPage {
public:
    // Column names are read from the list boxes into buffers of this size.
    static constexpr int kLineChars = 20;

    GeneralPage(HMODULE resourceLibrary, const WCHAR* title, Settings& settings, ColumnSet& columns, int& refill);
    ~GeneralPage();
    GeneralPage(const GeneralPage&) = delete;
    GeneralPage& operator=(const GeneralPage&) = delete;

    static INT_PTR DialogProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend struct options::PageProtocol;
    void Fill(HWND page);
    INT_PTR OnCommand(HWND page, WPARAM wParam);
    bool OnKillActive(HWND page);
    void OnApply(HWND page);
    void OnReset();
    INT_PTR OnQueryCancel(HWND page);
    void Read(HWND page);
    bool Changed() const;
    int MoveSelected(HWND page, int from, int to);
    void MoveLine(HWND page, int offset);
    int TypeOfLine(const WCHAR* line) const;
    void AddName(HWND list, int type) const;
    void OnAdd(HWND page);
    void OnRemove(HWND page);

    HMODULE resourceLibrary;
    WString title;
    Settings& settings;
    ColumnSet& columns;
    int baselineDateFormat;
    int workingDateFormat;
    int baselineOrder[kColumnTypeCount];
    int workingOrder[kColumnTypeCount];
    int& refill;
    WCHAR message[options::kMessageChars] = {};
};
