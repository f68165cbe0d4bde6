// Message boxes: the headless rule, answers given through the modal-loop hook, owners,
// nested modal loops and WM_QUIT inside a modal loop.
#include "testing/MessageRecorder.h"

#include "display/Display.h"

#include <gtest/gtest.h>

#include <string>

using usertest::MessageRecorder;
using usertest::Pump;

namespace {

// TearDown removes the hook and drains the queue, so answers posted too late, or a WM_QUIT from a
// modal loop, cannot reach the next test.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { Pump(); }
    void TearDown() override
    {
        platform::SetModalLoopHook(nullptr);
        recorder.Reset();
        MSG msg;
        // Every queued message is removed, including a WM_QUIT left by the quit test.
        while (PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE)) {
        }
    }
    MessageRecorder& recorder = MessageRecorder::Instance();
};

struct DefaultCase {
    UINT type;
    int expected;
};

TEST_F(MessageBoxTest, HeadlessWithoutHookWritesTheTextAndTakesTheDefaultButton)
{
    // The default button counts over the type's buttons. MB_DEFBUTTON2 on Yes/No gives No, and
    // MB_DEFBUTTON3 on Yes/No/Cancel gives Cancel. MB_DEFBUTTON3 on OK/Cancel, which has only two
    // buttons, falls back to OK. Icon flags do not change the answer.
    const DefaultCase cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONEXCLAMATION, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK},
    };
    for (const DefaultCase& each : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBoxW(HWND(), u"Line one\nLine two", u"Varnock", each.type), each.expected) << each.type;
        // The output is the caption, a colon and the text, ending in a newline, with the text's
        // own newline kept as it is.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Varnock: Line one\nLine two\n");
    }
}

