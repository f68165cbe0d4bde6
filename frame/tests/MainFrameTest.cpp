// The main frame on a temporary device: its window, the commands it maps to views and list
// commands, the list's and the header's notifications, and what it saves when it goes.
#include "frame/tests/FrameTestSupport.h"

#include "commctrl/CommCtrl.h"
#include "display/Display.h"
#include "frame/MainFrame.h"
#include "resources/vkres/ResourceIds.h"
#include "tasklist/TaskListView.h"
#include "testing/ClockForTests.h"
#include "testing/MessageRecorder.h"
#include "text/KanjiControls.h"
#include "user/User.h"

#include <memory>

namespace {

// Builds a date in December 2026, the month of the FrameTest clock; every field but year, month
// and day stays zero.
SYSTEMTIME December(int day)
{
    SYSTEMTIME time{};
    time.wYear = 2026;
    time.wMonth = 12;
    time.wDay = static_cast<WORD>(day);
    return time;
}

// Sends a full press, KeyDown then KeyUp, through the display's input queue, so the key goes to
// whichever window has the focus, as a user's would. Nothing is delivered until the caller pumps.
void InjectKey(UINT key)
{
    using Type = platform::InputEvent::Type;
    for (Type type : {Type::KeyDown, Type::KeyUp}) {
        platform::InputEvent event;
        event.type = type;
        event.key = key;
        platform::Display::Instance().Inject(event);
    }
}

class MainFrameTest : public frametest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // A second store on the same device, opened with no window. Tests write tasks through it
        // the way another program would.
        other = std::make_unique<TaskStore>(HWND(), resources);
        ASSERT_TRUE(other->Open());
    }
    void TearDown() override
    {
        // CloseFrame runs first, so the frame goes before the second store. FrameTest::TearDown
        // calls it again and then finds frame empty.
        CloseFrame();
        other.reset();
        FrameTest::TearDown();
    }
    // A due of 0 leaves DueDate unset, and any other value is that December day, so 1 gives
    // 12/1/2026. The Oid is read from record after CreateTask, and Stored later looks the task up
    // by it.
    LONG Add(const char16_t* subject, int due = 0, bool complete = false)
    {
        TaskRecord record;
        record.Subject = subject;
        if (due)
            record.DueDate.Set(December(due));
        record.Complete = complete;
        EXPECT_TRUE(other->CreateTask(record));
        return record.Oid;
    }
    TaskListView& List() { return *frame->TaskList(); }
    std::string Restriction() { return platform::Utf16ToUtf8(List().Restriction().Text()); }
    std::string Title() { return platform::Utf16ToUtf8(List().ViewTitle().Text()); }
    void Select(int index)
    {
        ListView_SetItemState(List().ListWindow(), index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    bool Stored(LONG oid, TaskRecord& copy)
    {
        // Copies the record before releasing it, so the caller keeps nothing the store owns. The
        // result tells whether the oid still exists, which the delete checks rely on.
        TaskRecord* record = other->GetTaskByOid(oid);
        if (record)
            copy = *record;
        other->ReleaseRecord(record);
        return record != nullptr;
    }

    std::unique_ptr<TaskStore> other;
};

}  // namespace

TEST_F(MainFrameTest, FillsTheScreenWithTheListInIt)
{
    MainFrame& main = Start();
    // One 32-character buffer is reused, first for the class name and then for the title.
    WCHAR text[32] = {};
    GetClassNameW(main.Window(), text, 32);
    EXPECT_EQ(std::u16string(text), u"Varnock");
    GetWindowTextW(main.Window(), text, 32);
    EXPECT_EQ(std::u16string(text), u"Varnock");
    RECT rect{};
    GetWindowRect(main.Window(), &rect);
    EXPECT_EQ(rect.right - rect.left, platform::Display::Instance().Width());
    EXPECT_EQ(rect.bottom - rect.top, platform::Display::Instance().Height());
    EXPECT_TRUE(SendMessageW(main.Window(), WM_GETICON, ICON_SMALL, 0));
    EXPECT_EQ(GetParent(List().ListWindow()), main.Window());
    EXPECT_EQ(main.StatusText(0), WString(u"0/0"));
}

