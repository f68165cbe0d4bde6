// A task list opened on a temporary device, in a small host window that passes the list's
// draw requests and the store's notifications on as the main frame does, with tasks added
// through a second session of the task store.
#pragma once

#include "TaskListTestSupport.h"

#include "commctrl/CommCtrl.h"
#include "frame/FrameSettings.h"
#include "tasklist/TaskListHost.h"
#include "tasklist/TaskListView.h"
#include "testing/ClockForTests.h"
#include "testing/MessageRecorder.h"
#include "text/KanjiControls.h"
#include "user/User.h"

#include <memory>
#include <string>
#include <vector>

namespace tasklisttest {

// Builds a test host for the task list view. SetUp makes the test clock, installs a deactivated
// KanjiControls as the current one, creates a 240×320 host window whose procedure passes
// owner-draw, pop-up-menu and store-change messages to the list the fixture owns, and opens a
// second TaskStore session. Tests add or edit tasks through that second session with Add, AddAll
// and Edit, then call Open, which builds the TaskListView on the host and fills it with the saved
// view. Keys, Subjects, Stored and Select read or drive the list afterwards, and the fixture also
// serves as the list's TaskListHost by collecting status texts and giving the list area. TearDown
// releases the list first and clears the static pointer the window procedure reads only after the
// window is gone and messages are pumped.
struct TaskValues {
    const char16_t* subject = u"";
    int due = 0;  // day of December 2026, 0 for none
    LONG importance = kImportanceNormal;
    bool complete = false;
    int start = 0;  // day of December 2026, 0 for none
    bool isPrivate = false;
    const char16_t* categories = u"";
};

// Sets only year, month and day; the time-of-day and weekday fields stay zero. Add calls this only
// for a nonzero day, since 0 means no date.
inline SYSTEMTIME December(int day)
{
    SYSTEMTIME time{};
    time.wYear = 2026;
    time.wMonth = 12;
    time.wDay = static_cast<WORD>(day);
    return time;
}

class ListFixture : public DeviceTest, public TaskListHost {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // The clock stands at 09:00 on the 16th, which is the day the due-today view matches in
        // the view tests.
        clock = std::make_unique<platform::ClockForTests>(2026, 12, 16, 9, 0);
        InitCommonControls();
        kanji = std::make_unique<KanjiControls>();
        // The instance is installed as the current one before any list is built, and TearDown
        // clears it before destroying it.
        kanji->Deactivate();
        KanjiControls::SetCurrent(kanji.get());
        // The class must be registered before CreateWindowExW below, which creates the window by
        // class name.
        RegisterHostClass();
        host = CreateWindowExW(0, u"TaskListTestHost", u"Host", WS_VISIBLE, 0, 0, 240, 320, HWND(), HMENU(),
                               HINSTANCE(), nullptr);
        ASSERT_TRUE(host);
        // Set only after the window exists; messages sent during creation reach HostProc with no
        // fixture and take the default path.
        gFixture = this;
        // A separate session with no window of its own, used to create, edit and read tasks
        // outside the list.
        other = std::make_unique<TaskStore>(HWND(), resources);
        ASSERT_TRUE(other->Open());
    }
    void TearDown() override
    {
        // The list goes first, while the host window and gFixture still exist, because HostProc
        // reaches the list through gFixture->list.
        list.reset();
        other.reset();
        if (host)
            DestroyWindow(host);
        // Messages queued by the destruction are handled while gFixture is still set; with the
        // list already gone, HostProc passes them to the default procedure.
        usertest::Pump();
        gFixture = nullptr;
        KanjiControls::SetCurrent(nullptr);
        kanji.reset();
        clock.reset();
        DeviceTest::TearDown();
    }

    // TaskListHost: the host's client area under a 20-pixel strip, as the bands would take.
    void GetListArea(RECT& area) override
    {
        GetClientRect(host, &area);
        // For example, a client area 320 high gives a list area from 20 to 320, which the first
        // view test checks.
        area.top += kBandsHeight;
    }
    void SetStatusText(int part, const WCHAR* text) override
    {
        // Only parts 0 and 1 are kept and any other part is dropped; a null text is stored as an
        // empty string.
        if (part >= 0 && part < 2)
            status[part] = text ? text : u"";
    }

