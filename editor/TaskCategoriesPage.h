// The task editor's categories page (template 132): a category check list over the
// editor's categories with the record's categories ticked, written back as a category
// string when the page is left, applied or cancelled.
#pragma once

#include "options/OptionsPage.h"

class TaskEditor;

class TaskCategoriesPage {
public:
    static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend struct options::PageProtocol;
    explicit TaskCategoriesPage(TaskEditor& editor) : editor(editor) {}
    void Init(HWND page);
    bool OnKillActive(HWND page);
    void OnApply(HWND page);
    void OnReset();
    INT_PTR OnQueryCancel(HWND page);
    void Store();

    TaskEditor& editor;
};
