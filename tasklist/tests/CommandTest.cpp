// The list's commands on a real store: each changes the task in the store, and the list
// follows through the notification. The tap-and-hold menus show with their greyed and
// checked items, where the Part places them.
#include "TaskListFixture.h"
#include "app/tests/UiDriver.h"
#include "commctrl/CommCtrl.h"

#include "user/MenuTracker.h"

namespace {

using tasklisttest::ListFixture;
using tasklisttest::TaskValues;

class CommandTest : public ListFixture {
protected:
    // Positions of the default columns.
    static constexpr int kCompletePosition = 0;
    static constexpr int kImportancePosition = 1;
    static constexpr int kDuePosition = 2;
    static constexpr int kSubjectPosition = 3;

    struct ShownMenu {
        bool shown = false;
        RECT rect{};
        std::vector<UINT> states;  // each item's MF_GRAYED and MF_CHECKED
    };
    // Holds at the point (list coordinates) on the column and notes the menu that opens.
    ShownMenu Hold(int position, POINT point)
    {
        ShownMenu seen;
        lastPopup = HMENU();
        platform::SetModalLoopHook([&](HWND) {
            platform::MenuTracker* tracker = platform::MenuTracker::Current();
            if (!tracker)
                return;
            seen.shown = true;
            GetWindowRect(tracker->OpenWindows().front(), &seen.rect);
            for (int i = 0; i < GetMenuItemCount(lastPopup); ++i)
                seen.states.push_back(GetMenuState(lastPopup, static_cast<UINT>(i), MF_BYPOSITION) &
                                      (MF_GRAYED | MF_CHECKED));
            tracker->Cancel();
        });
        list->ShowPopupMenu(position, point);
        platform::SetModalLoopHook(nullptr);
        return seen;
    }
};

constexpr UINT kGrey = MF_GRAYED;
constexpr UINT kCheck = MF_CHECKED;

}  // namespace

TEST_F(CommandTest, TappingTheCompletionCellTogglesThatTaskNotTheSelectedOne)
{
    std::vector<LONG> oids = AddAll({{.subject = u"a", .due = 1}, {.subject = u"b", .due = 2}});
    TaskListView& view = Open();
    Select(0);
    view.OnTap(1, kCompletePosition);
    usertest::Pump();
    EXPECT_TRUE(Stored(oids[1]).Complete);
    EXPECT_FALSE(Stored(oids[0]).Complete);
    EXPECT_EQ(view.Rows()->Find(oids[1])->complete, 1);
    view.OnTap(1, kCompletePosition);
    EXPECT_FALSE(Stored(oids[1]).Complete);
    view.OnTap(7, kCompletePosition);  // below the last item: nothing
    view.OnTap(-1, kCompletePosition);
    EXPECT_EQ(view.Store()->UndoCount(), 2) << "the taps below the items saved nothing";
}

// A single tap opens the task only in single-tap mode; the store's own dialog, which opens
// it with "UsePOOMItemDisplay" 1, does not show on this store yet, and nothing is saved.
TEST_F(CommandTest, ATapElsewhereChangesNoTask)
{
    LONG oid = Add({.subject = u"a"});
    TaskListView& view = Open();
    Select(0);
    for (int singleTap : {0, 1}) {
        for (int storeDialog : {0, 1}) {
            view.LiveSettings().useSingleTap = singleTap;
            view.LiveSettings().usePoomItemDisplay = storeDialog;
            view.OnTap(0, kSubjectPosition);
            view.OnTap(0, kDuePosition);
        }
    }
    usertest::Pump();
    EXPECT_EQ(view.Store()->UndoCount(), 0);
    EXPECT_FALSE(Stored(oid).Complete);
    EXPECT_EQ(ListView_GetItemCount(view.ListWindow()), 1);
}

