/*
 * Turns what a script names into a point on the screen. FindControl searches the active window's
 * descendants for a visible control with the identifier, then for an item that a visible
 * descendant locates through WM_LOCATEITEM, and takes the centre of its rectangle. FindText and
 * Shows walk the windows from WindowsTopFirst and the texts PaintedText recorded for each.
 * FindText also tries window titles, tapping the middle of the window's largest uncovered part.
 */
#include "entry/ScreenSearch.h"

#include "gdi/ClipRegion.h"
#include "user/ControlDescription.h"
#include "user/PaintState.h"
#include "user/PaintedText.h"
#include "user/User.h"

#include <functional>
#include <vector>

namespace platform {

namespace {

// A window's descendants, then the window: the reverse of the order they are drawn in.
void CollectTopFirst(HWND hwnd, std::vector<HWND>& out)
{
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        CollectTopFirst(child, out);
    out.push_back(hwnd);
}

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM list)
{
    // The LPARAM is the address of the vector WindowsTopFirst passes; returning TRUE keeps
    // EnumWindows going over each top-level window.
    CollectTopFirst(hwnd, *reinterpret_cast<std::vector<HWND>*>(list));
    return TRUE;
}

std::vector<HWND> WindowsTopFirst()
{
    std::vector<HWND> windows;
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The first shown text, topmost window first, that matches.
bool FindDrawn(const std::function<bool(const std::u16string&)>& matches, POINT& where)
{
    for (HWND hwnd : WindowsTopFirst()) {
        for (const ShownText& text : PaintedText::Of(hwnd)) {
            if (text.shown && matches(text.text)) {
                where = text.target;
                return true;
            }
        }
    }
    return false;
}

// The window text as a label shows it: "&File" is "File", "&&" one "&".
std::u16string WithoutMarks(const std::u16string& text)
{
    std::u16string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone & at the end has nothing after it and stays, so "Save&" shows as "Save&".
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// A visible window titled text, tapped at the middle of its largest uncovered part.
bool FindTitled(std::u16string_view text, POINT& where)
{
    for (HWND hwnd : WindowsTopFirst()) {
        WCHAR title[512] = {0};
        // GetWindowTextW returns 0 for an empty title, so an untitled window never matches; at
        // most 511 characters of a title are read.
        if (!IsWindowVisible(hwnd) || !GetWindowTextW(hwnd, title, 512) || WithoutMarks(title) != text)
            continue;
        auto window = Window::Get(hwnd);
        if (!window)
            continue;
        ClipRegion visible = PaintState::VisibleRegion(*window, false);
        long long largest = 0;
        for (const RECT& part : visible.Rects()) {
            // In long long so that the product of two large extents cannot overflow int. Only a
            // strictly larger area replaces the best so far, so on a tie the first part is kept.
            long long area = static_cast<long long>(part.right - part.left) * (part.bottom - part.top);
            if (area > largest) {
                largest = area;
                where = POINT{(part.left + part.right) / 2, (part.top + part.bottom) / 2};
            }
        }
        if (largest > 0)
            return true;
    }
    return false;
}

bool FindVisibleChild(HWND parent, int id, HWND& found, bool& hidden)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // A matching but hidden control only sets hidden, and the search goes on, into its own
        // children too, so a visible match found later still wins.
        if (GetDlgCtrlID(child) == id) {
            if (IsWindowVisible(child)) {
                found = child;
                return true;
            }
            hidden = true;
        }
        if (FindVisibleChild(child, id, found, hidden))
            return true;
    }
    return false;
}

// An item of a visible descendant (a toolbar's button) with the identifier, in screen
// coordinates.
bool FindVisibleItem(HWND parent, int id, RECT& found)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        RECT item{};
        if (SendMessageW(child, WM_LOCATEITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item))) {
            // The item comes in the child's coordinates; mapping both corners to the desktop gives
            // screen coordinates.
            MapWindowPoints(child, HWND(), reinterpret_cast<POINT*>(&item), 2);
            found = item;
            return true;
        }
        if (FindVisibleItem(child, id, found))
            return true;
    }
    return false;
}

}  // namespace

bool ScreenSearch::FindControl(int id, POINT& where, std::string& problem)
{
    HWND active = GetActiveWindow();
    if (!active) {
        problem = "there is no active window";
        return false;
    }
    HWND found;
    bool hidden = false;
    RECT rect{};
    if (FindVisibleChild(active, id, found, hidden)) {
        GetWindowRect(found, &rect);
    } else if (!FindVisibleItem(active, id, rect)) {
        // hidden only chooses the message: some control had the identifier, none of them was
        // visible, and no item had it either.
        problem = hidden ? "the control with this identifier in the active window is hidden"
                         : "no control or toolbar button in the active window has this identifier";
        return false;
    }
    where = POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    return true;
}

bool ScreenSearch::FindText(std::u16string_view text, POINT& where, std::string& problem)
{
    // Each pass covers every window before the next pass starts. So an exact text in a lower
    // window beats a title or a containing text in a higher one: with "Save" drawn below and "Save
    // as" on top, the tap goes to "Save".
    if (FindDrawn([&](const std::u16string& drawn) { return drawn == text; }, where) || FindTitled(text, where) ||
        FindDrawn([&](const std::u16string& drawn) { return drawn.find(text) != std::u16string::npos; }, where))
        return true;
    problem = "the screen does not show it";
    return false;
}

bool ScreenSearch::Shows(std::u16string_view text)
{
    POINT unused{};
    // Only drawn texts are searched, by containment; window titles are not.
    return FindDrawn([&](const std::u16string& drawn) { return drawn.find(text) != std::u16string::npos; }, unused);
}

}  // namespace platform
