/*
 * Records the messages that test windows receive, through one process-wide recorder. Create stores
 * the caller's index in pendingIndex_, and Record pairs that index with the new handle on its
 * first message. Name adds pairs for windows made elsewhere. Each message must pass the Only list
 * and then the OnlyIf predicate to be logged. Matches and Describe work with indexes instead of
 * handles, so expected tables do not depend on handle values.
 */
#include "testing/MessageRecorder.h"

#include <algorithm>
#include <cstdio>

namespace usertest {

namespace {

// The message is recorded before reply runs. If reply sets handled, its result is returned;
// otherwise DefWindowProcW answers.
LRESULT RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageRecorder& recorder = MessageRecorder::Instance();
    recorder.Record(hwnd, message, wParam, lParam);
    if (recorder.reply) {
        bool handled = false;
        LRESULT result = recorder.reply(hwnd, message, wParam, lParam, &handled);
        if (handled)
            return result;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

MessageRecorder& MessageRecorder::Instance()
{
    static MessageRecorder recorder;
    return recorder;
}

void MessageRecorder::RegisterClasses()
{
    // done is set before registering, so a failed registration is not tried again.
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecorderProc;
    wc.lpszClassName = u"Recorder";
    RegisterClassW(&wc);
    // The same structure is reused, so both classes share RecorderProc and differ only in style
    // and name.
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = u"RecorderDbl";
    RegisterClassW(&wc);
}

HWND MessageRecorder::Create(int index, DWORD style, HWND parent, RECT rect, DWORD exStyle, int id,
                             const WCHAR* className)
{
    RegisterClasses();
    // The index is known before WM_NCCREATE arrives: the handle is matched to it when the
    // first message comes (see Record).
    pendingIndex_ = index;
    HWND hwnd = CreateWindowExW(exStyle, className, u"", style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent, HMENU(static_cast<DWORD>(id)), HINSTANCE(), nullptr);
    // After creation the index is cleared, so a later first message from some other handle is not
    // paired.
    pendingIndex_ = -1;
    return hwnd;
}

void MessageRecorder::Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handle is named before the filters run, so it gets its index even if its first message is
    // not kept.
    if (pendingIndex_ >= 0 && IndexOf(hwnd) < 0)
        windows_.emplace_back(pendingIndex_, hwnd);
    if (!only_.empty() && std::find(only_.begin(), only_.end(), message) == only_.end())
        return;
    if (keep_ && !keep_(message, wParam, lParam))
        return;
    messages_.push_back(Recorded{hwnd, message, wParam, lParam});
}

int MessageRecorder::IndexOf(HWND hwnd) const
{
    for (const auto& [index, each] : windows_)
        if (each == hwnd)
            return index;
    return -1;
}

HWND MessageRecorder::Window(int index) const
{
    for (const auto& [each, hwnd] : windows_)
        if (each == index)
            return hwnd;
    return HWND();
}

bool MessageRecorder::Matches(const std::vector<Expected>& expected) const
{
    // Counts must match exactly, so an extra or missing message fails. A window the recorder never
    // named reports index -1.
    if (expected.size() != messages_.size())
        return false;
    for (size_t i = 0; i < expected.size(); ++i) {
        const Expected& want = expected[i];
        const Recorded& got = messages_[i];
        if (IndexOf(got.hwnd) != want.window || got.message != want.message)
            return false;
        if (want.checkParams && (got.wParam != want.wParam || got.lParam != want.lParam))
            return false;
    }
    return true;
}

std::string MessageRecorder::Describe() const
{
    std::string text;
    char line[128];
    for (const Recorded& each : messages_) {
        // Each line is cut at 127 characters.
        std::snprintf(line, sizeof line, "  %d %s w=%#lx l=%#lx\n", IndexOf(each.hwnd), MessageName(each.message),
                      static_cast<unsigned long>(each.wParam), static_cast<unsigned long>(each.lParam));
        text += line;
    }
    return text;
}

std::string MessageRecorder::Describe(const std::vector<Expected>& expected) const
{
    std::string text;
    char line[128];
    for (const Expected& each : expected) {
        std::snprintf(line, sizeof line, "  %d %s\n", each.window, MessageName(each.message));
        text += line;
    }
    return text;
}

void MessageRecorder::Reset()
{
    reply = nullptr;
    only_.clear();
    keep_ = nullptr;
    // Windows are destroyed newest first. IsWindow skips any already gone, such as children
    // destroyed with their parent.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if (IsWindow(it->second))
            DestroyWindow(it->second);
    windows_.clear();
    MSG msg;
    // Every queued message is dispatched except WM_QUIT, which is removed and dropped. messages_
    // is cleared afterwards, so messages from destruction and draining are not kept.
    while (PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT)
            DispatchMessageW(&msg);
    }
    messages_.clear();
}

const char* MessageName(UINT message)
{
    switch (message) {
#define NAME(m) \
    case m:     \
        return #m;
        NAME(WM_CREATE) NAME(WM_DESTROY) NAME(WM_MOVE) NAME(WM_SIZE) NAME(WM_ACTIVATE) NAME(WM_SETFOCUS)
        NAME(WM_KILLFOCUS) NAME(WM_ENABLE) NAME(WM_SETREDRAW) NAME(WM_SETTEXT) NAME(WM_GETTEXT)
        NAME(WM_GETTEXTLENGTH) NAME(WM_PAINT) NAME(WM_CLOSE) NAME(WM_QUIT) NAME(WM_ERASEBKGND)
        NAME(WM_SHOWWINDOW) NAME(WM_WINDOWPOSCHANGING) NAME(WM_WINDOWPOSCHANGED) NAME(WM_NCCREATE)
        NAME(WM_NCDESTROY) NAME(WM_KEYDOWN) NAME(WM_KEYUP) NAME(WM_CHAR) NAME(WM_COMMAND) NAME(WM_TIMER)
        NAME(WM_HSCROLL) NAME(WM_VSCROLL) NAME(WM_MOUSEMOVE) NAME(WM_LBUTTONDOWN) NAME(WM_LBUTTONUP)
        NAME(WM_LBUTTONDBLCLK) NAME(WM_CAPTURECHANGED) NAME(WM_CONTEXTMENU) NAME(WM_STYLECHANGING)
        NAME(WM_STYLECHANGED) NAME(WM_USER) NAME(WM_SETTINGCHANGE) NAME(WM_NCHITTEST) NAME(WM_NCLBUTTONDOWN)
        NAME(WM_NCLBUTTONUP) NAME(WM_NCMOUSEMOVE) NAME(WM_SETFONT) NAME(WM_GETFONT) NAME(WM_INITDIALOG)
        NAME(WM_GETDLGCODE) NAME(WM_NEXTDLGCTL) NAME(WM_NOTIFY) NAME(WM_SYSCOMMAND) NAME(WM_CTLCOLOREDIT)
        NAME(WM_CTLCOLORLISTBOX) NAME(WM_CTLCOLORDLG) NAME(WM_CTLCOLORSTATIC) NAME(WM_CTLCOLORBTN)
        NAME(WM_CTLCOLORMSGBOX) NAME(WM_CTLCOLORSCROLLBAR) NAME(WM_MOUSEACTIVATE) NAME(WM_SYSKEYDOWN)
        NAME(WM_SYSKEYUP) NAME(WM_SYSCHAR)
#undef NAME
    default:
        return "WM_?";
    }
}

void Pump()
{
    MSG msg;
    // Peeking without removing leaves WM_QUIT in the queue for the caller's loop. Any other
    // message is removed and translated, so key downs can produce WM_CHAR, then dispatched.
    while (PeekMessageW(&msg, HWND(), 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT)
            return;
        PeekMessageW(&msg, HWND(), 0, 0, PM_REMOVE);
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace usertest