TEST_F(CommandTest, SpaceTogglesTheSelectedTask)
{
    LONG oid = Add({.subject = u"a"});
    TaskListView& view = Open();
    view.ToggleComplete();  // nothing selected
    EXPECT_FALSE(Stored(oid).Complete);
    Select(0);
    view.ToggleComplete();
    EXPECT_TRUE(Stored(oid).Complete);
}

// Backspace deletes at once and marks the item above selected until the notification
// removes the deleted one.
TEST_F(CommandTest, DeletingMarksTheItemAbove)
{
    struct Case {
        int selected;
        int marked;
    };
    const Case cases[] = {{0, 0}, {2, 1}, {1, 0}};
    for (const Case& c : cases) {
        std::vector<LONG> oids = AddAll({{.subject = u"a", .due = 1}, {.subject = u"b", .due = 2},
                                         {.subject = u"c", .due = 3}});
        TaskListView& view = Open();
        Select(c.selected);
        LONG doomed = view.KeyAt(c.selected);
        view.DeleteSelected();
        EXPECT_TRUE(ListView_GetItemState(view.ListWindow(), c.marked, LVIS_SELECTED)) << c.selected;
        EXPECT_EQ(Stored(doomed).Oid, 0) << "gone from the store";
        usertest::Pump();
        EXPECT_EQ(view.IndexOfKey(doomed), -1);
        EXPECT_EQ(ListView_GetItemCount(view.ListWindow()), 2);
        list.reset();
        for (LONG oid : oids)
            other->DeleteTask(oid);
        usertest::Pump();
    }
}

TEST_F(CommandTest, MenuCommandsSetCompletionAndImportanceOfTheSelectedTask)
{
    LONG oid = Add({.subject = u"a"});
    TaskListView& view = Open();
    view.SetComplete(1);  // nothing selected: nothing
    EXPECT_EQ(view.Store()->UndoCount(), 0);
    Select(0);
    view.SetComplete(1);
    EXPECT_TRUE(Stored(oid).Complete);
    view.SetComplete(0);
    EXPECT_FALSE(Stored(oid).Complete);
    view.SetImportance(kImportanceHigh);
    EXPECT_EQ(Stored(oid).Importance, kImportanceHigh);
    view.SetImportance(kImportanceLow);
    EXPECT_EQ(Stored(oid).Importance, kImportanceLow);
    EXPECT_EQ(view.Store()->UndoCount(), 4);
}

TEST_F(CommandTest, DuplicateAddsACopyAndUndoTakesChangesBackOneByOne)
{
    LONG oid = Add({.subject = u"original", .due = 5});
    TaskListView& view = Open();
    Select(0);
    view.CopyTask();
    usertest::Pump();
    EXPECT_EQ(Subjects(), (std::vector<std::u16string>{u"original", u"original"}));
    Select(view.IndexOfKey(oid));
    view.SetImportance(kImportanceHigh);
    usertest::Pump();
    view.UndoLast();
    usertest::Pump();
    EXPECT_EQ(Stored(oid).Importance, kImportanceNormal);
    view.UndoLast();
    usertest::Pump();
    EXPECT_EQ(ListView_GetItemCount(view.ListWindow()), 1) << "the copy is gone";
    view.UndoLast();  // nothing left: nothing happens
    usertest::Pump();
    EXPECT_EQ(ListView_GetItemCount(view.ListWindow()), 1);
}

