// The store's own task dialog, which ITask::Display shows: a modal sheet of three pages
// (the task, its categories, its notes) over a copy of the task's values. OK hands the
// edited values to the saver, and the sheet stays open with the user's changes when it
// fails; Cancel, Escape and the close box change nothing.
#pragma once

#include "commctrl/PropertySheet.h"
#include "pimstore/CategoryChoices.h"
#include "pimstore/DialogTemplateWriter.h"
#include "pimstore/TaskData.h"

#include <functional>
#include <memory>

namespace pimstore {

// The controls of the pages.
constexpr int IDC_STORE_SUBJECT = 1001;
constexpr int IDC_STORE_START = 1002;
constexpr int IDC_STORE_DUE = 1003;
constexpr int IDC_STORE_IMPORTANCE = 1004;
constexpr int IDC_STORE_COMPLETE = 1005;
constexpr int IDC_STORE_PRIVATE = 1006;
constexpr int IDC_STORE_CATEGORIES = 1011;
constexpr int IDC_STORE_NEW_CATEGORY = 1012;
constexpr int IDC_STORE_ADD_CATEGORY = 1013;
constexpr int IDC_STORE_NOTES = 1021;

class TaskDialog {
public:
    // Stores the edited values; S_OK or why it failed.
    using Saver = std::function<HRESULT(const TaskData& edited)>;

    enum Page { kTaskPage, kCategoriesPage, kNotesPage, kPageCount };

    TaskDialog(const TaskData& shown, Saver saver);
    TaskDialog(const TaskDialog&) = delete;
    TaskDialog& operator=(const TaskDialog&) = delete;

    // 1 when the task was saved, 0 when the dialog was cancelled, -1 when it could not be
    // shown.
    INT_PTR Run(HWND owner);

    // The page's dialog; set up by the page's WM_INITDIALOG from its description.
    static TaskDialog* Of(HWND page);
    static TaskDialog* Attach(HWND page, LPARAM description, Page which);

    // The values as the dialog showed them, and as the user has changed them so far.
    const TaskData& Shown() const { return shown_; }
    TaskData& Edited() { return edited_; }
    CategoryChoices& Categories() { return categories_; }

    // A page's answer to PSN_APPLY once it has read its controls: the last page made stores
    // the task, so every page has read its controls first.
    LRESULT Apply(HWND page, Page which);
    // A message box of the dialog over the page.
    int Say(HWND page, const char16_t* text, UINT flags);

private:
    bool Save(HWND page);
    static const char16_t* SaveFailureText(HRESULT result);

    const TaskData shown_;
    TaskData edited_;
    CategoryChoices categories_;
    Saver saver_;
    int lastPageMade_ = -1;
    std::unique_ptr<DialogTemplateWriter> templates_[kPageCount];
};

}  // namespace pimstore
