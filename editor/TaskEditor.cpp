/*
 * Runs the task property sheet over a caller's record and holds everything its three pages share.
 * Run snapshots the record, builds the page descriptions, opens the category list and shows the
 * sheet modally. The pages reach this object through Current and write into the record directly.
 * They call Recompute on Apply to set the change flag, Restore on Reset to copy the snapshot back,
 * and QueryCancel before closing on Cancel.
 */
#include "editor/TaskEditor.h"

#include "commctrl/PropertySheet.h"
#include "editor/CategoryCheckList.h"
#include "editor/CategoryList.h"
#include "editor/TaskCategoriesPage.h"
#include "editor/TaskGeneralPage.h"
#include "editor/TaskNotesPage.h"
#include "loader/Resources.h"
#include "options/OptionsPage.h"
#include "resources/vkres/ResourceIds.h"
#include "text/TextView.h"
#include "user/User.h"

#include <new>

namespace {

// Set by the constructor and cleared only by the destructor of the editor it points to, so a newer
// editor replaces an older one.
TaskEditor* gCurrentEditor = nullptr;

constexpr UINT kStringTaskTitle = 40146;
constexpr UINT kStringCategoriesTitle = 40147;
constexpr UINT kStringNotesTitle = 40148;
constexpr UINT kStringDiscard = 40138;
constexpr int kPageCount = 3;

int SheetCallback(HWND sheet, UINT message, LPARAM lParam)
{
    // The sheet callback ignores every message.
    return 0;
}

}  // namespace

TaskEditor::TaskEditor(HINSTANCE instance, HINSTANCE resources, HWND owner, const WCHAR* caption,
                       const int& useKctrl, const FontSpec& frameFont, const Settings& settings, int singleTap)
    : m_hInstance(instance), m_hResources(resources), m_hwndOwner(owner), m_caption(caption), m_singleTap(singleTap),
      m_useKctrl(useKctrl), m_frameFont(frameFont), m_settings(settings)
{
    gCurrentEditor = this;
}

TaskEditor::~TaskEditor()
{
    // The check list is deleted before the category list it was built over.
    delete m_checkList;
    m_checkList = nullptr;
    delete m_categories;
    m_categories = nullptr;
    delete m_textView;
    m_textView = nullptr;
    if (gCurrentEditor == this)
        gCurrentEditor = nullptr;
}

TaskEditor* TaskEditor::Current()
{
    return gCurrentEditor;
}

int TaskEditor::Run(TaskRecord& record)
{
    // Reset on each run, so the result reflects only an Apply in this sheet.
    m_changed = 0;
    m_edited = &record;
    m_snapshot = record;
    const struct {
        UINT templateId;
        UINT title;
        DLGPROC proc;
    } pages[kPageCount] = {
        {IDD_TASK_GENERAL, kStringTaskTitle, TaskGeneralPage::PageProc},
        {IDD_TASK_CATEGORIES, kStringCategoriesTitle, TaskCategoriesPage::PageProc},
        {IDD_TASK_NOTES, kStringNotesTitle, TaskNotesPage::PageProc},
    };
    PROPSHEETPAGEW descriptions[kPageCount] = {};
    for (int i = 0; i < kPageCount; ++i)
        descriptions[i] = options::Describe(m_hResources, pages[i].templateId, pages[i].title, pages[i].proc);
    PROPSHEETHEADERW sheet{};
    sheet.dwSize = sizeof sheet;
    sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    sheet.hwndParent = m_hwndOwner;
    sheet.hInstance = m_hResources;
    sheet.pszCaption = MAKEINTRESOURCEW(kStringTaskTitle);
    sheet.nPages = kPageCount;
    sheet.nStartPage = 0;
    sheet.ppsp = descriptions;
    sheet.pfnCallback = SheetCallback;
    // The category list is made before the sheet so that the categories page finds it at init;
    // when allocation fails, that page shows its no-memory message.
    m_categories = new (std::nothrow) CategoryList;
    if (m_categories)
        m_categories->Open(m_hwndOwner);
    PropertySheetW(&sheet);
    return m_changed;
}

// Only what the editor can change is ever different; the store's own properties
// (completion date, recurrence, ink) come through the snapshot unchanged.
void TaskEditor::Recompute()
{
    m_changed = TaskRecord::Differs(*m_edited, m_snapshot) ? 1 : 0;
}

void TaskEditor::Restore()
{
    *m_edited = m_snapshot;
    m_changed = 0;
}

INT_PTR TaskEditor::QueryCancel(HWND page)
{
    // The shared buffer must be large enough for the options code to write its message into.
    static_assert(kBufferChars >= options::kMessageChars);
    return options::AnswerCancelQuestion(page, TaskRecord::Differs(*m_edited, m_snapshot), m_hResources, kStringDiscard,
                                         m_caption, m_message);
}

const WCHAR* TaskEditor::LoadText(UINT stringId)
{
    // Cleared first so that a string which fails to load gives empty text; each call overwrites
    // the text returned by the previous one.
    m_message[0] = 0;
    LoadStringW(m_hResources, stringId, m_message, kBufferChars);
    return m_message;
}

int TaskEditor::Say(HWND owner, UINT stringId, UINT flags)
{
    return MessageBoxW(owner, LoadText(stringId), m_caption, flags);
}
