// The store's task dialog, notes page: the task's text notes in a box of many lines that
// fills the page. The ink notes are kept as they are.
#pragma once

#include "pimstore/DialogTemplateWriter.h"

namespace pimstore {

class TaskDialogNotesPage {
public:
    static DialogTemplateWriter Template();
    static INT_PTR Proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static void LayOut(HWND page);
};

}  // namespace pimstore
