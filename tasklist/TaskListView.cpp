// The task list controller's life, the fill of the list from a store query, its fonts and
// header, the counts in the status bar and the small queries on the list window.
#include "tasklist/TaskListView.h"

#include "core/Format.h"
#include "editor/DeviceDatabase.h"
#include "frame/FrameSettings.h"
#include "loader/Resources.h"
#include "resources/vkres/ResourceIds.h"
#include "tasklist/TaskListHost.h"
#include "text/KanjiControls.h"
#include "user/User.h"

#include <new>

namespace {

// The one list that the sort callback and the drawing code reach through Current(); the
// constructor sets it, and the destructor clears it only while it still points at this list.
TaskListView* gCurrentList = nullptr;

// Report view with single selection. Open copies this into listStyle, and CreateFonts later adds
// LVS_OWNERDRAWFIXED to that copy.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | LVS_ALIGNLEFT | LVS_SINGLESEL | LVS_REPORT;
// Header drag and drop lets the user reorder the columns, which is why cells are drawn through the
// column set's slot order rather than a fixed one.
constexpr DWORD kListExtendedStyle = LVS_EX_SUBITEMIMAGES | LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT;

HBITMAP LoadPicture(HMODULE library, UINT id)
{
    return LoadBitmapW(library, MAKEINTRESOURCEW(id));
}

HMENU LoadMenuResource(HMODULE library, UINT id)
{
    return LoadMenuW(library, MAKEINTRESOURCEW(id));
}

// The em height of a font as the platform makes it: a stored height of 0 asks for the
// platform's default size, which only the font itself can tell.
int EmHeight(const LOGFONTW& logFont)
{
    // A nonzero stored height is taken by its size alone, so -12 and 12 both give 12. INT32_MIN
    // goes to the measuring path because negating it would overflow.
    if (logFont.lfHeight != 0 && logFont.lfHeight != INT32_MIN)
        return logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight;
    HFONT font = CreateFontIndirectW(&logFont);
    // A null device context gives a memory context matching the screen, which is enough to measure
    // the font.
    HDC dc = CreateCompatibleDC(HDC());
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    // The em height leaves out the internal leading. With tmHeight 16 and tmInternalLeading 3,
    // this returns 13.
    return metrics.tmHeight - metrics.tmInternalLeading;
}

}  // namespace

TaskListView* TaskListView::Current()
{
    return gCurrentList;
}

// Loads every bitmap, menu and setting the list needs; the destructor frees each handle.
// kanjiTextHeight stays 0 unless the Japanese text library is both switched on and present.
TaskListView::TaskListView(HWND frameWindowHandle, HINSTANCE instanceHandle, HMODULE resources,
                           const WCHAR* titleText, TaskListHost& host, int& useKctrlSwitch,
                           FrameSettings& frameSettingsRecord)
    : listWindow(), frameWindow(frameWindowHandle), instance(instanceHandle), resourceLibrary(resources),
      title(titleText), frame(host), taskDatabase(nullptr), store(nullptr), rows(nullptr), columns(nullptr),
      useKctrl(useKctrlSwitch), frameSettings(frameSettingsRecord), kanjiTextHeight(0), listFont(), rowFonts(),
      listStyle(kListStyle), selectedKey(0), textBuffer()
{
    gCurrentList = this;
    completeBitmap = LoadPicture(resourceLibrary, IDB_COMPLETE);
    incompleteBitmap = LoadPicture(resourceLibrary, IDB_INCOMPLETE);
    // Indexed by a row's importance value, so 0 is low and 2 is high; DrawRow draws only values 0
    // to 2.
    importanceBitmaps[0] = LoadPicture(resourceLibrary, IDB_IMPORTANCE_LOW);
    importanceBitmaps[1] = LoadPicture(resourceLibrary, IDB_IMPORTANCE_NORMAL);
    importanceBitmaps[2] = LoadPicture(resourceLibrary, IDB_IMPORTANCE_HIGH);
    if (useKctrl && KanjiControls::Current())
        kanjiTextHeight = KanjiControls::Current()->FontHeight();
    settings.Load();
    generalMenu = LoadMenuResource(resourceLibrary, IDR_POPUP_GENERAL);
    completionMenu = LoadMenuResource(resourceLibrary, IDR_POPUP_COMPLETION);
    importanceMenu = LoadMenuResource(resourceLibrary, IDR_POPUP_IMPORTANCE);
}

// Settings are saved first. The list window is destroyed before the list and row fonts are
// deleted, so it never holds a deleted font. The store is deleted last, after the database it was
// opened beside.
TaskListView::~TaskListView()
{
    settings.Save();
    if (rows) {
        rows->Clear();
        delete rows;
        rows = nullptr;
    }
    delete columns;  // saves itself
    columns = nullptr;
    if (listWindow && IsWindow(listWindow))
        DestroyWindow(listWindow);
    listWindow = HWND();
    DeleteObject(completeBitmap);
    DeleteObject(incompleteBitmap);
    for (HBITMAP bitmap : importanceBitmaps)
        DeleteObject(bitmap);
    DestroyMenu(generalMenu);
    DestroyMenu(completionMenu);
    DestroyMenu(importanceMenu);
    if (listFont)
        DeleteObject(listFont);
    for (HFONT font : rowFonts)
        if (font)
            DeleteObject(font);
    if (taskDatabase) {
        taskDatabase->Close();
        delete taskDatabase;
        taskDatabase = nullptr;
    }
    delete store;  // logs off
    store = nullptr;
    if (gCurrentList == this)
        gCurrentList = nullptr;
}

