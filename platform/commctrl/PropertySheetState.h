// A running property sheet, shared by its files: the call and its run (PropertySheet.cpp),
// the sheet's window and messages (PropertySheetWindow.cpp) and the pages and their
// notifications (PropertySheetPages.cpp).
#pragma once

#include "commctrl/PropertySheetPage.h"
#include "user/User.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class PropertySheetState {
public:
    struct Page {
        std::shared_ptr<PropertySheetPage> page;
        HPROPSHEETPAGE handle;  // the caller's handle (phpage), null for a description
        std::u16string title;
        HWND hwnd;              // null until the page is first shown
        bool changed = false;   // PSM_CHANGED since the last apply
    };

    // Reads the header and its pages; false (and nothing shown) for a bad one.
    bool Load(const PROPSHEETHEADERW& header);
    // Runs the sheet modally; PropertySheetW's result.
    INT_PTR Run();

    // The window (PropertySheetWindow.cpp).
    static INT_PTR Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Ctrl+Tab, Ctrl+Page Down and their Shift and Page Up forms: true when the message
    // was one of them and has been dealt with.
    bool HandleSheetKey(const MSG& msg);

    // The pages (PropertySheetPages.cpp).
    LRESULT NotifyPage(int index, UINT code, LPARAM lParam);
    // PSN_KILLACTIVE to the current page: false when it refuses to be left.
    bool LeavePage();
    // Makes the page when needed, sends PSN_SETACTIVE and shows it in place of the current
    // one; false when the page cannot be made.
    bool EnterPage(int index);
    // Leaves the current page and enters another; false (the current page staying) when
    // the current page refuses or the other cannot be made.
    bool SelectPage(int index);
    void PressOk();
    void PressCancel(bool closeBox);
    bool ApplyNow();
    int IndexOf(HWND page) const;
    int IndexOf(HPROPSHEETPAGE handle) const;

    HWND hwnd;
    HWND tab;
    DWORD flags = 0;
    HWND parent;
    HINSTANCE instance;
    std::u16string caption;
    PFNPROPSHEETCALLBACK callback = nullptr;
    std::vector<Page> pages;
    int start = 0;
    int current = -1;
    bool applied = false;  // a PSN_APPLY round went through: the result is 1
    HWND initialFocus;     // where the start page's WM_INITDIALOG put the focus, if it did

private:
    void OnInitDialog(HWND sheet);
    void CreateControls();
    void SizeSheet();
    void LayOut();
    LRESULT OnNotify(const NMHDR& header);
    LRESULT OnSheetMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
    void SetTitle(DWORD style, LPCWSTR title);
    bool CreatePage(int index);
    bool Apply(bool closing);
    void FocusPage(int index, HWND previousFocus, int previousPage, HWND chosen);
};

}  // namespace platform