// Each row: a command, then the restriction and title of the view it shows.
TEST_F(MainFrameTest, ViewCommandsShowTheirViews)
{
    struct Case {
        UINT command;
        const char* restriction;
        const char* title;
    };
    // All rows run in order on one frame, so each expectation is for the view that the earlier
    // commands left behind, not a fresh one. IDM_VIEW_COMPLETED, for example, is expected to keep
    // the due-date clause and the Later title. Today is 12/16/2026 by the test clock, and a week
    // on is 16 + 7 = 12/23/2026.
    const Case cases[] = {
        {IDM_VIEW_ACTIVE, "[Complete]=0", ""},
        {IDM_VIEW_DUE_TODAY, "[Complete]=0 AND [DueDate]=\"12/16/2026\"", "Due on 12/16/2026"},
        {IDM_VIEW_NAME_REVIEW, "[Complete]=0 AND [DueDate]=\"12/16/2026\"", "Review"},
        {IDM_VIEW_NAME_FOCUS, "[Complete]=0 AND [DueDate]=\"12/16/2026\"", "Focus"},
        {IDM_VIEW_NAME_LATER, "[Complete]=0 AND [DueDate]=\"12/16/2026\"", "Later"},
        {IDM_VIEW_COMPLETED, "[Complete]=1 AND [DueDate]=\"12/16/2026\"", "Later"},
        {IDM_VIEW_DUE_BY_TODAY, "[Complete]=1 AND [DueDate]<=\"12/16/2026\"", "Due by 12/16/2026"},
        {IDM_VIEW_DUE_WITHIN_WEEK, "[Complete]=1 AND [DueDate]<=\"12/23/2026\"", "Due within 7 days"},
        {IDM_VIEW_UNDATED, "[Complete]=1 AND [StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"",
         "No start or due date"},
        {IDM_VIEW_ANY_COMPLETION, "[StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "No start or due date"},
        {IDM_VIEW_RELOAD, "[StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "No start or due date"},
        {IDM_VIEW_RELOAD_2, "[StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "No start or due date"},
        {IDM_REFRESH, "[StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "No start or due date"},
        {IDM_VIEW_ALL, "", "All tasks"},
    };
    Start();
    for (const Case& c : cases) {
        Command(c.command);
        EXPECT_EQ(Restriction(), c.restriction) << c.command;
        EXPECT_EQ(Title(), c.title) << c.command;
        EXPECT_EQ(platform::Utf16ToUtf8(frame->StatusText(1).Text()), c.title) << c.command;
    }
}

TEST_F(MainFrameTest, TaskCommandsReachTheSelectedTask)
{
    LONG oid = Add(u"a");
    Start();
    Select(0);
    struct Case {
        UINT command;
        bool complete;
        LONG importance;
    };
    // The expectations build on each other: after Mark Complete and then Importance High, the task
    // is both complete and high, and Mark Incomplete keeps the high importance.
    const Case cases[] = {
        {IDM_MARK_COMPLETE, true, kImportanceNormal},   {IDM_IMPORTANCE_HIGH, true, kImportanceHigh},
        {IDM_MARK_INCOMPLETE, false, kImportanceHigh},  {IDM_IMPORTANCE_LOW, false, kImportanceLow},
        {IDM_IMPORTANCE_NORMAL, false, kImportanceNormal},
    };
    for (const Case& c : cases) {
        Command(c.command);
        TaskRecord stored;
        ASSERT_TRUE(Stored(oid, stored));
        EXPECT_EQ(stored.Complete, c.complete) << c.command;
        EXPECT_EQ(stored.Importance, c.importance) << c.command;
    }
    // Undo is expected to take back only the last command, Importance Normal, so importance
    // returns to Low.
    Command(IDM_UNDO);
    TaskRecord stored;
    Stored(oid, stored);
    EXPECT_EQ(stored.Importance, kImportanceLow);
    Command(IDM_DUPLICATE_TASK);
    EXPECT_EQ(ListView_GetItemCount(List().ListWindow()), 2);
    Select(0);
    Command(IDM_DELETE_TASK);
    EXPECT_EQ(ListView_GetItemCount(List().ListWindow()), 1);
}

// Keys reach the list as a user presses them: Backspace deletes, Space toggles, and the
// list has the focus afterwards.
TEST_F(MainFrameTest, ListKeysDeleteAndToggle)
{
    LONG first = Add(u"first", 1);
    LONG second = Add(u"second", 2);
    MainFrame& main = Start();
    // Due on the 1st and the 2nd, first sorts to row 0 in the default earliest-due order, so
    // Select(0) picks it.
    Select(0);
    InjectKey(VK_SPACE);
    usertest::Pump();
    TaskRecord stored;
    ASSERT_TRUE(Stored(first, stored));
    EXPECT_TRUE(stored.Complete);
    EXPECT_EQ(GetFocus(), List().ListWindow());
    // The selection is still on row 0, so Backspace deletes first and leaves second as the only
    // row.
    InjectKey(VK_BACK);
    usertest::Pump();
    EXPECT_FALSE(Stored(first, stored));
    EXPECT_EQ(ListView_GetItemCount(List().ListWindow()), 1);
    EXPECT_EQ(List().KeyAt(0), second);
    EXPECT_EQ(GetFocus(), List().ListWindow());
    (void)main;
}

TEST_F(MainFrameTest, CharactersForTheFrameAreSwallowed)
{
    MainFrame& main = Start();
    EXPECT_EQ(SendMessageW(main.Window(), WM_CHAR, 'a', 0), -1);
}

TEST_F(MainFrameTest, HeaderDragsAndResizesChangeTheColumns)
{
    MainFrame& main = Start();
    HWND header = ListView_GetHeader(List().ListWindow());
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = 80;
    // One NMHEADERW serves both notifications. iItem 3 is expected to be the subject column's
    // header item, so ending a track at 80 pixels sets that column's width.
    NMHEADERW told{};
    told.hdr.hwndFrom = header;
    told.hdr.code = HDN_ENDTRACKW;
    told.iItem = 3;
    told.pitem = &item;
    EXPECT_EQ(SendMessageW(main.Window(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&told)), 0);
    EXPECT_EQ(List().Columns()->WidthOf(kColumnSubject), 80);
    // With the mask switched to HDI_ORDER and iOrder set to 0, the same item becomes an end of
    // drag that moves the subject column to slot 0.
    item.mask = HDI_ORDER;
    item.iOrder = 0;
    told.hdr.code = HDN_ENDDRAG;
    EXPECT_EQ(SendMessageW(main.Window(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&told)), 0);
    EXPECT_EQ(List().Columns()->TypeAtSlot(0), kColumnSubject);
    told.pitem = nullptr;
    EXPECT_EQ(SendMessageW(main.Window(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&told)), 0) << "no item: nothing";
}

TEST_F(MainFrameTest, StoreNotificationsReachTheList)
{
    Start();
    // The task is written after the frame is up, and the pump lets the frame get the store's
    // notice and refill its list.
    Add(u"from elsewhere");
    usertest::Pump();
    EXPECT_EQ(ListView_GetItemCount(List().ListWindow()), 1);
    EXPECT_EQ(frame->StatusText(0), WString(u"1/1"));
}

TEST_F(MainFrameTest, ExitEndsTheLoopAndTheFrameSavesWhenItGoes)
{
    Add(u"a");
    Start();
    Command(IDM_VIEW_COMPLETED);
    List().Columns()->SetWidth(3, 77);
    // No pump follows this send, so the WM_QUIT that Exit leaves behind is still queued for
    // PeekMessageW.
    SendMessageW(frame->Window(), WM_COMMAND, IDM_EXIT, 0);
    MSG msg{};
    EXPECT_TRUE(PeekMessageW(&msg, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE));
    // Destroying the frame is what writes the settings read back below, using the view and the
    // column width set before Exit.
    frame.reset();
    EXPECT_EQ(ReadNumber(u"ColumnWidthofVCType2"), 77);
    std::vector<BYTE> view = ReadValue(u"RestrictComplete");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(view.data())), u"[Complete]=1");
    EXPECT_EQ(ReadNumber(u"ShowStatusBar"), 1);
}

TEST_F(MainFrameTest, ResetPutsBackTheDefaultsWithoutSaving)
{
    Add(u"a");
    Add(u"b", 0, true);
    Start();
    Command(IDM_VIEW_ACTIVE);
    Command(IDM_SAVE_SETTINGS);
    // Save Settings writes the Active view. Reset then shows both tasks again, yet the stored
    // value still reads [Complete]=0, which shows that reset wrote nothing.
    Command(IDM_RESET_DEFAULTS);
    EXPECT_EQ(ListView_GetItemCount(List().ListWindow()), 2);
    std::vector<BYTE> view = ReadValue(u"RestrictComplete");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(view.data())), u"[Complete]=0");
}