// Returns 1 only when the window, database, store, rows and columns all exist. On 0, whatever was
// already made stays for the destructor to free. The store and columns are given the list window,
// so the window must come first.
int TaskListView::Open()
{
    RECT area{};
    frame.GetListArea(area);
    listWindow = CreateWindowExW(0, WC_LISTVIEWW, u"TaskView", kListStyle, area.left, area.top,
                                 area.right - area.left, area.bottom - area.top, frameWindow, HMENU(), instance,
                                 nullptr);
    if (!listWindow)
        return 0;
    // listStyle follows the window's style, so the later style changes in CreateFonts and
    // ApplyHeaderVisibility start from it.
    listStyle = kListStyle;
    ShowWindow(listWindow, SW_SHOW);
    UpdateWindow(listWindow);
    ListView_SetExtendedListViewStyle(listWindow, kListExtendedStyle);

    taskDatabase = new (std::nothrow) DeviceDatabase;
    UINT problem = 0;
    if (!taskDatabase)
        problem = IDS_ERR_DATABASE_MEMORY;
    else if (taskDatabase->Open(u"Tasks Database", CEDB_AUTOINCREMENT, frameWindow) == INVALID_HANDLE_VALUE)
        problem = IDS_ERR_DATABASE_OPEN;
    if (problem) {
        // textBuffer holds 4096 characters, the same limit ShowOptionsMessage passes.
        LoadStringW(resourceLibrary, problem, textBuffer, 4096);
        MessageBoxW(listWindow, textBuffer, nullptr, MB_ICONHAND);
        return 0;
    }

    store = new (std::nothrow) TaskStore(listWindow, resourceLibrary);
    if (!store)
        return 0;
    store->Open();  // a failed logon has told the user; the list then stays empty
    rows = new (std::nothrow) TaskRowList;
    if (!rows)
        return 0;
    columns = new (std::nothrow) ColumnSet(listWindow, resourceLibrary);
    if (!columns)
        return 0;
    columns->LoadFromRegistry();
    columns->CreateListColumns();
    CreateFonts();
    FocusList();
    return 1;
}

// An item carries only its task key. Its text is drawn from the row found by that key, and index 0
// puts each new item at the top.
void TaskListView::InsertRowItem(LONG key)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = 0;
    item.lParam = key;
    ListView_InsertItem(listWindow, &item);
}

