// The task editor's notes page (template 133): the record's notes in a read-only text
// view filling the page. Nothing here changes the record.
#pragma once

#include "options/OptionsPage.h"

class TaskEditor;

class TaskNotesPage {
public:
    static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend struct options::PageProtocol;
    explicit TaskNotesPage(TaskEditor& editor) : editor(editor) {}
    void Fill(HWND page);
    bool OnKillActive(HWND) { return true; }
    void OnApply(HWND) {}
    void OnReset();
    INT_PTR OnQueryCancel(HWND page);

    TaskEditor& editor;
};
