// The program's task editor: a modal three-page property sheet (general, categories,
// notes) over the caller's TaskRecord, edited in place. A snapshot taken when the sheet
// opens is what Cancel restores and what the change test compares with.
#pragma once

#include "core/WinTypes.h"
#include "store/TaskRecord.h"
#include "user/DialogApi.h"

class CategoryCheckList;
class CategoryList;
class Settings;
class TextView;
struct FontSpec;

class TaskEditor {
public:
    // Registers itself as the current editor, which the pages reach; caption titles its
    // message boxes. useKctrl, frameFont and settings are the program's live records.
    TaskEditor(HINSTANCE instance, HINSTANCE resources, HWND owner, const WCHAR* caption, const int& useKctrl,
               const FontSpec& frameFont, const Settings& settings, int singleTap);
    ~TaskEditor();
    TaskEditor(const TaskEditor&) = delete;
    TaskEditor& operator=(const TaskEditor&) = delete;

    // 1 when the user confirmed the sheet and the record differs from how it came in;
    // otherwise 0, the record then holding the values it came in with.
    int Run(TaskRecord& record);

    static TaskEditor* Current();

    // What the pages share.
    TaskRecord& Edited() { return *m_edited; }
    void Recompute();
    void Restore();
    // The cancel question, after the current page has read its controls: No keeps the
    // sheet open with the user's changes.
    INT_PTR QueryCancel(HWND page);
    int Say(HWND owner, UINT stringId, UINT flags);
    const WCHAR* LoadText(UINT stringId);

    HINSTANCE Instance() const { return m_hInstance; }
    HINSTANCE Resources() const { return m_hResources; }
    CategoryList* Categories() const { return m_categories; }
    CategoryCheckList*& CheckList() { return m_checkList; }
    TextView*& NotesView() { return m_textView; }
    const int& UseKctrl() const { return m_useKctrl; }
    const FontSpec& FrameFont() const { return m_frameFont; }
    const Settings& LiveSettings() const { return m_settings; }
    int SingleTap() const { return m_singleTap; }

private:
    static constexpr int kBufferChars = 4096;

    TaskRecord m_snapshot;
    TaskRecord* m_edited = nullptr;
    HINSTANCE m_hInstance;
    HINSTANCE m_hResources;
    HWND m_hwndOwner;
    const WCHAR* m_caption;
    int m_singleTap;
    CategoryList* m_categories = nullptr;
    CategoryCheckList* m_checkList = nullptr;
    TextView* m_textView = nullptr;
    int m_changed = 0;
    const int& m_useKctrl;
    const FontSpec& m_frameFont;
    const Settings& m_settings;
    WCHAR m_message[kBufferChars] = {};
};
