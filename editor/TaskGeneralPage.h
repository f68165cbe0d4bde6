// The task editor's general page (template 121): subject, completion, private mark,
// importance, start and due dates of the current editor's record.
#pragma once

#include "options/OptionsPage.h"

class TaskEditor;

class TaskGeneralPage {
public:
    static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend struct options::PageProtocol;
    explicit TaskGeneralPage(TaskEditor& editor) : editor(editor) {}
    void Fill(HWND page);
    bool OnKillActive(HWND page);
    void OnApply(HWND page);
    void OnReset();
    INT_PTR OnQueryCancel(HWND page);
    void Read(HWND page);

    TaskEditor& editor;
};
