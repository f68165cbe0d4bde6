// The date pop-up of the task list's date cells: a modal dialog without caption, buttons
// or controls of its own that holds only a month calendar at its minimum size, opens at
// the stylus and closes as soon as the user picks a day.
#pragma once

#include "core/DateTime.h"
#include "core/WinTypes.h"
#include "user/DialogApi.h"

class DatePicker {
public:
    // Registers itself as the current picker; one picker exists at a time.
    DatePicker(HINSTANCE instance, HWND owner);
    ~DatePicker();
    DatePicker(const DatePicker&) = delete;
    DatePicker& operator=(const DatePicker&) = delete;

    // Shows the pop-up at the point (screen coordinates) on the date and returns once it
    // has closed: 1 when the user picked a day (Result), 0 when the pop-up could not be
    // shown or was closed without a pick (Result then still holds the date given).
    int Run(const SYSTEMTIME& date, POINT point, int rightHanded);
    const SYSTEMTIME& Result() const { return m_date; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND dialog);
    void PlacePopup(HWND dialog);
    void OnSelect(HWND dialog, const SYSTEMTIME& picked);

    HINSTANCE m_hInstance;
    HWND m_hwndOwner;
    HWND m_hwndMonthCal = nullptr;
    SYSTEMTIME m_date{};
    POINT m_ptTap{0, 0};
    int m_fRightHanded = 0;
    bool m_picked = false;
};
