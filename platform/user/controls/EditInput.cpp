// Keys and the stylus on an edit control.
//
// Left and Right move by characters (with Ctrl by words), Up and Down by lines (in a
// single-line edit as Left and Right), Home and
// End to the line's ends (with Ctrl to the text's), Page Up and Page Down by pages; Shift
// extends the selection with any of them. Back and Delete remove the selection or the
// character before or after the caret; Ctrl+X, Ctrl+C, Ctrl+V (and Shift+Delete,
// Ctrl+Insert, Shift+Insert) cut, copy and paste; Ctrl+Z undoes and Ctrl+A selects all.
// Enter breaks the line of a multi-line edit. Typed text (the display's IME text among
// it) enters at the caret. A press places the caret (with Shift it extends the
// selection), a drag selects, a double tap selects a word.
// In a combo box the edit leaves Up, Down, F4, Alt+Up, Alt+Down and, while the list is
// open, Enter and Escape to the combo box.
#include "user/InputApi.h"
#include "user/PaintApi.h"
#include "user/controls/ComboBox.h"
#include "user/controls/ControlSupport.h"
#include "user/controls/EditState.h"

#include <algorithm>

namespace platform {

namespace {

constexpr WCHAR kCtrlA = 0x01;
constexpr WCHAR kCtrlC = 0x03;
constexpr WCHAR kCtrlV = 0x16;
constexpr WCHAR kCtrlX = 0x18;
constexpr WCHAR kCtrlZ = 0x1A;

void MoveCaret(HWND hwnd, EditState& state, size_t to, bool extend)
{
    SetSelection(hwnd, state, extend ? state.anchor : to, to);
    ScrollToCaret(hwnd, state);
    PlaceCaret(hwnd, state);
}

// Up and Down keep the column (in pixels) where the moves started.
size_t VerticalTarget(HWND hwnd, EditState& state, int lines)
{
    POINT at = PositionOfChar(hwnd, state, state.caret);
    if (state.goalX < 0)
        state.goalX = at.x + state.xOffset;
    int line = std::clamp(LineOfChar(state, state.caret) + lines, 0, static_cast<int>(state.lines.size()) - 1);
    RECT format = FormatRect(hwnd, state);
    POINT target{state.goalX - state.xOffset, format.top + (line - state.firstLine) * state.lineHeight};
    return CharAtPoint(hwnd, state, target);
}

size_t LineStartOf(const EditState& state, size_t index)
{
    return state.lines.empty() ? 0 : state.lines[static_cast<size_t>(LineOfChar(state, index))].start;
}

size_t LineEndOf(const EditState& state, size_t index)
{
    if (state.lines.empty())
        return 0;
    const EditLine& line = state.lines[static_cast<size_t>(LineOfChar(state, index))];
    size_t end = line.start + line.length;
    // A wrapped line ends before the blanks it was broken after.
    while (end > line.start && line.next == end && end < state.text.size() && state.text[end - 1] == u' ')
        --end;
    return end;
}

void DeleteAround(HWND hwnd, EditState& state, bool forward)
{
    if (IsReadOnly(hwnd))
        return;
    if (state.anchor == state.caret) {
        size_t other = forward ? NextPosition(state, state.caret, false) : PreviousPosition(state, state.caret, false);
        if (other == state.caret)
            return;
        state.anchor = other;
    }
    ReplaceSelection(hwnd, state, std::u16string(), EditSource::Typing, true);
}

void Cut(HWND hwnd, EditState& state)
{
    if (IsReadOnly(hwnd) || state.anchor == state.caret)
        return;
    CopySelection(hwnd, state);
    ReplaceSelection(hwnd, state, std::u16string(), EditSource::Paste, true);
}

// Keys the combo box of a combo's edit takes.
bool ForComboBox(HWND hwnd, WPARAM key)
{
    HWND combo = GetParent(hwnd);
    bool dropped = SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
    return key == VK_UP || key == VK_DOWN || key == VK_F4 || (dropped && (key == VK_RETURN || key == VK_ESCAPE));
}

bool MoveKey(HWND hwnd, EditState& state, WPARAM key, bool shift, bool control)
{
    int page = std::max(1, VisibleLines(hwnd, state));
    size_t target;
    switch (key) {
    case VK_LEFT:
        target = !shift && state.anchor != state.caret ? SelectionStart(state) : PreviousPosition(state, state.caret, control);
        break;
    case VK_RIGHT:
        target = !shift && state.anchor != state.caret ? SelectionEnd(state) : NextPosition(state, state.caret, control);
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        // A single line: Up and Down move as Left and Right do; the pages are empty.
        if (!IsMultiLine(hwnd))
            return (key == VK_UP || key == VK_DOWN) && MoveKey(hwnd, state, key == VK_UP ? VK_LEFT : VK_RIGHT, shift, control);
        target = VerticalTarget(hwnd, state, key == VK_UP ? -1 : key == VK_DOWN ? 1 : key == VK_PRIOR ? -page : page);
        if (key == VK_PRIOR || key == VK_NEXT)
            ScrollLines(hwnd, state, key == VK_PRIOR ? -page : page);
        SetSelection(hwnd, state, shift ? state.anchor : target, target);
        ScrollToCaret(hwnd, state);
        PlaceCaret(hwnd, state);
        return true;
    case VK_HOME:
        target = control ? 0 : LineStartOf(state, state.caret);
        break;
    case VK_END:
        target = control ? state.text.size() : LineEndOf(state, state.caret);
        break;
    default:
        return false;
    }
    state.goalX = -1;
    MoveCaret(hwnd, state, target, shift);
    return true;
}

}  // namespace

LRESULT OnEditKeyDown(HWND hwnd, EditState& state, WPARAM key, LPARAM lParam)
{
    if (state.inCombo && ForComboBox(hwnd, key))
        return SendMessageW(GetParent(hwnd), WM_KEYDOWN, key, lParam);
    bool shift = IsKeyPressed(VK_SHIFT);
    bool control = IsKeyPressed(VK_CONTROL);
    if (MoveKey(hwnd, state, key, shift, control))
        return 0;
    switch (key) {
    case VK_DELETE:
        if (shift)
            Cut(hwnd, state);
        else
            DeleteAround(hwnd, state, true);
        break;
    case VK_INSERT:
        if (control)
            CopySelection(hwnd, state);
        else if (shift)
            Paste(hwnd, state);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT OnEditChar(HWND hwnd, EditState& state, WCHAR ch)
{
    switch (ch) {
    case kCtrlA:
        SetSelection(hwnd, state, 0, state.text.size());
        return 0;
    case kCtrlC:
        CopySelection(hwnd, state);
        return 0;
    case kCtrlV:
        Paste(hwnd, state);
        return 0;
    case kCtrlX:
        Cut(hwnd, state);
        return 0;
    case kCtrlZ:
        Undo(hwnd, state);
        return 0;
    case VK_BACK:
        DeleteAround(hwnd, state, false);
        return 0;
    case VK_RETURN:
        if (IsMultiLine(hwnd) && !IsReadOnly(hwnd))
            ReplaceSelection(hwnd, state, u"\r\n", EditSource::Typing, true);
        return 0;
    case VK_TAB:
        if (IsMultiLine(hwnd) && !IsReadOnly(hwnd))
            ReplaceSelection(hwnd, state, u"\t", EditSource::Typing, true);
        return 0;
    default:
        break;
    }
    if (ch < 0x20 || IsReadOnly(hwnd))
        return 0;
    ReplaceSelection(hwnd, state, std::u16string(1, ch), EditSource::Typing, true);
    return 0;
}

LRESULT OnEditButtonDown(HWND hwnd, EditState& state, POINT point)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return 0;
    size_t index = CharAtPoint(hwnd, state, point);
    bool extend = IsKeyPressed(VK_SHIFT);
    state.goalX = -1;
    SetSelection(hwnd, state, extend ? state.anchor : index, index);
    ScrollToCaret(hwnd, state);
    PlaceCaret(hwnd, state);
    SetCapture(hwnd);
    state.tracking = true;
    return 0;
}

LRESULT OnEditDoubleClick(HWND hwnd, EditState& state, POINT point)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return 0;
    SelectWordAt(hwnd, state, CharAtPoint(hwnd, state, point));
    return 0;
}

LRESULT OnEditMouseMove(HWND hwnd, EditState& state, POINT point)
{
    if (!state.tracking || GetCapture() != hwnd)
        return 0;
    size_t index = CharAtPoint(hwnd, state, point);
    SetSelection(hwnd, state, state.anchor, index);
    ScrollToCaret(hwnd, state);
    PlaceCaret(hwnd, state);
    return 0;
}

LRESULT OnEditButtonUp(HWND hwnd, EditState& state)
{
    if (!state.tracking)
        return 0;
    state.tracking = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return 0;
}

}  // namespace platform
