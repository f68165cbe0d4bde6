#include "entry/WindowTreeDump.h"

#include "core/WideText.h"
#include "user/User.h"

#include <cstdio>
#include <vector>

namespace platform {

namespace {

std::string Describe(HWND hwnd)
{
    WCHAR className[128] = {0};
    GetClassNameW(hwnd, className, 128);
    WCHAR text[512] = {0};
    GetWindowTextW(hwnd, text, 512);
    std::string escaped;
    for (char ch : Utf16ToUtf8(text)) {
        if (ch == '\n')
            escaped += "\\n";
        else if (ch == '\r')
            escaped += "\\r";
        else if (ch == '"' || ch == '\\')
            escaped += std::string("\\") + ch;
        else
            escaped += ch;
    }
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    char line[256];
    std::snprintf(line, sizeof line, " id=%d style=0x%08X rect=%d,%d,%d,%d", GetDlgCtrlID(hwnd),
                  static_cast<unsigned>(GetWindowLongW(hwnd, GWL_STYLE)), rect.left, rect.top, rect.right,
                  rect.bottom);
    std::string result = Utf16ToUtf8(className) + " \"" + escaped + "\"" + line;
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
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + Describe(hwnd) + "\n";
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
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&topLevel));
    std::string out;
    for (HWND hwnd : topLevel)
        DumpWindow(hwnd, 0, out);
    return out;
}

}  // namespace platform
