// The list controller on a real store: the fill for a view, the default order, counts and
// title in the status texts, the selection kept across a refresh, fonts, header, save and
// reset.
#include "TaskListFixture.h"

namespace {

using tasklisttest::ListFixture;
using tasklisttest::TaskValues;

// Drives the task list view through ListFixture. Each test seeds tasks through the second store
// session, calls Open to build and fill the list, then works it with Refresh, LiveSettings,
// Columns, CreateFonts, SaveState or ResetToDefaults. It checks the list window, the rows, the two
// status texts and the raw registry values. The status texts read as "shown/stored" in part 0 and
// the view's title in part 1.
class TaskListViewTest : public ListFixture {};

}  // namespace

TEST_F(TaskListViewTest, FreshDeviceOpensAnEmptyListWithItsColumns)
{
    TaskListView& view = Open();
    HWND window = view.ListWindow();
    EXPECT_EQ(ListView_GetItemCount(window), 0);
    WCHAR title[32] = {};
    GetWindowTextW(window, title, 32);
    EXPECT_EQ(std::u16string(title), u"TaskView");
    DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    // The owner-draw bit is checked apart from the rest of the style, which must match exactly.
    EXPECT_EQ(style & ~LVS_OWNERDRAWFIXED, 0x50000805u);
    EXPECT_TRUE(style & LVS_OWNERDRAWFIXED);
    EXPECT_EQ(ListView_GetExtendedListViewStyle(window), 0x32u);
    EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(window)), 4);
    EXPECT_TRUE(IsWindowVisible(ListView_GetHeader(window)));
    RECT rect{};
    GetWindowRect(window, &rect);
    // The list starts under the bands strip and reaches the bottom of the host's client area.
    EXPECT_EQ(rect.top, kBandsHeight);
    EXPECT_EQ(rect.bottom, 320);
    EXPECT_EQ(status[0], u"0/0");
    EXPECT_EQ(status[1], u"");
    // Open leaves keyboard focus on the list.
    EXPECT_EQ(GetFocus(), window);
}

// The default sort order (subject up, importance down, due date up) applied one key after
// another: by due date, then high importance first, then by subject.
TEST_F(TaskListViewTest, FillShowsEveryTaskInTheDefaultOrder)
{
    AddAll({
        {.subject = u"b later", .due = 20},
        {.subject = u"undated"},
        {.subject = u"a later", .due = 20},
        {.subject = u"urgent later", .due = 20, .importance = kImportanceHigh},
        {.subject = u"early", .due = 2, .importance = kImportanceLow},
        {.subject = u"Another undated"},
    });
    Open();
    // Undated tasks come last, with "Another undated" ahead of "undated" by subject.
    EXPECT_EQ(Subjects(), (std::vector<std::u16string>{u"early", u"urgent later", u"a later", u"b later",
                                                       u"Another undated", u"undated"}));
    EXPECT_EQ(status[0], u"6/6");
}

TEST_F(TaskListViewTest, ViewsShowTheirTasksAndTheCountsOfShownAndStored)
{
    // Twelve completed tasks, three of them replaced by open ones, so the stored count stays 12 in
    // every view.
    std::vector<TaskValues> tasks(12, TaskValues{.subject = u"done", .complete = true});
    tasks[3] = {.subject = u"open 1"};
    tasks[7] = {.subject = u"open 2", .due = 16};
    tasks[9] = {.subject = u"open 3", .due = 30};
    AddAll(tasks);
    TaskListView& view = Open();
    view.Refresh(kViewOpen);
    // Open 2 (due on the 16th) comes before open 3 (due on the 30th), and the undated open 1 comes
    // last.
    EXPECT_EQ(Subjects(), (std::vector<std::u16string>{u"open 2", u"open 3", u"open 1"}));
    EXPECT_EQ(status[0], u"3/12");
    view.Refresh(kViewDueToday);
    // Only the task due on the clock's day matches the due-today view.
    EXPECT_EQ(Subjects(), std::vector<std::u16string>{u"open 2"});
    EXPECT_EQ(status[0], u"1/12");
    EXPECT_EQ(status[1], u"Due on 12/16/2026");
    view.Refresh(kViewAll);
    EXPECT_EQ(status[0], u"12/12");
    EXPECT_EQ(status[1], u"All tasks");
}