TEST_F(MessageBoxTest, TheHookSeesTheBoxAndAnswersWithAKey)
{
    std::u16string caption;
    std::u16string text;
    bool hasYes = false;
    platform::SetModalLoopHook([&](HWND box) {
        WCHAR buffer[128];
        GetWindowTextW(box, buffer, 128);
        caption = buffer;
        // The message text is read from the control with id 0xFFFF.
        GetWindowTextW(GetDlgItem(box, 0xFFFF), buffer, 128);
        text = buffer;
        hasYes = GetDlgItem(box, IDYES) != HWND();
        // Return presses the focused default button, and MB_DEFBUTTON2 makes that No.
        PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(MessageBoxW(HWND(), u"Delete the task?", u"Varnock", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(caption, u"Varnock");
    EXPECT_EQ(text, u"Delete the task?");
    EXPECT_TRUE(hasYes);
}

struct AnswerCase {
    const char* name;
    UINT type;
    std::vector<std::pair<UINT, WPARAM>> posts;  // posted to the box, one per round
    int expected;
};

TEST_F(MessageBoxTest, KeysAndCommandsChooseTheAnswer)
{
    // Escape is ignored on a Yes/No box, so that case needs a second post to end the box. Right
    // moves the focus from the default Yes to No before Return.
    const AnswerCase cases[] = {
        {"Escape is Cancel", MB_YESNOCANCEL, {{WM_KEYDOWN, VK_ESCAPE}}, IDCANCEL},
        {"Escape on a box with only OK is OK", MB_OK, {{WM_KEYDOWN, VK_ESCAPE}}, IDOK},
        {"Escape without Cancel does nothing", MB_YESNO, {{WM_KEYDOWN, VK_ESCAPE}, {WM_COMMAND, IDYES}}, IDYES},
        {"arrow moves the focus before Enter", MB_YESNO, {{WM_KEYDOWN, VK_RIGHT}, {WM_KEYDOWN, VK_RETURN}}, IDNO},
        {"the close button cancels", MB_OKCANCEL, {{WM_CLOSE, 0}}, IDCANCEL},
        {"a command names the button", MB_YESNOCANCEL, {{WM_COMMAND, IDNO}}, IDNO},
    };
    for (const AnswerCase& each : cases) {
        SCOPED_TRACE(each.name);
        // The hook is called once per round of the box's loop. It posts the next message of the
        // case, and nothing once the list is used up.
        size_t round = 0;
        platform::SetModalLoopHook([&](HWND box) {
            if (round < each.posts.size())
                PostMessageW(box, each.posts[round].first, each.posts[round].second, 0);
            ++round;
        });
        EXPECT_EQ(MessageBoxW(HWND(), u"Text", u"Caption", each.type), each.expected);
    }
}

TEST_F(MessageBoxTest, ATapOnAButtonChoosesIt)
{
    bool tapped = false;
    platform::SetModalLoopHook([&](HWND box) {
        // The tap is injected only once. Later rounds do nothing while the stylus events are
        // handled.
        if (tapped)
            return;
        tapped = true;
        RECT button;
        // The window rectangle is in screen coordinates, the same space as injected stylus
        // positions.
        GetWindowRect(GetDlgItem(box, IDNO), &button);
        platform::InputEvent event;
        event.x = (button.left + button.right) / 2;
        event.y = (button.top + button.bottom) / 2;
        event.type = platform::InputEvent::Type::StylusDown;
        platform::Display::Instance().Inject(event);
        event.type = platform::InputEvent::Type::StylusUp;
        platform::Display::Instance().Inject(event);
    });
    EXPECT_EQ(MessageBoxW(HWND(), u"Save?", u"Varnock", MB_YESNOCANCEL), IDNO);
}

TEST_F(MessageBoxTest, OwnerIsDisabledWhileTheBoxRunsAndActiveAfterwards)
{
    HWND owner = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 240, 320});
    Pump();
    BOOL ownerEnabled = TRUE;
    HWND active;
    platform::SetModalLoopHook([&](HWND box) {
        // These values are read while the box's modal loop runs, so they show the owner's state
        // during the box.
        ownerEnabled = IsWindowEnabled(owner);
        active = GetActiveWindow();
        EXPECT_EQ(GetParent(box), owner) << "the box is owned by the owner window";
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(MessageBoxW(owner, u"Done", u"Varnock", MB_OK | MB_ICONASTERISK), IDOK);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_NE(active, owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(MessageBoxTest, TheBoxIsDrawnWithItsIcon)
{
    DWORD iconPixel = 0;
    platform::SetModalLoopHook([&](HWND box) {
        UpdateWindow(box);
        POINT at{8 + 4, 8 + 16};
        // The display reads screen pixels, so the point in client coordinates is converted first.
        ClientToScreen(box, &at);
        iconPixel = platform::Display::Instance().Screen().Pixel(at.x, at.y);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    MessageBoxW(HWND(), u"Cannot load Resource DLL (VKRESDLL.DLL)!!\nVarnock cannot start!", u"Varnock", MB_ICONHAND);
    EXPECT_EQ(iconPixel, 0xD01010u) << "the red disc of the error icon";
}

// Counts the pixels of a screen rectangle that differ from the colour given.
int InkIn(RECT area, DWORD background)
{
    int ink = 0;
    // The rectangle is half-open: right and bottom are excluded, so 0, 0, 2, 2 checks four pixels.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            ink += platform::Display::Instance().Screen().Pixel(x, y) != background ? 1 : 0;
    return ink;
}

TEST_F(MessageBoxTest, AWordLongerThanTheBoxIsBrokenNotCut)
{
    RECT box{};
    RECT text{};
    int secondLineInk = 0;
    platform::SetModalLoopHook([&](HWND hwnd) {
        UpdateWindow(hwnd);
        GetWindowRect(hwnd, &box);
        GetWindowRect(GetDlgItem(hwnd, 0xFFFF), &text);
        // Ink is sought in the band from 16 to 28 pixels below the text's top, cut off at the
        // text's bottom.
        RECT secondLine{text.left, text.top + 16, text.right, std::min<LONG>(text.bottom, text.top + 28)};
        secondLineInk = InkIn(secondLine, GetSysColor(COLOR_BTNFACE));
        PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    // The text is 120 copies of one letter with no space, so there is no word break to wrap at.
    std::u16string word(120, u'w');
    MessageBoxW(HWND(), word.c_str(), u"Varnock", MB_OK);
    EXPECT_LE(box.right - box.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(text.right, box.right) << "the text stays inside the box";
    // The text must be at least 39 pixels high, three lines of 13.
    EXPECT_GE(text.bottom - text.top, 3 * 13) << "the word takes several lines";
    EXPECT_GT(secondLineInk, 0) << "the word goes on on the second line";
}

TEST_F(MessageBoxTest, NestedModalLoopsEndInnermostFirst)
{
    std::vector<int> depths;
    int inner = 0;
    // The hook runs for both boxes, and ModalLoopDepth tells them apart. At depth 2, the inner
    // box, it answers Cancel.
    platform::SetModalLoopHook([&](HWND box) {
        depths.push_back(platform::ModalLoopDepth());
        if (platform::ModalLoopDepth() == 2) {
            PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        // On the outer box's first round, the hook opens the inner box from within the outer loop
        // and then answers the outer box with Yes. The guard on inner stops a second inner box on
        // later rounds.
        if (inner == 0) {
            inner = MessageBoxW(box, u"Inner", u"Varnock", MB_OKCANCEL);
            PostMessageW(box, WM_COMMAND, IDYES, 0);
        }
    });
    EXPECT_EQ(MessageBoxW(HWND(), u"Outer", u"Varnock", MB_YESNO), IDYES);
    EXPECT_EQ(inner, IDCANCEL);
    ASSERT_GE(depths.size(), 2u);
    EXPECT_EQ(depths[0], 1);
    EXPECT_EQ(depths[1], 2);
    // Once both loops have ended, the depth must be back to zero.
    EXPECT_EQ(platform::ModalLoopDepth(), 0);
}

TEST_F(MessageBoxTest, QuitInAModalLoopEndsItAndReachesTheOuterLoop)
{
    // WM_QUIT is posted on every round. The box must end returning 0 and still leave a WM_QUIT for
    // the caller's loop.
    platform::SetModalLoopHook([](HWND) { PostQuitMessage(3); });
    EXPECT_EQ(MessageBoxW(HWND(), u"Text", u"Varnock", MB_OK), 0);
    platform::SetModalLoopHook(nullptr);
    MSG msg;
    // GetMessageW returns FALSE for WM_QUIT, and the code passed to PostQuitMessage arrives in
    // wParam.
    EXPECT_EQ(GetMessageW(&msg, HWND(), 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
