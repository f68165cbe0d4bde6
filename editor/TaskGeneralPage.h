// The task editor's general page (template 121): subject, completion, private mark,
// importance, start and due dates of the current editor's record.
#pragma once

#include "core/WinTypes.h"
#include "user/DialogApi.h"

class TaskEditor;

class TaskGeneralPage {
public:
    static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static INT_PTR OnNotify(TaskEditor& editor, HWND page, UINT code);
    static void Init(TaskEditor& editor, HWND page);
    static void Read(TaskEditor& editor, HWND page);
    static INT_PTR Validate(TaskEditor& editor, HWND page);
};
