/*
 * Builds the dump by taking every top-level window in the order EnumWindows reports them, then
 * going depth-first through each one's children. A window's own line and its ". " lines therefore
 * always come before its subtree. Each window line joins the class name, quoted title, control
 * identifier, style and screen rectangle, then any state flags. The fact lines come from
 * DescribeWindow and PaintedText::Of.
 */
#include "entry/WindowTreeDump.h"

#include "core/WideText.h"
#include "user/ControlDescription.h"
#include "user/PaintedText.h"
#include "user/User.h"

#include <cstdio>
#include <vector>

namespace platform {

namespace {

std::string Rect(const RECT& rect)
{
    char text[64];
    // For example, left 4, top 4, right 200, bottom 24 gives "4,4,200,24".
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
    return text;
}

std::string Describe(HWND hwnd)
{
    // The buffers are zero-filled, so a call that fails leaves an empty string. Longer class names
    // or titles are cut to fit the buffer.
    WCHAR className[128] = {0};
    GetClassNameW(hwnd, className, 128);
    WCHAR text[512] = {0};
    GetWindowTextW(hwnd, text, 512);
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    char numbers[64];
    // The style is printed as eight hex digits, so WS_CHILD | WS_VISIBLE appears as 0x50000000.
    std::snprintf(numbers, sizeof numbers, " id=%d style=0x%08X rect=", GetDlgCtrlID(hwnd),
                  static_cast<unsigned>(GetWindowLongW(hwnd, GWL_STYLE)));
    std::string result = Utf16ToUtf8(className) + " " + ControlDescription::Quote(text) + numbers + Rect(rect);
    if (!IsWindowVisible(hwnd))
        result += " hidden";
    if (GetFocus() == hwnd)
        result += " focus";
    if (GetActiveWindow() == hwnd)
        result += " active";
    return result;
}

void DumpWindow(HWND hwnd, int depth, std::string& out)
{
    // Each depth adds two spaces, and a window's fact lines get two more plus ". ". At depth 1 the
    // window line starts with two spaces and its facts with "    . ".
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out += indent + Describe(hwnd) + "\n";
    for (const std::string& line : DescribeWindow(hwnd))
        out += indent + "  . " + line + "\n";
    for (const ShownText& text : PaintedText::Of(hwnd)) {
        out += indent + "  . text " + ControlDescription::Quote(text.text) + " at " + Rect(text.screen) +
               (text.shown ? "" : " covered") + "\n";
    }
    // Starts at the first child and follows GW_HWNDNEXT, so siblings are listed in z order.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        DumpWindow(child, depth + 1, out);
}

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

}  // namespace

std::string DumpWindowTree()
{
    std::vector<HWND> topLevel;
    // All top-level handles are collected first, and only then is each window described.
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&topLevel));
    std::string out;
    for (HWND hwnd : topLevel)
        DumpWindow(hwnd, 0, out);
    return out;
}

}  // namespace platform