TEST_F(TaskListViewTest, SelectionSurvivesARefreshWhileTheTaskStillMatches)
{
    std::vector<TaskValues> tasks;
    // Forty tasks with due days cycling from 1 to 28; only index 35 is complete.
    for (int i = 0; i < 40; ++i)
        tasks.push_back({.subject = u"task", .due = 1 + i % 28, .complete = i == 35});
    std::vector<LONG> oids = AddAll(tasks);
    TaskListView& view = Open();
    // oids[34] is still open, so it stays in the open view.
    int index = view.IndexOfKey(oids[34]);
    Select(index);
    ListView_EnsureVisible(view.ListWindow(), index, FALSE);
    view.Refresh(kViewOpen);
    ASSERT_GE(view.SelectedIndex(), 0);
    EXPECT_EQ(view.KeyAt(view.SelectedIndex()), oids[34]);
    // A mask of 3 covers LVIS_SELECTED and LVIS_FOCUSED together.
    EXPECT_EQ(ListView_GetItemState(view.ListWindow(), view.SelectedIndex(), 3u), 3u) << "selected and focused";
    int top = ListView_GetTopIndex(view.ListWindow());
    int perPage = ListView_GetCountPerPage(view.ListWindow());
    EXPECT_TRUE(view.SelectedIndex() >= top && view.SelectedIndex() < top + perPage) << "scrolled into view";

    Select(view.IndexOfKey(oids[0]));
    // Completing the selected task through the other session takes it out of the open view at the
    // next refresh.
    Edit(oids[0], [](TaskRecord& record) { record.Complete = true; });
    view.Refresh(kViewOpen);
    // With no matching key, no item is selected and the list scrolls back to its top.
    EXPECT_EQ(view.SelectedIndex(), -1) << "the task no longer matches";
    EXPECT_EQ(ListView_GetTopIndex(view.ListWindow()), 0);
}

TEST_F(TaskListViewTest, RejectedRestrictionShowsEveryTask)
{
    AddAll({{.subject = u"one"}, {.subject = u"two", .complete = true}});
    TaskListView& view = Open();
    // The view is handed a restriction string it rejects; the fill then shows the open and the
    // completed task alike.
    view.LiveSettings().restrictDate = u"[DueDate]<";
    view.Refresh(kViewSaved);
    EXPECT_EQ(ListView_GetItemCount(view.ListWindow()), 2);
    EXPECT_EQ(status[0], u"2/2");
}

TEST_F(TaskListViewTest, CategoriesAreReadOnlyWhenTheirColumnIsShown)
{
    LONG oid = Add({.subject = u"filed", .categories = u"Work"});
    TaskListView& view = Open();
    // The categories column is not among the shown columns, so the row does not carry categories.
    EXPECT_EQ(std::u16string(view.Rows()->Find(oid)->Categories()), u"");
    view.Columns()->SetSlot(4, kColumnCategories);
    // Putting the categories column in slot 4 and rebuilding the columns makes the next refresh
    // read categories into the rows.
    view.Columns()->CreateListColumns();
    view.Refresh(kViewSaved);
    EXPECT_EQ(std::u16string(view.Rows()->Find(oid)->Categories()), u"Work");
}

TEST_F(TaskListViewTest, RowSpacingSetsTheRowHeightAndHeaderVisibilitySurvivesNewFonts)
{
    AddAll({{.subject = u"a"}, {.subject = u"b"}});
    TaskListView& view = Open();
    RECT row{};
    ListView_GetItemRect(view.ListWindow(), 0, &row, LVIR_BOUNDS);
    int plain = row.bottom - row.top;
    view.LiveSettings().interlinearHeight = 6;
    view.LiveSettings().showColumnHeader = 0;
    view.CreateFonts();
    ListView_GetItemRect(view.ListWindow(), 0, &row, LVIR_BOUNDS);
    // Spacing 6 must grow the row by more than 4 pixels.
    EXPECT_GT(row.bottom - row.top, plain + 4);
    // The frame font asks for the default size (12 pixels); the list's grows by 6 - 1.
    HFONT font = HFONT(static_cast<DWORD>(SendMessageW(view.ListWindow(), WM_GETFONT, 0, 0)));
    LOGFONTW logFont{};
    GetObjectW(font, sizeof logFont, &logFont);
    EXPECT_EQ(logFont.lfHeight, -17);
    EXPECT_FALSE(IsWindowVisible(ListView_GetHeader(view.ListWindow())));
    // Rebuilding fonts must not show a header the settings hid.
    view.CreateFonts();
    EXPECT_FALSE(IsWindowVisible(ListView_GetHeader(view.ListWindow()))) << "stays hidden";
    view.ApplyHeaderVisibility(1);
    EXPECT_TRUE(IsWindowVisible(ListView_GetHeader(view.ListWindow())));
    // Toggling the header keeps the owner-draw style.
    EXPECT_TRUE(GetWindowLongW(view.ListWindow(), GWL_STYLE) & LVS_OWNERDRAWFIXED);
}