// Each row: the column held, whether a task is selected, the task, whether a change was
// made first (so there is something to undo), and the states of the menu's items.
TEST_F(CommandTest, HoldMenusShowTheirGreyedAndCheckedItems)
{
    struct Case {
        const char* what;
        int position;
        bool selected;
        TaskValues task;
        bool changeFirst;
        std::vector<UINT> states;
    };
    const Case cases[] = {
        {"nothing selected", kSubjectPosition, false, {}, false, {kGrey, kGrey, 0, kGrey}},
        {"nothing selected, after a change", kCompletePosition, false, {}, true, {kGrey, kGrey, 0, 0}},
        {"subject", kSubjectPosition, true, {}, false, {0, 0, 0, kGrey}},
        {"subject, after a change", kSubjectPosition, true, {}, true, {0, 0, 0, 0}},
        {"completion of an open task", kCompletePosition, true, {}, false, {0, kCheck}},
        {"completion of a done task", kCompletePosition, true, {.complete = true}, false, {kCheck, 0}},
        {"importance normal", kImportancePosition, true, {}, false, {0, kCheck, 0}},
        {"importance high", kImportancePosition, true, {.importance = kImportanceHigh}, false, {kCheck, 0, 0}},
        {"importance low", kImportancePosition, true, {.importance = kImportanceLow}, false, {0, 0, kCheck}},
        {"beyond the columns", 9, true, {}, false, {0, 0, 0, kGrey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LONG oid = Add(c.task);
        TaskListView& view = Open();
        if (c.changeFirst) {
            Select(0);
            view.SetComplete(c.task.complete ? 1 : 0);
            ListView_SetItemState(view.ListWindow(), -1, 0, LVIS_SELECTED);
        }
        if (c.selected)
            Select(0);
        ShownMenu menu = Hold(c.position, POINT{150, 60});
        EXPECT_TRUE(menu.shown);
        EXPECT_EQ(menu.states, c.states);
        list.reset();
        other->DeleteTask(oid);
        usertest::Pump();
    }
}

// The menu opens 24 pixels below the hold and, for a right hand, its width to the left, or
// at the left edge when that is not far enough from it.
TEST_F(CommandTest, HoldMenusOpenBelowAndLeftOfTheStylus)
{
    Add({.subject = u"a"});
    TaskListView& view = Open();
    struct Case {
        int rightHanded;
        bool selected;
        int position;
        POINT hold;
        POINT expected;  // on the screen; the list starts 20 pixels down
    };
    const Case cases[] = {
        {1, false, kSubjectPosition, {150, 60}, {150 - 115, 60 + 24 + 20}},
        {1, false, kSubjectPosition, {50, 60}, {0, 60 + 24 + 20}},
        {0, false, kSubjectPosition, {50, 60}, {50, 60 + 24 + 20}},
        {1, true, kCompletePosition, {100, 30}, {100 - 86, 30 + 24 + 20}},
        {1, true, kImportancePosition, {100, 30}, {100 - 74, 30 + 24 + 20}},
    };
    for (const Case& c : cases) {
        view.LiveSettings().rightHanded = c.rightHanded;
        ListView_SetItemState(view.ListWindow(), -1, 0, LVIS_SELECTED);
        if (c.selected)
            Select(0);
        ShownMenu menu = Hold(c.position, c.hold);
        EXPECT_EQ(menu.rect.left, c.expected.x) << c.hold.x << "," << c.hold.y;
        EXPECT_EQ(menu.rect.top, c.expected.y) << c.hold.x << "," << c.hold.y;
    }
}

// A hold on a date cell opens no menu but the date pop-up; the day picked is saved, even
// when it is the day the task had.
TEST_F(CommandTest, HoldOnADateCellOpensTheDatePopupAndSavesTheDay)
{
    INITCOMMONCONTROLSEX init{sizeof init, ICC_DATE_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&init));
    Add({.subject = u"a", .due = 3});
    TaskListView& view = Open();
    Select(0);
    bool menu = false;
    int popups = 0;
    platform::SetModalLoopHook([&](HWND modal) {
        if (platform::MenuTracker* tracker = platform::MenuTracker::Current()) {
            menu = true;
            tracker->Cancel();
            return;
        }
        ++popups;
        if (popups == 1)
            uitest::Key("Enter");  // the calendar picks its selection: the task's day
        else
            DestroyWindow(modal);
    });
    list->ShowPopupMenu(kDuePosition, POINT{40, 30});
    platform::SetModalLoopHook(nullptr);
    usertest::Pump();
    EXPECT_FALSE(menu);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(view.Store()->UndoCount(), 1);
}
