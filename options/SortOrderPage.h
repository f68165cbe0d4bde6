// The sort order page of the Options sheet: up to three sort keys, each a shown column and a
// direction. Keys four to seven are kept as they are.
#pragma once

#include "options/OptionsPage.h"
#include "tasklist/ColumnSet.h"

class SortOrderPage {
public:
    static constexpr int kEditedKeys = 3;

    SortOrderPage(HMODULE resourceLibrary, const WCHAR* title, ColumnSet& columns, int& resort);
    ~SortOrderPage();
    SortOrderPage(const SortOrderPage&) = delete;
    SortOrderPage& operator=(const SortOrderPage&) = delete;

    static INT_PTR DialogProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend struct options::PageProtocol;
    void Fill(HWND page);
    void OnSetActive(HWND page);
    bool OnKillActive(HWND page);
    void OnApply(HWND page);
    void OnReset();
    INT_PTR OnQueryCancel(HWND page);
    void Read(HWND page);
    bool Validate(HWND page);
    bool Changed() const;
    int OfferedLine(int type) const;

    HMODULE resourceLibrary;
    WString title;
    ColumnSet& columns;
    int offeredCount = 0;
    int offeredTypes[kColumnTypeCount] = {};
    SortKey working[kSortKeyCount];
    int& resort;
    WCHAR message[options::kMessageChars] = {};
};
