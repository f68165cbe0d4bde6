// The task editor's notes page (template 133): the record's notes in a read-only text
// view filling the page. Nothing here changes the record.
#pragma once

#include "core/WinTypes.h"
#include "user/DialogApi.h"

class TaskEditor;

class TaskNotesPage {
public:
    static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static void Init(TaskEditor& editor, HWND page);
    static INT_PTR OnNotify(TaskEditor& editor, HWND page, UINT code);
};