// Items go in at the top, so until the sort they stand in the reverse of the store's order.
void TaskListView::Refresh(int viewCode)
{
    if (!listWindow || !store || !rows || !columns)
        return;
    // The selection is kept by key, not index, because every item is deleted and the sort moves
    // the task to a new index.
    int selected = SelectedIndex();
    selectedKey = selected >= 0 ? KeyAt(selected) : 0;
    ApplyViewCode(viewCode);
    BeginBusy();
    // An empty restriction queries with null rather than an empty text.
    store->Query(restriction.IsEmpty() ? nullptr : restriction.Text());
    int count = store->Count();
    rows->Clear();
    ListView_DeleteAllItems(listWindow);
    if (count > 0) {
        ListView_SetItemCount(listWindow, count);
        rows->Reserve(count);
    }
    store->First();
    // Categories are read only when their column is shown; otherwise the cheaper summary read is
    // used.
    ReadMode mode = columns->ShowsCategories() ? ReadMode::Full : ReadMode::Summary;
    // Stops at the query's count, a failed read, a failed append, or when the store cannot move to
    // the next task. Each record is released before moving on.
    for (int i = 0; i < count; ++i) {
        TaskRecord* record = store->ReadCurrentTask(mode);
        if (!record)
            break;
        TaskRow* row = rows->Append(*record);
        if (row)
            InsertRowItem(row->key);
        store->ReleaseRecord(record);
        if (!row || !store->Next())
            break;
    }
    store->EndQuery();
    // Resort puts the reversed insertion order into the saved sort order and resets the sort
    // arrows.
    Resort();
    int index = selectedKey ? IndexOfKey(selectedKey) : -1;
    if (index >= 0) {
        ListView_SetItemState(listWindow, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(listWindow, index, FALSE);
    }
    selectedKey = 0;
    ShowCounts();
    // Part 0 holds the counts from ShowCounts, and part 1 holds the view's name.
    frame.SetStatusText(1, viewTitle.Text());
    EndBusy();
}

// There is no count of nested calls. Inside Refresh, Resort's EndBusy turns drawing back on before
// Refresh's own EndBusy.
void TaskListView::BeginBusy()
{
    SetCursor(LoadCursorW(HINSTANCE(), IDC_WAIT));
    SendMessageW(listWindow, WM_SETREDRAW, FALSE, 0);
}

void TaskListView::EndBusy()
{
    SendMessageW(listWindow, WM_SETREDRAW, TRUE, 0);
    SetCursor(HCURSOR());
}

void TaskListView::ShowCounts()
{
    // 0xFFFF is shown when there is no database. The text reads "shown/stored", for example
    // "12/40".
    WORD stored = taskDatabase ? taskDatabase->RecordCount() : 0xFFFF;
    WCHAR counts[32];
    // The row count includes tasks added by notifications that the view would not match.
    wnsprintfW(counts, 32, u"%d/%d", rows ? rows->Count() : 0, static_cast<int>(stored));
    frame.SetStatusText(0, counts);
}

void TaskListView::Resize()
{
    if (!listWindow)
        return;
    RECT area{};
    frame.GetListArea(area);
    MoveWindow(listWindow, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

void TaskListView::FocusList()
{
    if (listWindow)
        SetFocus(listWindow);
}

void TaskListView::SaveState()
{
    settings.Save();
    if (columns)
        columns->SaveToRegistry();
}

// The fonts and the header follow the defaults at once, as the rows' spacing does; nothing
// is saved.
void TaskListView::ResetToDefaults()
{
    settings.SetDefaults();
    if (columns) {
        columns->SetDefaults();
        columns->CreateListColumns();
    }
    CreateFonts();
    Refresh(kViewSaved);
}

int TaskListView::RowSpacing() const
{
    int spacing = settings.interlinearHeight;
    // Clamps to 0 through kMaxRowSpacing, so -3 becomes 0.
    return spacing < 0 ? 0 : (spacing > kMaxRowSpacing ? kMaxRowSpacing : spacing);
}

// The list font only sets the row height; the rows are drawn in the row fonts (or by the
// Japanese text library, which has fonts of its own).
void TaskListView::CreateFonts()
{
    if (listFont)
        DeleteObject(listFont);
    listFont = HFONT();
    for (HFONT& font : rowFonts) {
        if (font)
            DeleteObject(font);
        font = HFONT();
    }
    int spacing = RowSpacing();
    if (useKctrl) {
        // The font's pixel height gives the row room for a kanji line. With a kanji height of 16
        // and spacing 4, it is 16 + 4 - 4 = 16 pixels.
        listFont = CreateFontByPixels(u"Tahoma", kanjiTextHeight + spacing - 4, 0);
    } else {
        LOGFONTW logFont = frameSettings.frameFont.logFont;
        // A negative height asks for that em height. With an em of 12 and spacing 4, this is -15,
        // so the row is 5 pixels taller than the font's text needs.
        logFont.lfHeight = 1 - spacing - EmHeight(logFont);
        listFont = CreateFontIndirectW(&logFont);
        for (int k = 0; k < kRowClassCount; ++k)
            rowFonts[k] = CreateFontIndirectW(&settings.viewFonts[k].logFont);
    }
    if (!listWindow)
        return;
    SendMessageW(listWindow, WM_SETFONT, static_cast<WPARAM>(listFont.value), TRUE);
    // Owner-draw fixed hands each row to DrawRow and its height to MeasureRow.
    listStyle |= LVS_OWNERDRAWFIXED;
    SetWindowLongW(listWindow, GWL_STYLE, static_cast<LONG>(listStyle));
    // Called last because it rereads the window style that was just set.
    ApplyHeaderVisibility(settings.showColumnHeader);
}

void TaskListView::ApplyHeaderVisibility(int show)
{
    if (!listWindow)
        return;
    // The window's own style is read rather than listStyle, so bits set on the window elsewhere
    // are kept.
    DWORD style = static_cast<DWORD>(GetWindowLongW(listWindow, GWL_STYLE));
    style = show ? style & ~LVS_NOCOLUMNHEADER : style | LVS_NOCOLUMNHEADER;
    listStyle = style;
    SetWindowLongW(listWindow, GWL_STYLE, static_cast<LONG>(style));
}

int TaskListView::SelectedIndex() const
{
    if (!listWindow)
        return -1;
    // The list allows a single selection, so the first selected item is the only one; -1 means
    // none.
    return ListView_GetNextItem(listWindow, -1, LVNI_SELECTED);
}

LONG TaskListView::KeyAt(int index) const
{
    if (!listWindow || index < 0)
        return 0;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // Returns 0 both for no item and for a failed read; TaskAt and the commands treat 0 as "no
    // task".
    if (!ListView_GetItem(listWindow, &item))
        return 0;
    return static_cast<LONG>(item.lParam);
}

int TaskListView::IndexOfKey(LONG key) const
{
    if (!listWindow)
        return -1;
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = key;
    // Searches every item from the first one and returns -1 when no item has this key.
    return ListView_FindItem(listWindow, -1, &find);
}
