// The text of an edit control: replacing the selection (typing, pasting, EM_REPLACESEL),
// WM_SETTEXT, the selection, one level of undo, the clipboard and caret movement by
// characters and words.
//
// Typed text is converted to upper or lower case with ES_UPPERCASE and ES_LOWERCASE,
// refused unless it is digits with ES_NUMBER, cut at its first line break in a single-line
// edit, and cut to the limit (EM_LIMITTEXT) with EN_MAXTEXT. A change is undone as a whole;
// typing in one go counts as one change.
#include "user/controls/ControlSupport.h"
#include "user/controls/EditState.h"

#include "core/WideText.h"
#include "user/Clipboard.h"
#include "user/MessageBoxApi.h"
#include "user/PaintApi.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// 0: blank or line break, 1: punctuation, 2: part of a word.
int CharClass(WCHAR ch)
{
    // Only space, tab, CR and LF are blanks. Every code unit at or above 0x80 counts as part of a
    // word, so non-ASCII symbols join words too.
    if (ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n')
        return 0;
    if (ch < 0x80 && !((ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch == u'_'))
        return 1;
    return 2;
}

bool IsLineBreakPair(const std::u16string& text, size_t index)
{
    // True only when index sits between a CR and the LF right after it.
    return index > 0 && index < text.size() && text[index - 1] == u'\r' && text[index] == u'\n';
}

bool IsLowSurrogate(WCHAR ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

// A position inside a line break or a surrogate pair moves to the start of it.
size_t Snap(const std::u16string& text, size_t index)
{
    index = std::min(index, text.size());
    // The index is clamped to the text first. For "a\r\nb", index 2 lies inside the CR LF pair and
    // snaps to 1; index 9 becomes 4.
    if (IsLineBreakPair(text, index) || (index > 0 && index < text.size() && IsLowSurrogate(text[index])))
        return index - 1;
    return index;
}

void ConvertCase(HWND hwnd, std::u16string& text)
{
    DWORD style = StyleOf(hwnd);
    // ES_UPPERCASE wins when both case styles are set.
    if (style & ES_UPPERCASE)
        std::transform(text.begin(), text.end(), text.begin(), [](WCHAR ch) { return towupper(ch); });
    else if (style & ES_LOWERCASE)
        std::transform(text.begin(), text.end(), text.begin(), [](WCHAR ch) { return towlower(ch); });
}

void CutAtLineBreak(std::u16string& text)
{
    // Cuts at the first CR or LF, so "ab\r\ncd" becomes "ab" and "\nx" becomes empty.
    size_t end = text.find_first_of(u"\r\n");
    if (end != std::u16string::npos)
        text.resize(end);
}

bool AllDigits(const std::u16string& text)
{
    // Empty text passes, so an empty insertion is not refused by ES_NUMBER.
    return std::all_of(text.begin(), text.end(), [](WCHAR ch) { return ch >= u'0' && ch <= u'9'; });
}

// The window's own text follows the control's, so that everything reading window texts
// (dumps, FindWindowW) sees it.
void KeepWindowText(HWND hwnd, const EditState& state)
{
    // This calls DefWindowProcW directly rather than sending to the window, so only the default
    // window-text store is set.
    DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(state.text.c_str()));
}

void Refresh(HWND hwnd, EditState& state)
{
    KeepWindowText(hwnd, state);
    // Layout must come before ScrollToCaret and PlaceCaret, which work from the new lines.
    LayOut(hwnd, state);
    ScrollToCaret(hwnd, state);
    // Lines are re-laid out, so the whole client area is invalidated with erase.
    InvalidateRect(hwnd, nullptr, TRUE);
    PlaceCaret(hwnd, state);
}

void NotifyChange(HWND hwnd)
{
    NotifyParent(hwnd, EN_UPDATE);
    // The parent may destroy the edit while handling EN_UPDATE, so EN_CHANGE is sent only if the
    // window still exists.
    if (IsWindow(hwnd))
        NotifyParent(hwnd, EN_CHANGE);
}

void Remember(EditState& state)
{
    state.undoText = state.text;
    state.undoAnchor = state.anchor;
    state.undoCaret = state.caret;
    state.canUndo = true;
}

// Fits the insertion to the limit; false (with EN_MAXTEXT) when nothing of it fits.
bool FitToLimit(HWND hwnd, const EditState& state, std::u16string& text)
{
    // Room is the limit less the text that stays. With limit 10, 8 characters and 2 selected, kept
    // is 6 and room 4, so "abcdef" is cut to "abcd".
    size_t kept = state.text.size() - (SelectionEnd(state) - SelectionStart(state));
    size_t room = state.limit > kept ? state.limit - kept : 0;
    if (text.size() <= room)
        return true;
    text.resize(room);
    // A cut that ends on a CR drops it, so a CR LF pair is never stored half.
    if (!text.empty() && text.back() == u'\r')
        text.pop_back();
    NotifyParent(hwnd, EN_MAXTEXT);
    // Returns false when there was no room, or when only a lone CR fit and was dropped.
    return !text.empty();
}

}  // namespace

bool IsMultiLine(HWND hwnd)
{
    return (StyleOf(hwnd) & ES_MULTILINE) != 0;
}

bool IsReadOnly(HWND hwnd)
{
    return (StyleOf(hwnd) & ES_READONLY) != 0;
}

size_t SelectionStart(const EditState& state)
{
    return std::min(state.anchor, state.caret);
}

size_t SelectionEnd(const EditState& state)
{
    return std::max(state.anchor, state.caret);
}

bool ReplaceSelection(HWND hwnd, EditState& state, std::u16string text, EditSource source, bool undoable)
{
    // Only program changes go through on a read-only edit; typing and pasting are refused.
    if (source != EditSource::Program && IsReadOnly(hwnd))
        return false;
    ConvertCase(hwnd, text);
    if (!IsMultiLine(hwnd))
        CutAtLineBreak(text);
    // Typing is the only source checked against ES_NUMBER, so pasted or program text may hold
    // non-digits.
    if (source == EditSource::Typing && (StyleOf(hwnd) & ES_NUMBER) && !AllDigits(text)) {
        MessageBeep(MB_OK);
        return false;
    }
    // An empty insertion with a selection still goes on and deletes the selection.
    bool nothingToDo = text.empty() && SelectionStart(state) == SelectionEnd(state);
    if (nothingToDo || !FitToLimit(hwnd, state, text))
        return false;
    size_t start = SelectionStart(state);
    std::u16string changed = state.text;
    changed.replace(start, SelectionEnd(state) - start, text);
    // The fit test runs on the whole resulting text, and program changes skip it.
    if (source != EditSource::Program && !FitsWithoutScrolling(hwnd, state, changed)) {
        MessageBeep(MB_OK);
        NotifyParent(hwnd, EN_MAXTEXT);
        return false;
    }
    // A run of typed characters keeps the snapshot taken before its first character, so one undo
    // takes back the whole run. If undo was dropped, the next character takes a new snapshot.
    bool continuesTyping = source == EditSource::Typing && state.typing && state.canUndo;
    if (!undoable)
        state.canUndo = false;
    else if (!continuesTyping)
        Remember(state);
    // SetSelection and Undo clear this flag, so moving the caret ends a typing run.
    state.typing = source == EditSource::Typing;
    state.text = std::move(changed);
    // The selection collapses to just after the inserted text, counted after case conversion and
    // cutting.
    state.anchor = state.caret = start + text.size();
    state.modified = true;
    state.goalX = -1;
    Refresh(hwnd, state);
    NotifyChange(hwnd);
    return true;
}

void SetAllText(HWND hwnd, EditState& state, std::u16string text, bool notify)
{
    ConvertCase(hwnd, text);
    state.text = std::move(text);
    state.anchor = state.caret = 0;
    state.canUndo = false;
    state.typing = false;
    state.modified = false;
    state.firstLine = 0;
    state.xOffset = 0;
    state.goalX = -1;
    Refresh(hwnd, state);
    // Multi-line edits never get these notifications from here, even when notify is set.
    if (notify && !IsMultiLine(hwnd))
        NotifyChange(hwnd);
}

void SetSelection(HWND hwnd, EditState& state, size_t anchor, size_t caret)
{
    // Both ends are snapped out of CR LF pairs and surrogate pairs before they are compared.
    anchor = Snap(state.text, anchor);
    caret = Snap(state.text, caret);
    state.typing = false;
    // An unchanged selection skips the repaint, but the typing run still ends.
    if (anchor == state.anchor && caret == state.caret)
        return;
    state.anchor = anchor;
    state.caret = caret;
    InvalidateRect(hwnd, nullptr, FALSE);
    PlaceCaret(hwnd, state);
}

bool Undo(HWND hwnd, EditState& state)
{
    if (!state.canUndo || IsReadOnly(hwnd))
        return false;
    // The swap keeps canUndo set, so the next undo swaps back and redoes.
    std::swap(state.text, state.undoText);
    std::swap(state.anchor, state.undoAnchor);
    std::swap(state.caret, state.undoCaret);
    // Restored positions are clamped to the swapped-in text.
    state.anchor = std::min(state.anchor, state.text.size());
    state.caret = std::min(state.caret, state.text.size());
    state.typing = false;
    state.modified = true;
    Refresh(hwnd, state);
    NotifyChange(hwnd);
    return true;
}

void CopySelection(HWND hwnd, const EditState& state)
{
    size_t start = SelectionStart(state);
    size_t count = SelectionEnd(state) - start;
    // Password edits never put their text on the clipboard. An empty selection, or a clipboard
    // that will not open, also does nothing.
    if (count == 0 || (StyleOf(hwnd) & ES_PASSWORD) || !OpenClipboard(hwnd))
        return;
    EmptyClipboard();
    // One extra code unit holds the terminating zero written after the copied text.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (count + 1) * sizeof(WCHAR));
    if (auto* memory = static_cast<WCHAR*>(GlobalLock(block))) {
        std::memcpy(memory, state.text.data() + start, count * sizeof(WCHAR));
        memory[count] = 0;
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
    }
    CloseClipboard();
}

bool Paste(HWND hwnd, EditState& state)
{
    if (IsReadOnly(hwnd) || !OpenClipboard(hwnd))
        return false;
    std::u16string text;
    HGLOBAL block(GetClipboardData(CF_UNICODETEXT));
    if (const auto* memory = static_cast<const WCHAR*>(GlobalLock(block))) {
        // Reading stops at the first zero or at the block's end, whichever comes first.
        size_t most = GlobalSize(block) / sizeof(WCHAR);
        text.assign(memory, std::find(memory, memory + most, u'\0'));
        GlobalUnlock(block);
    }
    CloseClipboard();
    // An empty or missing clipboard text returns false without changing the selection.
    if (text.empty())
        return false;
    return ReplaceSelection(hwnd, state, std::move(text), EditSource::Paste, true);
}

size_t PreviousPosition(const EditState& state, size_t from, bool words)
{
    const std::u16string& text = state.text;
    from = std::min(from, text.size());
    if (from == 0)
        return 0;
    // A step back snaps, so it moves over a whole CR LF pair or surrogate pair.
    if (!words)
        return Snap(text, from - 1);
    // Word moves skip blanks backwards, then a run of one class. In "foo, bar", from 8 goes to 5,
    // and from 5 goes to 3 (the comma).
    size_t at = from;
    while (at > 0 && CharClass(text[at - 1]) == 0)
        --at;
    int kind = at > 0 ? CharClass(text[at - 1]) : 0;
    while (at > 0 && CharClass(text[at - 1]) == kind && kind != 0)
        --at;
    return Snap(text, at);
}

size_t NextPosition(const EditState& state, size_t from, bool words)
{
    const std::u16string& text = state.text;
    if (from >= text.size())
        return text.size();
    if (!words) {
        size_t next = from + 1;
        // A step forward also skips the LF of a CR LF pair or the low half of a surrogate pair.
        if (next < text.size() && (IsLineBreakPair(text, next) || IsLowSurrogate(text[next])))
            ++next;
        return next;
    }
    // Word moves forward skip the current class run, then any blanks. In "foo, bar", from 0 stops
    // at 3, and from 3 goes to 5. Starting on a blank, only the blanks are skipped.
    size_t at = from;
    int kind = CharClass(text[at]);
    while (at < text.size() && CharClass(text[at]) == kind && kind != 0)
        ++at;
    while (at < text.size() && CharClass(text[at]) == 0)
        ++at;
    return at;
}

void SelectWordAt(HWND hwnd, EditState& state, size_t index)
{
    const std::u16string& text = state.text;
    index = std::min(index, text.size());
    size_t start = index;
    size_t end = index;
    // At the end of the text, the class of the last character is used.
    int kind = index < text.size() ? CharClass(text[index]) : (index > 0 ? CharClass(text[index - 1]) : 0);
    // A double click on a line break only puts the caret there.
    if (kind == 0 && index < text.size() && (text[index] == u'\r' || text[index] == u'\n')) {
        SetSelection(hwnd, state, index, index);
        return;
    }
    // Both ends grow over neighbours of the same class, so blanks or punctuation select as a run
    // too.
    while (start > 0 && CharClass(text[start - 1]) == kind)
        --start;
    while (end < text.size() && CharClass(text[end]) == kind)
        ++end;
    SetSelection(hwnd, state, start, end);
}

}  // namespace platform
