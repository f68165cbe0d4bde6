// Message sequences of window creation, destruction, showing and focus, compared with
// tables of expected messages.
#include "testing/MessageRecorder.h"

#include <gtest/gtest.h>

using usertest::Expected;
using usertest::MessageRecorder;

namespace {

// The top-level rectangle is 100 by 100 at 10, 20. The child rectangle is 50 by 40 at 5, 5 in its
// parent's client area.
constexpr RECT kTopRect{10, 20, 110, 120};
constexpr RECT kChildRect{5, 5, 55, 45};

class MessageOrder : public ::testing::Test {
protected:
    // Resetting after each test keeps recorded windows and messages from leaking into the next
    // test.
    void TearDown() override { recorder.Reset(); }
    MessageRecorder& recorder = MessageRecorder::Instance();
};

// One case: windows made before recording starts, the action, and what must arrive.
struct SequenceCase {
    const char* name;
    // setup runs before the record is cleared, so only the messages caused by the action are
    // compared.
    std::function<void(MessageRecorder&)> setup;
    std::function<void(MessageRecorder&)> action;
    std::vector<UINT> only;  // messages kept in the record; empty: all
    std::vector<Expected> expected;
};

// W returns the window the recorder made under the given index, the index passed to Create.
HWND W(MessageRecorder& r, int index)
{
    return r.Window(index);
}

const std::vector<SequenceCase>& Cases()
{
    // The table is a function-local static, built once on first use. In the bordered-child case,
    // the WM_SIZE of 48 by 38 is 50 by 40 less a one-pixel border on each side, and the WM_MOVE at
    // 6, 6 is the client origin at 5 + 1.
    static const std::vector<SequenceCase> cases = {
        {"visible top-level window is created, activated and focused",
         [](MessageRecorder&) {},
         [](MessageRecorder& r) { r.Create(0, WS_VISIBLE, HWND(), kTopRect); },
         {},
         {{0, WM_NCCREATE}, {0, WM_CREATE}, {0, WM_SIZE, true, SIZE_RESTORED, MAKELPARAM(100, 100)},
          {0, WM_MOVE, true, 0, MAKELPARAM(10, 20)}, {0, WM_SHOWWINDOW, true, TRUE, 0},
          {0, WM_ACTIVATE, true, WA_ACTIVE, 0}, {0, WM_SETFOCUS, true, 0, 0}}},
        {"hidden top-level window gets no show or activation",
         [](MessageRecorder&) {},
         [](MessageRecorder& r) { r.Create(0, 0, HWND(), kTopRect); },
         {},
         {{0, WM_NCCREATE}, {0, WM_CREATE}, {0, WM_SIZE}, {0, WM_MOVE}}},
        {"visible child is created and shown without activation",
         [](MessageRecorder& r) { r.Create(0, WS_VISIBLE, HWND(), kTopRect); },
         [](MessageRecorder& r) { r.Create(1, WS_CHILD | WS_VISIBLE | WS_BORDER, W(r, 0), kChildRect); },
         {},
         {{1, WM_NCCREATE}, {1, WM_CREATE}, {1, WM_SIZE, true, SIZE_RESTORED, MAKELPARAM(48, 38)},
          {1, WM_MOVE, true, 0, MAKELPARAM(6, 6)}, {1, WM_SHOWWINDOW, true, TRUE, 0}}},
        {"destroying a parent: WM_DESTROY parents first, WM_NCDESTROY children first",
         [](MessageRecorder& r) {
             // Window 0 has children 1 and 2, and window 3 is a child of 1. The expected
             // WM_DESTROY order is 0, 1, 3, 2, and the WM_NCDESTROY order is 3, 1, 2, 0.
             r.Create(0, WS_VISIBLE, HWND(), kTopRect);
             r.Create(1, WS_CHILD | WS_VISIBLE, W(r, 0), kChildRect);
             r.Create(2, WS_CHILD | WS_VISIBLE, W(r, 0), kChildRect);
             r.Create(3, WS_CHILD | WS_VISIBLE, W(r, 1), kChildRect);
         },
         [](MessageRecorder& r) { DestroyWindow(W(r, 0)); },
         {WM_DESTROY, WM_NCDESTROY},
         {{0, WM_DESTROY}, {1, WM_DESTROY}, {3, WM_DESTROY}, {2, WM_DESTROY},
          {3, WM_NCDESTROY}, {1, WM_NCDESTROY}, {2, WM_NCDESTROY}, {0, WM_NCDESTROY}}},
        {"destroying the active window deactivates it and takes its focus first",
         [](MessageRecorder& r) {
             r.Create(0, WS_VISIBLE, HWND(), kTopRect);
             r.Create(1, WS_CHILD | WS_VISIBLE, W(r, 0), kChildRect);
             // The focus sits in child 1. WM_SETFOCUS stays in the filter, so any focus passed on
             // during the destruction would be recorded, and the table expects none.
             SetFocus(W(r, 1));
         },
         [](MessageRecorder& r) { DestroyWindow(W(r, 0)); },
         {WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_DESTROY},
         {{0, WM_ACTIVATE, true, WA_INACTIVE, 0}, {1, WM_KILLFOCUS, true, 0, 0}, {0, WM_DESTROY}, {1, WM_DESTROY}}},
        {"destroying an owner destroys its owned window first",
         [](MessageRecorder& r) {
             r.Create(0, WS_VISIBLE, HWND(), kTopRect);
             // The pop-up is owned by window 0, not its child, and stays hidden. It must still be
             // destroyed completely before its owner.
             r.Create(1, WS_POPUP, W(r, 0), kTopRect);
         },
         [](MessageRecorder& r) { DestroyWindow(W(r, 0)); },
         {WM_DESTROY, WM_NCDESTROY},
         {{1, WM_DESTROY}, {1, WM_NCDESTROY}, {0, WM_DESTROY}, {0, WM_NCDESTROY}}},
        {"showing a top-level window deactivates the active one",
         [](MessageRecorder& r) {
             r.Create(0, WS_VISIBLE, HWND(), kTopRect);
             // The second top-level window starts hidden, so the show action makes the change the
             // cases check.
             r.Create(1, 0, HWND(), kTopRect);
         },
         [](MessageRecorder& r) { ShowWindow(W(r, 1), SW_SHOW); },
         {},
         {{1, WM_SHOWWINDOW, true, TRUE, 0}, {0, WM_ACTIVATE, false}, {1, WM_ACTIVATE, false},
          {0, WM_KILLFOCUS}, {1, WM_SETFOCUS}}},
        {"SW_SHOWNA shows without activating",
         [](MessageRecorder& r) {
             r.Create(0, WS_VISIBLE, HWND(), kTopRect);
             r.Create(1, 0, HWND(), kTopRect);
         },
         [](MessageRecorder& r) { ShowWindow(W(r, 1), SW_SHOWNA); },
         {},
         {{1, WM_SHOWWINDOW, true, TRUE, 0}}},
        {"hiding a child that has the focus gives the focus to its parent",
         [](MessageRecorder& r) {
             r.Create(0, WS_VISIBLE, HWND(), kTopRect);
             r.Create(1, WS_CHILD | WS_VISIBLE, W(r, 0), kChildRect);
             // Hiding the focused child must hand the focus back to its parent, window 0.
             SetFocus(W(r, 1));
         },
         [](MessageRecorder& r) { ShowWindow(W(r, 1), SW_HIDE); },
         {},
         {{1, WM_SHOWWINDOW, true, FALSE, 0}, {1, WM_KILLFOCUS}, {0, WM_SETFOCUS}}},
        {"showing a shown window sends nothing",
         [](MessageRecorder& r) { r.Create(0, WS_VISIBLE, HWND(), kTopRect); },
         [](MessageRecorder& r) { ShowWindow(W(r, 0), SW_SHOW); },
         {},
         {}},
        {"focus between two children of one window",
         [](MessageRecorder& r) {
             r.Create(0, WS_VISIBLE, HWND(), kTopRect);
             r.Create(1, WS_CHILD | WS_VISIBLE, W(r, 0), kChildRect);
             r.Create(2, WS_CHILD | WS_VISIBLE, W(r, 0), kChildRect);
             // Child 1 has the focus before the action, so moving it to child 2 is a change within
             // one active window.
             SetFocus(W(r, 1));
         },
         [](MessageRecorder& r) { SetFocus(W(r, 2)); },
         {},
         {{1, WM_KILLFOCUS}, {2, WM_SETFOCUS}}},
        {"focus to a child of an inactive window activates that window first",
         [](MessageRecorder& r) {
             r.Create(0, WS_VISIBLE, HWND(), kTopRect);
             r.Create(2, WS_CHILD | WS_VISIBLE, W(r, 0), kChildRect);
             // Window 1 is created last and visible, so it is the active one. Index 2 is created
             // before index 1, so indexes do not follow creation order.
             r.Create(1, WS_VISIBLE, HWND(), kTopRect);
         },
         [](MessageRecorder& r) { SetFocus(W(r, 2)); },
         {},
         {{1, WM_ACTIVATE}, {0, WM_ACTIVATE}, {1, WM_KILLFOCUS}, {0, WM_SETFOCUS},
          {0, WM_KILLFOCUS}, {2, WM_SETFOCUS}}},
        {"SetWindowPos sends changing and changed, whose default sends WM_MOVE and WM_SIZE",
         [](MessageRecorder& r) { r.Create(0, 0, HWND(), kTopRect); },
         [](MessageRecorder& r) { MoveWindow(W(r, 0), 1, 2, 30, 40, TRUE); },
         {},
         {{0, WM_WINDOWPOSCHANGING}, {0, WM_WINDOWPOSCHANGED}, {0, WM_MOVE, true, 0, MAKELPARAM(1, 2)},
          {0, WM_SIZE, true, SIZE_RESTORED, MAKELPARAM(30, 40)}}},
        {"moving without a change of size sends no WM_SIZE",
         [](MessageRecorder& r) { r.Create(0, 0, HWND(), kTopRect); },
         [](MessageRecorder& r) { SetWindowPos(W(r, 0), HWND(), 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         {},
         {{0, WM_WINDOWPOSCHANGING}, {0, WM_WINDOWPOSCHANGED}, {0, WM_MOVE}}},
        {"SetWindowTextW goes through WM_SETTEXT",
         [](MessageRecorder& r) { r.Create(0, 0, HWND(), kTopRect); },
         [](MessageRecorder& r) { SetWindowTextW(W(r, 0), u"Title"); },
         {},
         {{0, WM_SETTEXT}}},
        {"EnableWindow sends WM_ENABLE only on a change",
         [](MessageRecorder& r) { r.Create(0, 0, HWND(), kTopRect); },
         [](MessageRecorder& r) {
             EnableWindow(W(r, 0), FALSE);
             // The repeated FALSE changes nothing, so the table expects only two WM_ENABLE
             // messages.
             EnableWindow(W(r, 0), FALSE);
             EnableWindow(W(r, 0), TRUE);
         },
         {},
         {{0, WM_ENABLE, true, FALSE, 0}, {0, WM_ENABLE, true, TRUE, 0}}},
    };
    return cases;
}

TEST_F(MessageOrder, SequencesMatchTheTable)
{
    // For each case: set up, clear the record, set the filter, act, compare, then reset before the
    // next case.
    for (const SequenceCase& each : Cases()) {
        SCOPED_TRACE(each.name);
        each.setup(recorder);
        recorder.Clear();
        recorder.Only(each.only);
        each.action(recorder);
        EXPECT_MESSAGES(each.expected);
        recorder.Reset();
    }
}

// A -1 from WM_CREATE fails the creation, and the window is destroyed properly.
TEST_F(MessageOrder, CreateFailureDestroysTheWindow)
{
    // Only WM_CREATE is marked handled, so only that message's reply of -1 is used.
    recorder.reply = [](HWND, UINT message, WPARAM, LPARAM, bool* handled) -> LRESULT {
        *handled = message == WM_CREATE;
        return -1;
    };
    HWND hwnd = recorder.Create(0, WS_VISIBLE, HWND(), kTopRect);
    EXPECT_FALSE(hwnd);
    EXPECT_MESSAGES((std::vector<Expected>{{0, WM_NCCREATE}, {0, WM_CREATE}, {0, WM_DESTROY}, {0, WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(recorder.Window(0)));
}

}  // namespace
