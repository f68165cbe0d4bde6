// The store's task dialog, first page: subject, start and due dates (each may be none),
// importance, completion and the private mark.
#pragma once

#include "pimstore/DialogTemplateWriter.h"

namespace pimstore {

class TaskDialog;

class TaskDialogTaskPage {
public:
    static DialogTemplateWriter Template();
    static INT_PTR Proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static void Init(TaskDialog& dialog, HWND page);
    static void Read(TaskDialog& dialog, HWND page);
};

}  // namespace pimstore
