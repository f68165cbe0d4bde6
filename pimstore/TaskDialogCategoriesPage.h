// The store's task dialog, categories page: the device's categories as a check list, and a
// name box with Add for a new category, which is ticked at once and stored with the task.
//
// Not supported: renaming or deleting categories.
#pragma once

#include "commctrl/Notify.h"
#include "pimstore/DialogTemplateWriter.h"

namespace pimstore {

class TaskDialog;

class TaskDialogCategoriesPage {
public:
    static DialogTemplateWriter Template();
    static INT_PTR Proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static void Init(TaskDialog& dialog, HWND page);
    static void LayOut(HWND page);
    static bool OnNotify(TaskDialog& dialog, HWND page, const NMHDR& header);
    static void OnClick(TaskDialog& dialog, HWND list, const NMHDR& header, bool doubleTap);
    static void Toggle(TaskDialog& dialog, HWND list, int item);
    static void ShowChoice(TaskDialog& dialog, HWND list, int item, bool insert);
    // Adds the name typed in the box; false (after telling the user) for a name the store
    // cannot hold.
    static bool AddTyped(TaskDialog& dialog, HWND page);
};

}  // namespace pimstore
