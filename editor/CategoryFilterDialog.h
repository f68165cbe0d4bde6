// The category filter: a one-page property sheet with a category check list, in single-
// choice mode (view code 16: no tick column, a tap or double tap may confirm) or several-
// choices mode (view code 17: ticks, ticked categories first). Hands back the chosen
// categories as a category string.
#pragma once

#include "app/WString.h"
#include "core/WinTypes.h"
#include "user/DialogApi.h"

#include <vector>

class CategoryCheckList;
class CategoryList;
class Settings;
struct FontSpec;
namespace options {
struct PageProtocol;
}

class CategoryFilterDialog {
public:
    // Registers itself as the current filter dialog; caption titles its message boxes.
    CategoryFilterDialog(HINSTANCE instance, HINSTANCE resources, HWND owner, const WCHAR* caption);
    ~CategoryFilterDialog();
    CategoryFilterDialog(const CategoryFilterDialog&) = delete;
    CategoryFilterDialog& operator=(const CategoryFilterDialog&) = delete;

    // Returns 1 when the user confirmed the sheet, the string then holding the chosen
    // categories; otherwise 0, the string left as it was.
    int Run(WString& categories, int singleTap, const int& useKctrl, const FontSpec& frameFont,
            const Settings& settings, int singleChoice);

    CategoryCheckList* CheckList() const { return m_checkList; }
    // The chosen names one by one, as the string of the last confirmed Run joins them: a
    // name that itself holds ", " stays whole here.
    const std::vector<WString>& ChosenNames() const { return m_workingNames; }

private:
    static constexpr int kBufferChars = 4096;

    friend struct options::PageProtocol;
    static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    static int SheetCallback(HWND sheet, UINT message, LPARAM lParam);
    void OnInitPage(HWND page);
    bool OnKillActive(HWND page);
    void OnApply(HWND page);
    void OnReset();
    INT_PTR OnQueryCancel(HWND page);
    void Confirm(HWND page);
    void Store();
    int Say(HWND owner, UINT stringId, UINT flags);

    HINSTANCE m_hInstance;
    HINSTANCE m_hResources;
    HWND m_hwndOwner;
    const WCHAR* m_caption;
    CategoryList* m_categories = nullptr;
    CategoryCheckList* m_checkList = nullptr;
    int m_applied = 0;
    WString m_given;
    WString m_working;
    std::vector<WString> m_workingNames;
    int m_singleChoice = 0;
    int m_singleTap = 0;
    const int* m_useKctrl = nullptr;
    const FontSpec* m_frameFont = nullptr;
    const Settings* m_settings = nullptr;
    WCHAR m_pageTitle[kBufferChars] = {};
    WCHAR m_sheetCaption[kBufferChars] = {};
    WCHAR m_message[kBufferChars] = {};
};
