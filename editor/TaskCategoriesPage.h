// The task editor's categories page (template 132): a category check list over the
// editor's categories with the record's categories ticked, written back as a category
// string when the page is left, applied or cancelled.
#pragma once

#include "core/WinTypes.h"
#include "user/DialogApi.h"

class TaskEditor;
struct NMHDR;

class TaskCategoriesPage {
public:
    static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static void Init(TaskEditor& editor, HWND page);
    static INT_PTR OnNotify(TaskEditor& editor, HWND page, const NMHDR& header, LPARAM lParam);
    static void OnListNotify(TaskEditor& editor, const NMHDR& header, LPARAM lParam);
    static void Store(TaskEditor& editor);
};