TEST_F(TaskListViewTest, DamagedRowSpacingIsHeldToItsRange)
{
    struct Case {
        int stored;
        int used;
    };
    // Negative values and INT_MIN clamp to 0, INT_MAX clamps to kMaxRowSpacing, and 10 passes
    // unchanged.
    const Case cases[] = {{0, 0}, {10, 10}, {-4, 0}, {0x7FFFFFFF, TaskListView::kMaxRowSpacing},
                          {static_cast<int>(0x80000000u), 0}};
    TaskListView& view = Open();
    for (const Case& c : cases) {
        view.LiveSettings().interlinearHeight = c.stored;
        EXPECT_EQ(view.RowSpacing(), c.used) << c.stored;
        view.CreateFonts();  // no overflow, no crash
    }
}

TEST_F(TaskListViewTest, JapaneseTextLibrarySetsTheListFontFromItsHeight)
{
    TaskListView& view = Open(1);
    view.LiveSettings().interlinearHeight = 4;
    view.CreateFonts();
    HFONT font = HFONT(static_cast<DWORD>(SendMessageW(view.ListWindow(), WM_GETFONT, 0, 0)));
    LOGFONTW logFont{};
    GetObjectW(font, sizeof logFont, &logFont);
    EXPECT_EQ(std::u16string(logFont.lfFaceName), u"Tahoma");
    // With spacing 4 the expected height works out to exactly the library's font height.
    EXPECT_EQ(logFont.lfHeight, -(kanji->FontHeight() + 4 - 4));
}

// The library draws a line of its own font in every row: the row holds it and the spacing,
// though the list font alone would make a smaller row.
TEST_F(TaskListViewTest, RowsHoldALineOfTheJapaneseTextLibrary)
{
    Add({.subject = u"a"});
    for (int spacing : {0, 4, 9}) {
        // A new list is opened for each spacing; the reset at the end of the loop destroys it
        // first, so two lists never share the host at once.
        TaskListView& view = Open(1);
        view.LiveSettings().interlinearHeight = spacing;
        view.CreateFonts();
        RECT row{};
        ListView_GetItemRect(view.ListWindow(), 0, &row, LVIR_BOUNDS);
        // The row must fit the library's line plus the spacing, for example FontHeight + 9 in the
        // last pass.
        EXPECT_GE(row.bottom - row.top, kanji->FontHeight() + spacing) << spacing;
        list.reset();
    }
}

TEST_F(TaskListViewTest, SaveWritesSettingsAndColumnsAndResetPutsBackTheDefaults)
{
    AddAll({{.subject = u"one"}, {.subject = u"two", .complete = true}});
    TaskListView& view = Open();
    view.Refresh(kViewOpen);
    // Column 3 set to 100 pixels is saved as ColumnWidthofVCType2.
    view.Columns()->SetWidth(3, 100);
    view.LiveSettings().interlinearHeight = 3;
    view.SaveState();
    EXPECT_EQ(ReadNumber(u"ColumnWidthofVCType2"), 100);
    EXPECT_EQ(ReadNumber(u"InterlinearHeight"), 3);
    // The reset brings back the default fill, so both tasks show, along with column width 168 and
    // spacing 0.
    view.ResetToDefaults();
    EXPECT_EQ(ListView_GetItemCount(view.ListWindow()), 2) << "the filters are gone";
    EXPECT_EQ(ListView_GetColumnWidth(view.ListWindow(), 3), 168);
    EXPECT_EQ(view.RowSpacing(), 0);
    // The registry still holds the saved values because the reset writes nothing.
    EXPECT_EQ(ReadNumber(u"ColumnWidthofVCType2"), 100) << "nothing saved by the reset";
    EXPECT_EQ(ReadNumber(u"InterlinearHeight"), 3);
}

TEST_F(TaskListViewTest, ClosingSavesTheViewAndTheNextOpenBringsItBack)
{
    AddAll({{.subject = u"one"}, {.subject = u"two", .complete = true}});
    TaskListView& view = Open();
    view.Refresh(kViewCompleted);
    // Destroying the list saves the completed view, and the next Open fills from the saved view,
    // so only the completed task shows.
    list.reset();
    Open();
    EXPECT_EQ(Subjects(), std::vector<std::u16string>{u"two"});
}