    // Adds a task through the second session; the list hears of it when messages are pumped.
    LONG Add(const TaskValues& values)
    {
        // Due and start dates stay unset when their day is 0.
        TaskRecord record;
        record.Subject = values.subject;
        if (values.due)
            record.DueDate.Set(December(values.due));
        if (values.start)
            record.StartDate.Set(December(values.start));
        record.Importance = values.importance;
        record.Complete = values.complete;
        record.Sensitivity = values.isPrivate ? kSensitivityPrivate : kSensitivityNormal;
        record.Categories = values.categories;
        EXPECT_TRUE(other->CreateTask(record));
        // The Oid is read after CreateTask, which is where it gets filled in; EXPECT_TRUE does not
        // stop the test, so a failed create still returns whatever Oid holds.
        return record.Oid;
    }
    std::vector<LONG> AddAll(const std::vector<TaskValues>& tasks)
    {
        std::vector<LONG> oids;
        for (const TaskValues& values : tasks)
            oids.push_back(Add(values));
        return oids;
    }
    // Changes a task through the second session.
    template <class Change>
    void Edit(LONG oid, Change change)
    {
        // An ASSERT here returns only from Edit, not from the test. The change is any callable
        // taking a TaskRecord&, and the record is released after saving.
        TaskRecord* record = other->GetTaskByOid(oid);
        ASSERT_NE(record, nullptr);
        change(*record);
        EXPECT_TRUE(other->SaveTask(*record));
        other->ReleaseRecord(record);
    }

    // Opens the list and fills it with the saved view, as the frame does at start.
    TaskListView& Open(int useKctrlSwitch = 0)
    {
        // Passing 1 makes the view use the Japanese text-library path.
        useKctrl = useKctrlSwitch;
        list = std::make_unique<TaskListView>(host, HINSTANCE(), resources, u"Varnock", *this, useKctrl, frameSettings);
        // Open must return 1. The fill comes from Refresh, and the pump then delivers store
        // notifications that queued up; those sent before the list existed were dropped by
        // HostProc.
        EXPECT_EQ(list->Open(), 1);
        list->Refresh(kViewSaved);
        usertest::Pump();
        return *list;
    }

    // The items' keys from top to bottom.
    std::vector<LONG> Keys() const
    {
        std::vector<LONG> keys;
        // The items are walked in display order and mapped to task keys through KeyAt.
        for (int i = 0; i < ListView_GetItemCount(list->ListWindow()); ++i)
            keys.push_back(list->KeyAt(i));
        return keys;
    }
    std::vector<std::u16string> Subjects() const
    {
        std::vector<std::u16string> subjects;
        for (LONG key : Keys()) {
            const TaskRow* row = list->Rows()->Find(key);
            // A missing row shows up as a visible placeholder, so the comparison fails rather than
            // crashing.
            subjects.push_back(row ? row->Subject() : u"<no row>");
        }
        return subjects;
    }
    TaskRecord Stored(LONG oid)
    {
        // Returns a default-constructed record when the oid is not found. The copy is taken before
        // the record is released back to the store.
        TaskRecord copy;
        TaskRecord* record = other->GetTaskByOid(oid);
        if (record) {
            copy = *record;
            other->ReleaseRecord(record);
        }
        return copy;
    }
    void Select(int index)
    {
        // Sets both the selected and the focused state, which is what the selection test expects
        // to survive a refresh.
        ListView_SetItemState(list->ListWindow(), index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    static constexpr int kBandsHeight = 20;

    std::unique_ptr<platform::ClockForTests> clock;
    std::unique_ptr<KanjiControls> kanji;
    HWND host{};
    std::unique_ptr<TaskStore> other;
    int useKctrl = 0;
    FrameSettings frameSettings;
    std::unique_ptr<TaskListView> list;
    std::u16string status[2];
    HMENU lastPopup{};  // the pop-up menu last opened with the host as its owner

private:
    // Static because the window procedure has no other way to reach the fixture; only one fixture
    // is live at a time.
    static inline ListFixture* gFixture = nullptr;

    static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The view is null before Open and after the list is reset, so messages in those windows
        // of time go nowhere or to the default procedure.
        TaskListView* view = gFixture && gFixture->list ? gFixture->list.get() : nullptr;
        switch (message) {
        case WM_DRAWITEM:
            // Only list-view owner draw goes to DrawRow; TRUE is returned either way.
            if (view && reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlType == ODT_LISTVIEW)
                view->DrawRow(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_MEASUREITEM:
            if (view && reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlType == ODT_LISTVIEW)
                return view->MeasureRow(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
            return FALSE;
        case WM_INITMENUPOPUP:
            if (gFixture)
                gFixture->lastPopup = HMENU(static_cast<DWORD>(wParam));
            return 0;
        case DB_CEOID_CREATED:
        case DB_CEOID_RECORD_DELETED:
        case DB_CEOID_CHANGED:
            // Store change notifications reach the list here, as they would through the main
            // frame.
            if (view)
                view->OnStoreNotification(message, wParam, lParam);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    static void RegisterHostClass()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = HostProc;
        // A white background brush, so the host paints its client area.
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = u"TaskListTestHost";
        RegisterClassW(&windowClass);
    }
};

}  // namespace tasklisttest
