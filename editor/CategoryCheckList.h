// The category check list: the device's categories as an owner-drawn two-column list view
// (tick box, name) whose ticks live in the CategoryList, sorted from its header, read and
// set as a category string (names joined by ", ").
#pragma once

#include "app/WString.h"
#include "commctrl/CommCtrl.h"
#include "commctrl/ListView.h"
#include "editor/CategoryList.h"
#include "editor/CheckListColumns.h"
#include "text/FontDescription.h"
#include "user/OwnerDraw.h"

#include <vector>

class Settings;

class CategoryCheckList {
public:
    // Shows `categories`, or a list of its own opened with the parent as notification
    // window when none is given. useKctrl, frameFont and settings are the program's live
    // records; the check list only reads them. Registers itself as the current check list.
    CategoryCheckList(HWND parent, HINSTANCE instance, HINSTANCE resources, const int& useKctrl,
                      const FontSpec& frameFont, const Settings& settings, CategoryList* categories);
    ~CategoryCheckList();
    CategoryCheckList(const CategoryCheckList&) = delete;
    CategoryCheckList& operator=(const CategoryCheckList&) = delete;

    // The rectangle is in the parent's client coordinates; 0 when the window cannot be made.
    int Create(const RECT& rect, int hideTickColumn);
    void Fill();
    // Each returns whether a tick changed.
    int OnClick(const NMITEMACTIVATE& click, int singleTap);
    int OnDoubleClick(const NMITEMACTIVATE& click);
    int OnSpaceKey(const NMLVKEYDOWN& key);
    void OnColumnClick(int subItem);
    void OnHeaderEndTrack(int item, int width);
    void DrawItem(const DRAWITEMSTRUCT& draw);
    // What the page showing the list passes on: its size (WM_SIZE), the rows to draw
    // (WM_DRAWITEM), and the list's and its header's notifications (WM_NOTIFY). Returns 1
    // when the message was one of these, which the page then answers with FALSE; *rowTapped
    // is then 1 for a double tap on a row, or with singleTap a tap on one.
    int OnPageMessage(HWND page, UINT message, LPARAM lParam, int singleTap, int* rowTapped);
    void Sort(int subItem, int direction);
    void TickSelected();
    void TickFromString(const WCHAR* categories);
    WString TickedString();
    // The ticked names one by one, in the order of TickedString.
    std::vector<WString> TickedNames();

    HWND Window() const { return m_hwnd; }
    CategoryList& Categories() { return *m_categories; }

private:
    static int CALLBACK CompareItems(LPARAM a, LPARAM b, LPARAM sortValue);
    int Compare(LONG a, LONG b, int type);
    void CreateFonts();
    void DeleteFonts();
    int ToggleItem(int item);
    void RedrawItem(int item);
    LONG NumberOfItem(int item);

    HWND m_hwnd = nullptr;
    HWND m_hwndParent;
    HINSTANCE m_hInstance;
    HINSTANCE m_hResources;
    CheckListColumns* m_columns = nullptr;
    CategoryList* m_categories;
    bool m_ownsCategories = false;
    const int& m_useKctrl;
    const FontSpec& m_frameFont;
    const Settings& m_settings;
    HBITMAP m_hbmTicked = nullptr;
    HBITMAP m_hbmUnticked = nullptr;
    int m_kanjiHeight = 0;
    HFONT m_hRowFont = nullptr;
    HFONT m_hTextFont = nullptr;
    DWORD m_style = 0;
};
