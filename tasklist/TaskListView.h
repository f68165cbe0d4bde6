// The task list controller: the list window, the session with the task store, the watch on
// "Tasks Database", the rows, the columns and the live settings. It fills the list from a
// store query for the current view, draws and sorts the rows, follows every change of the
// store and carries out the list's commands.
//
// Its operations are split by concern: TaskListView.cpp (life, fill, fonts, counts),
// TaskListViewCodes.cpp (views and restrictions), TaskListDrawing.cpp (row classes, drawing,
// sorting), TaskListNotifications.cpp (the store's change notifications),
// TaskListCommands.cpp (taps, keys, menus and commands).
#pragma once

#include "app/WString.h"
#include "commctrl/ListView.h"
#include "options/Settings.h"
#include "store/TaskStore.h"
#include "tasklist/ColumnSet.h"
#include "tasklist/SortRanks.h"
#include "tasklist/TaskRowList.h"
#include "user/OwnerDraw.h"

class DeviceDatabase;
class FrameSettings;
class TaskListHost;

// View codes: what Refresh shows (see ApplyViewCode).
constexpr int kViewSaved = 0;            // the saved view, unchanged
constexpr int kViewAll = 1;              // every filter off
constexpr int kViewAnyCompletion = 2;    // completion filter off
constexpr int kViewOpen = 3;             // open tasks
constexpr int kViewCompleted = 4;        // completed tasks
constexpr int kViewNameFocus = 5;        // names only
constexpr int kViewNameDueBy = 6;
constexpr int kViewUndated = 7;          // neither start nor due date
constexpr int kViewDueByToday = 8;
constexpr int kViewDueWithinWeek = 9;
constexpr int kViewNameFiltered = 10;
constexpr int kViewDueToday = 11;
constexpr int kViewNameReview = 12;
constexpr int kViewNameLater = 13;
constexpr int kViewReload = 14;
constexpr int kViewReload2 = 15;
constexpr int kViewOneCategory = 16;
constexpr int kViewSeveralCategories = 17;

// Row display classes: they pick a row's font and text colour.
constexpr int kRowOpen = 0;
constexpr int kRowCompleted = 1;
constexpr int kRowOverdue = 2;
constexpr int kRowDueToday = 3;
constexpr int kRowUndated = 4;

// The longest restriction text and formatted view title.
constexpr int kRestrictionChars = 1023;
constexpr int kTitleChars = 99;

class TaskListView {
public:
    TaskListView(HWND frameWindow, HINSTANCE instance, HMODULE resourceLibrary, const WCHAR* title,
                 TaskListHost& frame, int& useKctrl, FrameSettings& frameSettings);
    ~TaskListView();
    TaskListView(const TaskListView&) = delete;
    TaskListView& operator=(const TaskListView&) = delete;

    // The process's one controller, for the sort comparison; null when there is none.
    static TaskListView* Current();

    int Open();
    void Refresh(int viewCode);
    int OnStoreNotification(UINT message, WPARAM record, LPARAM database);
    void Resize();
    void FocusList();
    void SaveState();
    void ResetToDefaults();
    void CreateFonts();
    void ApplyHeaderVisibility(int show);
    int SelectedIndex() const;
    LONG KeyAt(int index) const;
    int IndexOfKey(LONG key) const;
    void ShowCounts();

    // Views (TaskListViewCodes.cpp).
    void ApplyViewCode(int viewCode);
    WString CategoryRestriction(const WCHAR* selection) const;
    void ChooseCategories(int singleChoice);

    // Rows, drawing and sorting (TaskListDrawing.cpp).
    int RowClass(const TaskRow& row) const;
    void DrawRow(const DRAWITEMSTRUCT& item);
    bool MeasureRow(MEASUREITEMSTRUCT& item) const;
    int CompareRows(LONG key1, LONG key2, int type, int direction) const;
    static int CompareRowValues(const TaskRow& a, const TaskRow& b, int type, int direction);
    void SortByColumn(int position, int direction);
    void Resort();

    // Commands (TaskListCommands.cpp).
    void OnTap(int index, int position);
    void ToggleComplete();
    void OpenTask();
    void NewTask();
    void DeleteSelected();
    void SetComplete(int value);
    void SetImportance(int value);
    void CopyTask();
    void UndoLast();
    void SortByHeader(int position);
    void ShowPopupMenu(int position, POINT point);
    void PickDate(int index, int field, POINT point);
    void RunOptions();
    int CompleteAt(int index);
    int ImportanceAt(int index);

    HWND ListWindow() const { return listWindow; }
    ColumnSet* Columns() const { return columns; }
    TaskRowList* Rows() const { return rows; }
    // The rows' ranks while the list control sorts its items.
    const SortRanks& Ranks() const { return sortRanks; }
    TaskStore* Store() const { return store; }
    Settings& LiveSettings() { return settings; }
    const WString& Restriction() const { return restriction; }
    const WString& ViewTitle() const { return viewTitle; }
    // The row spacing actually used: the setting held to 0..kMaxRowSpacing.
    int RowSpacing() const;

    static constexpr int kMaxRowSpacing = 64;

private:
    void ToggleCompleteAt(int index);
    void ShowOptionsMessage(UINT stringId);
    TaskRecord* TaskAt(int index);
    // Runs the program's task editor on the record: 1 when the user confirmed a change.
    int RunEditor(TaskRecord& record);
    void SaveWithBusyDisplay(TaskRecord& record);
    void BeginBusy();
    void EndBusy();
    bool MoreNotificationsWaiting() const;
    void AfterStoreChange();
    void InsertRowItem(LONG key);
    int PrepareMenu(int position, HMENU& menu);
    void SetTitleWithDate(UINT stringId, const WCHAR* date);
    void SortItems(LPARAM value);

    HWND listWindow;
    HWND frameWindow;
    HINSTANCE instance;
    HMODULE resourceLibrary;
    WString title;
    TaskListHost& frame;
    DeviceDatabase* taskDatabase;
    TaskStore* store;
    TaskRowList* rows;
    ColumnSet* columns;
    int& useKctrl;
    FrameSettings& frameSettings;
    HBITMAP completeBitmap;
    HBITMAP incompleteBitmap;
    HBITMAP importanceBitmaps[3];
    int kanjiTextHeight;
    HFONT listFont;
    HFONT rowFonts[kRowClassCount];
    DWORD listStyle;
    WString restriction;
    WString viewTitle;
    LONG selectedKey;
    Settings settings;
    WCHAR textBuffer[4096];
    HMENU generalMenu;
    HMENU completionMenu;
    HMENU importanceMenu;
    bool countsStale = false;  // a change waits for the counts to be shown
    SortRanks sortRanks;
};
