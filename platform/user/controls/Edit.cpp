// The edit control: the window procedure and the EM_ messages over the text, layout,
// painting and input files.
//
// EN_SETFOCUS and EN_KILLFOCUS follow the focus; EN_UPDATE and EN_CHANGE follow every
// change of the text by the user, EM_REPLACESEL, undo, and WM_SETTEXT of a single-line
// edit (a multi-line edit's WM_SETTEXT is not notified). The caret is created while the
// edit has the focus. Scroll bars it was created with scroll its lines (EN_VSCROLL,
// EN_HSCROLL).
//
// Not supported: EM_SETTABSTOPS, EM_FMTLINES, EM_SETHANDLE and EM_GETHANDLE, EM_SETWORDBREAKPROC,
// ES_OEMCONVERT, word-break procedures, IME composition windows (committed IME text is
// typed text).
#include "user/controls/Edit.h"

#include "user/Caret.h"
#include "user/ControlState.h"
#include "user/InputApi.h"
#include "user/PaintApi.h"
#include "user/ScrollApi.h"
#include "user/controls/ControlSupport.h"
#include "user/controls/EditState.h"

#include "core/WideText.h"

#include <algorithm>

namespace platform {

namespace {

using State = ControlState<EditState>;

// The limits EM_LIMITTEXT sets when it is given zero, one for single-line edits and one for
// multi-line edits.
constexpr size_t kLargestLimitSingle = 0x7FFFFFFE;
constexpr size_t kLargestLimitMulti = 0xFFFFFFFF;

// Scroll bars count only for a multi-line edit, and ES_PASSWORD starts with '*' as the mask. The
// edit knows it belongs to a combo box when its parent's class name matches COMBOBOX ignoring
// case. The initial text comes from the create name unless that is a resource ordinal, and is set
// with false where WM_SETTEXT passes true.
LRESULT OnCreate(HWND hwnd, EditState& state, const CREATESTRUCTW* cs)
{
    DWORD style = StyleOf(hwnd);
    state.vScrollBar = IsMultiLine(hwnd) && (style & WS_VSCROLL);
    state.hScrollBar = IsMultiLine(hwnd) && (style & WS_HSCROLL);
    if (style & ES_PASSWORD)
        state.passwordChar = u'*';
    WCHAR className[16] = {};
    if (HWND parent = GetParent(hwnd); parent && GetClassNameW(parent, className, 16))
        state.inCombo = _wcsicmp(className, u"COMBOBOX") == 0;
    std::u16string text;
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
        text = cs->lpszName;
    SetAllText(hwnd, state, std::move(text), false);
    return 0;
}

LRESULT OnSetFocus(HWND hwnd, EditState& state)
{
    state.hasFocus = true;
    // The caret, one pixel wide and a line tall, exists only while the edit has the focus: it is
    // created here, placed, then shown, and destroyed on losing the focus.
    CreateCaret(hwnd, HBITMAP(), 1, state.lineHeight);
    PlaceCaret(hwnd, state);
    ShowCaret(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyParent(hwnd, EN_SETFOCUS);
    return 0;
}

LRESULT OnKillFocus(HWND hwnd, EditState& state)
{
    state.hasFocus = false;
    // The capture is released only when this edit's own drag still holds it.
    if (state.tracking && GetCapture() == hwnd)
        ReleaseCapture();
    state.tracking = false;
    HideCaret(hwnd);
    DestroyCaret();
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyParent(hwnd, EN_KILLFOCUS);
    return 0;
}

// EM_GETSEL: the selection's start and end (each also into its pointer when given).
LRESULT OnGetSel(const EditState& state, DWORD* start, DWORD* end)
{
    // The return value packs both ends into 16-bit halves clamped to 0xFFFF; for example, a
    // selection 70000..70010 returns 0xFFFF twice, while the pointers get the full values.
    DWORD first = static_cast<DWORD>(SelectionStart(state));
    DWORD last = static_cast<DWORD>(SelectionEnd(state));
    if (start)
        *start = first;
    if (end)
        *end = last;
    return MAKELONG(static_cast<WORD>(std::min<DWORD>(first, 0xFFFF)), static_cast<WORD>(std::min<DWORD>(last, 0xFFFF)));
}

// EM_SETSEL: a start of -1 removes the selection; an end of -1 (or past the text) is the
// text's end. The caret goes to the end given.
LRESULT OnSetSel(HWND hwnd, EditState& state, WPARAM start, LPARAM end)
{
    // The casts to INT make a -1 passed as WPARAM or LPARAM read as -1. Any other negative start
    // also means the text's end, and a start past the end is clamped. For example, with text of
    // length 5, (2, -1) selects 2..5 with the caret at 5.
    auto first = static_cast<INT>(start);
    auto last = static_cast<INT>(end);
    size_t length = state.text.size();
    if (first == -1) {
        SetSelection(hwnd, state, state.caret, state.caret);
        return 0;
    }
    size_t anchor = first < 0 ? length : std::min<size_t>(static_cast<size_t>(first), length);
    size_t caret = last < 0 ? length : std::min<size_t>(static_cast<size_t>(last), length);
    SetSelection(hwnd, state, anchor, caret);
    return 0;
}

LRESULT OnReplaceSel(HWND hwnd, EditState& state, bool undoable, LPCWSTR text)
{
    // A null string does nothing; otherwise the replacement is a program change, undoable when
    // wParam is non-zero.
    if (!text)
        return 0;
    ReplaceSelection(hwnd, state, text, EditSource::Program, undoable);
    return 0;
}

LRESULT OnLimitText(HWND hwnd, EditState& state, WPARAM limit)
{
    if (limit == 0)
        state.limit = IsMultiLine(hwnd) ? kLargestLimitMulti : kLargestLimitSingle;
    else
        state.limit = static_cast<size_t>(limit);
    return 0;
}

// -1 means the caret's line; a line out of range gives -1.
int LineIndexOf(HWND hwnd, const EditState& state, WPARAM line)
{
    auto wanted = static_cast<INT>(line);
    if (wanted == -1)
        wanted = LineOfChar(state, state.caret);
    if (wanted < 0 || wanted >= static_cast<int>(state.lines.size()))
        return -1;
    return static_cast<int>(state.lines[static_cast<size_t>(wanted)].start);
}

// EM_LINELENGTH: the length of the line holding the character; for -1, the characters of
// the lines the selection touches that are not selected.
LRESULT OnLineLength(const EditState& state, WPARAM index)
{
    // For -1 with lines "abcd" and "efgh" (starts 0 and 4) and the selection 2..6: before is 2-0 =
    // 2, after is 4+4-min(6, 8) = 2, so 4 is returned.
    if (state.lines.empty())
        return 0;
    auto wanted = static_cast<INT>(index);
    if (wanted == -1) {
        const EditLine& first = state.lines[static_cast<size_t>(LineOfChar(state, SelectionStart(state)))];
        const EditLine& last = state.lines[static_cast<size_t>(LineOfChar(state, SelectionEnd(state)))];
        size_t before = SelectionStart(state) - first.start;
        size_t after = last.start + last.length - std::min(SelectionEnd(state), last.start + last.length);
        return static_cast<LRESULT>(before + after);
    }
    // An index equal to the text's length is allowed and means the last line.
    if (wanted < 0 || static_cast<size_t>(wanted) > state.text.size())
        return 0;
    return static_cast<LRESULT>(state.lines[static_cast<size_t>(LineOfChar(state, static_cast<size_t>(wanted)))].length);
}

LRESULT OnLineFromChar(const EditState& state, WPARAM index)
{
    auto wanted = static_cast<INT>(index);
    // A negative index means the selection start's line; an index past the text is clamped to its
    // end.
    size_t at = wanted < 0 ? SelectionStart(state) : std::min<size_t>(static_cast<size_t>(wanted), state.text.size());
    return LineOfChar(state, at);
}

// EM_GETLINE: the buffer's first word holds its size; the line is copied without a
// terminator and its length returned.
LRESULT OnGetLine(HWND hwnd, const EditState& state, WPARAM line, LPWSTR buffer)
{
    if (!buffer)
        return 0;
    size_t size = static_cast<WORD>(buffer[0]);
    auto wanted = IsMultiLine(hwnd) ? static_cast<INT>(line) : 0;
    if (wanted < 0 || wanted >= static_cast<int>(state.lines.size()))
        return 0;
    const EditLine& shown = state.lines[static_cast<size_t>(wanted)];
    size_t count = std::min(size, shown.length);
    std::copy(state.text.begin() + static_cast<std::ptrdiff_t>(shown.start),
              state.text.begin() + static_cast<std::ptrdiff_t>(shown.start + count), buffer);
    if (count < size)
        buffer[count] = 0;
    return static_cast<LRESULT>(count);
}

// A page is the visible lines minus one, at least 1. The result has the lines actually moved
// (truncated to a word) in the low half and TRUE in the high half; a single-line edit or another
// request returns FALSE.
LRESULT OnScroll(HWND hwnd, EditState& state, WPARAM request)
{
    if (!IsMultiLine(hwnd))
        return FALSE;
    int before = state.firstLine;
    int page = std::max(1, VisibleLines(hwnd, state) - 1);
    switch (LOWORD(request)) {
    case SB_LINEUP:
        ScrollLines(hwnd, state, -1);
        break;
    case SB_LINEDOWN:
        ScrollLines(hwnd, state, 1);
        break;
    case SB_PAGEUP:
        ScrollLines(hwnd, state, -page);
        break;
    case SB_PAGEDOWN:
        ScrollLines(hwnd, state, page);
        break;
    default:
        return FALSE;
    }
    return MAKELONG(static_cast<WORD>(state.firstLine - before), TRUE);
}

LRESULT OnVScroll(HWND hwnd, EditState& state, WPARAM wParam)
{
    int before = state.firstLine;
    switch (LOWORD(wParam)) {
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb position arrives in the high word and becomes a distance from the current
        // first line. SB_BOTTOM passes the whole line count as the distance, and other codes reuse
        // EM_SCROLL's handling.
        ScrollLines(hwnd, state, HIWORD(wParam) - state.firstLine);
        break;
    case SB_TOP:
        ScrollLines(hwnd, state, -state.firstLine);
        break;
    case SB_BOTTOM:
        ScrollLines(hwnd, state, static_cast<int>(state.lines.size()));
        break;
    case SB_ENDSCROLL:
        break;
    default:
        OnScroll(hwnd, state, wParam);
        break;
    }
    // EN_VSCROLL is sent only when the first line really moved.
    if (state.firstLine != before)
        NotifyParent(hwnd, EN_VSCROLL);
    return 0;
}

LRESULT OnHScroll(HWND hwnd, EditState& state, WPARAM wParam)
{
    // A line step is one average character width; a page is three quarters of the format
    // rectangle's width, at least 1. For example, a width of 200 gives 150 pixels.
    int step = std::max(1, FontAverageWidth(state.font));
    RECT format = FormatRect(hwnd, state);
    int page = std::max(1, static_cast<int>(format.right - format.left) * 3 / 4);
    int before = state.xOffset;
    switch (LOWORD(wParam)) {
    case SB_LINELEFT:
        ScrollHorizontally(hwnd, state, -step);
        break;
    case SB_LINERIGHT:
        ScrollHorizontally(hwnd, state, step);
        break;
    case SB_PAGELEFT:
        ScrollHorizontally(hwnd, state, -page);
        break;
    case SB_PAGERIGHT:
        ScrollHorizontally(hwnd, state, page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollHorizontally(hwnd, state, HIWORD(wParam) - state.xOffset);
        break;
    default:
        break;
    }
    if (state.xOffset != before)
        NotifyParent(hwnd, EN_HSCROLL);
    return 0;
}

LRESULT OnLineScroll(HWND hwnd, EditState& state, int characters, int lines)
{
    // A single-line edit returns FALSE without scrolling. The character count becomes pixels
    // through the average width, so 3 characters at width 7 scroll 21 pixels.
    if (!IsMultiLine(hwnd))
        return FALSE;
    ScrollLines(hwnd, state, lines);
    ScrollHorizontally(hwnd, state, characters * FontAverageWidth(state.font));
    return TRUE;
}

LRESULT OnPosFromChar(HWND hwnd, const EditState& state, WPARAM index)
{
    // An index equal to the length gives the position after the last character; a larger one gives
    // -1. Both coordinates are truncated to 16 bits.
    if (index > state.text.size())
        return -1;
    POINT at = PositionOfChar(hwnd, state, static_cast<size_t>(index));
    return MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
}

LRESULT OnCharFromPos(HWND hwnd, const EditState& state, LPARAM point)
{
    // The character index is clamped to 0xFFFF in the low word, with its line in the high word.
    size_t index = CharAtPoint(hwnd, state, PointFromLParam(point));
    return MAKELONG(static_cast<WORD>(std::min<size_t>(index, 0xFFFF)), static_cast<WORD>(LineOfChar(state, index)));
}

LRESULT OnSetMargins(HWND hwnd, EditState& state, WPARAM which, LPARAM margins)
{
    // EC_USEFONTINFO takes half the average character width, at least 1; for example, 7 gives 3.
    // The layout is redone before the caret is placed so the caret uses the new lines.
    int fallback = std::max(1, FontAverageWidth(state.font) / 2);
    if (which & EC_LEFTMARGIN)
        state.leftMargin = LOWORD(margins) == EC_USEFONTINFO ? fallback : LOWORD(margins);
    if (which & EC_RIGHTMARGIN)
        state.rightMargin = HIWORD(margins) == EC_USEFONTINFO ? fallback : HIWORD(margins);
    LayOut(hwnd, state);
    InvalidateRect(hwnd, nullptr, TRUE);
    PlaceCaret(hwnd, state);
    return 0;
}

LRESULT OnSetRect(HWND hwnd, EditState& state, const RECT* rect, bool redraw)
{
    // A null pointer stores an all-zero rectangle. EM_SETRECTNP takes the same path but does not
    // repaint.
    state.formatRect = rect ? *rect : RECT{};
    LayOut(hwnd, state);
    if (redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
    PlaceCaret(hwnd, state);
    return 0;
}

LRESULT OnGetRect(HWND hwnd, const EditState& state, RECT* rect)
{
    if (rect)
        *rect = FormatRect(hwnd, state);
    return 0;
}

LRESULT OnSetReadOnly(HWND hwnd, bool readOnly)
{
    DWORD style = StyleOf(hwnd);
    // Only the ES_READONLY style bit changes; the call always reports success.
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(readOnly ? (style | ES_READONLY) : (style & ~ES_READONLY)));
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT OnSetPasswordChar(HWND hwnd, EditState& state, WCHAR ch)
{
    // Multi-line edits ignore this. A character of 0 clears ES_PASSWORD along with the mask, and
    // the layout is redone because the shown widths change.
    if (IsMultiLine(hwnd))
        return 0;
    state.passwordChar = ch;
    DWORD style = StyleOf(hwnd);
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(ch ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD)));
    LayOut(hwnd, state);
    InvalidateRect(hwnd, nullptr, TRUE);
    PlaceCaret(hwnd, state);
    return 0;
}

LRESULT OnGetText(const EditState& state, WPARAM size, LPWSTR buffer)
{
    // A null buffer or zero size returns 0 without writing anything.
    if (!buffer || size == 0)
        return 0;
    return static_cast<LRESULT>(CopyText(buffer, size, state.text.c_str()));
}

LRESULT OnSetFont(HWND hwnd, EditState& state, HFONT font, bool redraw)
{
    // Lays out with the new font, then scrolls to the caret. The caret is recreated at the new
    // line height only while focused, since only then does it exist.
    state.font = font;
    LayOut(hwnd, state);
    ScrollToCaret(hwnd, state);
    if (state.hasFocus) {
        CreateCaret(hwnd, HBITMAP(), 1, state.lineHeight);
        PlaceCaret(hwnd, state);
        ShowCaret(hwnd);
    }
    if (redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// A multi-line edit with ES_WANTRETURN wants Enter. Asked about a key the dialog manager
// holds (the message in lParam), it wants Enter only: Tab and Escape stay the dialog's, so
// the user can always leave the edit and close the dialog.
LRESULT OnGetDlgCode(HWND hwnd, const MSG* msg)
{
    // Beyond the comment above: with no message given (as for an edit in a combo box), a
    // multi-line ES_WANTRETURN edit also adds DLGC_WANTALLKEYS.
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    DWORD style = StyleOf(hwnd);
    if (!(style & ES_MULTILINE) || !(style & ES_WANTRETURN))
        return code;
    if (msg && msg->message == WM_KEYDOWN && msg->wParam != VK_RETURN)
        return code;
    return code | DLGC_WANTALLKEYS;
}

LRESULT OnSize(HWND hwnd, EditState& state)
{
    LayOut(hwnd, state);
    ScrollToCaret(hwnd, state);
    InvalidateRect(hwnd, nullptr, TRUE);
    PlaceCaret(hwnd, state);
    return 0;
}

// handled starts true, and only the default case clears it so Dispatch can try the next group.
LRESULT DispatchText(HWND hwnd, EditState& state, UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    *handled = true;
    switch (message) {
    case WM_SETTEXT:
        // A null lParam empties the text; WM_SETTEXT always reports TRUE.
        SetAllText(hwnd, state, lParam ? std::u16string(reinterpret_cast<LPCWSTR>(lParam)) : std::u16string(), true);
        return TRUE;
    case WM_GETTEXT:
        return OnGetText(state, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(state.text.size());
    case EM_GETSEL:
        return OnGetSel(state, reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
    case EM_SETSEL:
        return OnSetSel(hwnd, state, wParam, lParam);
    case EM_REPLACESEL:
        return OnReplaceSel(hwnd, state, wParam != 0, reinterpret_cast<LPCWSTR>(lParam));
    case EM_LIMITTEXT:
        return OnLimitText(hwnd, state, wParam);
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(state.limit);
    case EM_GETMODIFY:
        return state.modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        state.modified = wParam != 0;
        return 0;
    case EM_CANUNDO:
        return state.canUndo ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        return Undo(hwnd, state) ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        // Clears both the flag and the saved text, so a later EM_UNDO has nothing to restore.
        state.canUndo = false;
        state.undoText.clear();
        return 0;
    // Cut copies, then deletes the selection as an undoable change tagged Paste, and a read-only
    // edit does neither. WM_COPY still works when read-only, and WM_CLEAR deletes without copying.
    case WM_CUT:
        if (!IsReadOnly(hwnd)) {
            CopySelection(hwnd, state);
            ReplaceSelection(hwnd, state, std::u16string(), EditSource::Paste, true);
        }
        return 0;
    case WM_COPY:
        CopySelection(hwnd, state);
        return 0;
    case WM_PASTE:
        Paste(hwnd, state);
        return 0;
    case WM_CLEAR:
        if (!IsReadOnly(hwnd))
            ReplaceSelection(hwnd, state, std::u16string(), EditSource::Paste, true);
        return 0;
    case EM_SETREADONLY:
        return OnSetReadOnly(hwnd, wParam != 0);
    case EM_SETPASSWORDCHAR:
        return OnSetPasswordChar(hwnd, state, static_cast<WCHAR>(wParam));
    case EM_GETPASSWORDCHAR:
        return state.passwordChar;
    default:
        *handled = false;
        return 0;
    }
}

LRESULT DispatchLines(HWND hwnd, EditState& state, UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    *handled = true;
    switch (message) {
    case EM_GETLINECOUNT:
        // Reports at least 1 even when no lines are laid out.
        return std::max<LRESULT>(1, static_cast<LRESULT>(state.lines.size()));
    case EM_LINEINDEX:
        return LineIndexOf(hwnd, state, wParam);
    case EM_LINELENGTH:
        return OnLineLength(state, wParam);
    case EM_LINEFROMCHAR:
        return OnLineFromChar(state, wParam);
    case EM_GETLINE:
        return OnGetLine(hwnd, state, wParam, reinterpret_cast<LPWSTR>(lParam));
    case EM_GETFIRSTVISIBLELINE:
        // A single-line edit has no lines to scroll, so it reports the character at the format
        // rectangle's left edge, the first visible character.
        return IsMultiLine(hwnd) ? state.firstLine : static_cast<LRESULT>(CharAtPoint(hwnd, state, POINT{FormatRect(hwnd, state).left, 0}));
    case EM_SCROLLCARET:
        ScrollToCaret(hwnd, state);
        PlaceCaret(hwnd, state);
        return TRUE;
    case EM_SCROLL:
        return OnScroll(hwnd, state, wParam);
    case EM_LINESCROLL:
        return OnLineScroll(hwnd, state, static_cast<int>(static_cast<INT>(wParam)), static_cast<int>(lParam));
    case EM_POSFROMCHAR:
        return OnPosFromChar(hwnd, state, wParam);
    case EM_CHARFROMPOS:
        return OnCharFromPos(hwnd, state, lParam);
    case EM_GETRECT:
        return OnGetRect(hwnd, state, reinterpret_cast<RECT*>(lParam));
    case EM_SETRECT:
    case EM_SETRECTNP:
        return OnSetRect(hwnd, state, reinterpret_cast<const RECT*>(lParam), message == EM_SETRECT);
    case EM_SETMARGINS:
        return OnSetMargins(hwnd, state, wParam, lParam);
    case EM_GETMARGINS:
        return MAKELONG(static_cast<WORD>(state.leftMargin), static_cast<WORD>(state.rightMargin));
    case WM_VSCROLL:
        return OnVScroll(hwnd, state, wParam);
    case WM_HSCROLL:
        return OnHScroll(hwnd, state, wParam);
    default:
        *handled = false;
        return 0;
    }
}

LRESULT DispatchWindow(HWND hwnd, EditState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(hwnd, state, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_PAINT:
        PaintEdit(hwnd, state);
        return 0;
    // Returning 1 skips a separate erase, since PaintEdit draws the whole client area.
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        return OnSize(hwnd, state);
    case WM_SETFOCUS:
        return OnSetFocus(hwnd, state);
    case WM_KILLFOCUS:
        return OnKillFocus(hwnd, state);
    case WM_SETFONT:
        // The handle comes from wParam through a DWORD, and the redraw flag from the low word of
        // lParam.
        return OnSetFont(hwnd, state, HFONT(static_cast<DWORD>(wParam)), LOWORD(lParam) != 0);
    case WM_GETFONT:
        return static_cast<LRESULT>(state.font.value);
    case WM_ENABLE:
    case WM_STYLECHANGED:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        // Inside a combo box, the edit's codes are joined with the combo box's own answer, so the
        // dialog also leaves alone the keys the combo box wants. The key message is not passed on
        // to OnGetDlgCode.
        if (state.inCombo)
            return OnGetDlgCode(hwnd, nullptr) | SendMessageW(GetParent(hwnd), WM_GETDLGCODE, wParam, lParam);
        return OnGetDlgCode(hwnd, reinterpret_cast<const MSG*>(lParam));
    case WM_CHAR:
        return OnEditChar(hwnd, state, static_cast<WCHAR>(wParam));
    case WM_KEYDOWN:
        return OnEditKeyDown(hwnd, state, wParam, lParam);
    case WM_SYSKEYDOWN:
        // The combo box of a combo's edit opens and closes its list on Alt+Down and Alt+Up.
        if (state.inCombo && (wParam == VK_DOWN || wParam == VK_UP))
            return SendMessageW(GetParent(hwnd), message, wParam, lParam);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        return OnEditButtonDown(hwnd, state, PointFromLParam(lParam));
    case WM_LBUTTONDBLCLK:
        return OnEditDoubleClick(hwnd, state, PointFromLParam(lParam));
    case WM_MOUSEMOVE:
        return OnEditMouseMove(hwnd, state, PointFromLParam(lParam));
    case WM_LBUTTONUP:
        return OnEditButtonUp(hwnd, state);
    // Losing the capture ends any drag selection, whoever took it.
    case WM_CAPTURECHANGED:
        state.tracking = false;
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Tries the text messages, then the line messages, then the window messages; anything none of them
// handles reaches DefWindowProcW through DispatchWindow's default case.
LRESULT Dispatch(HWND hwnd, EditState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = false;
    LRESULT result = DispatchText(hwnd, state, message, wParam, lParam, &handled);
    if (!handled)
        result = DispatchLines(hwnd, state, message, wParam, lParam, &handled);
    if (!handled)
        result = DispatchWindow(hwnd, state, message, wParam, lParam);
    return result;
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state is attached at WM_NCCREATE, the first message, so every later message, WM_CREATE
    // included, finds it.
    if (message == WM_NCCREATE) {
        State::Attach(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // A caret still owned by this window is destroyed at its last message, so it does not outlive
    // the edit.
    if (message == WM_NCDESTROY && Caret::Owner() == hwnd)
        DestroyCaret();
    return State::Run(hwnd, message, wParam, lParam,
                      [&](EditState& state) { return Dispatch(hwnd, state, message, wParam, lParam); });
}

}  // namespace platform
