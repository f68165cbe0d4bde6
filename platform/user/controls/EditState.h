// The state behind an edit control's window and what its files share: the text model
// (EditText.cpp), the layout of lines and scrolling (EditLayout.cpp), painting
// (EditPaint.cpp), keys and stylus (EditInput.cpp) and the window procedure (Edit.cpp).
#pragma once

#include "user/ControlState.h"
#include "user/controls/Edit.h"

#include <string>
#include <vector>

namespace platform {

// A line as shown: the text from start, length code units (without the line break), the
// next line starting at next.
struct EditLine {
    size_t start = 0;
    size_t length = 0;
    size_t next = 0;
};

struct EditState : ControlGuard {
    std::u16string text;
    size_t anchor = 0;   // where the selection started
    size_t caret = 0;    // where it ends, and the caret is
    size_t limit = 32767;
    bool modified = false;
    // One level of undo: the text and selection before the last change. Undoing swaps
    // them with the current ones, so a second undo redoes.
    std::u16string undoText;
    size_t undoAnchor = 0;
    size_t undoCaret = 0;
    bool canUndo = false;
    bool typing = false;  // the last change was typing at the caret (typing goes on in it)

    HFONT font;
    std::vector<EditLine> lines;
    int lineHeight = 13;
    int firstLine = 0;   // multi-line: the first visible line
    int xOffset = 0;     // pixels scrolled to the left
    int leftMargin = 2;
    int rightMargin = 2;
    RECT formatRect{};   // set by EM_SETRECT, else empty (follow the client area)
    WCHAR passwordChar = 0;
    bool hasFocus = false;
    bool tracking = false;
    bool inCombo = false;
    bool vScrollBar = false;
    bool hScrollBar = false;
    int goalX = -1;      // the x Up and Down keep while moving between lines
};

bool IsMultiLine(HWND hwnd);
bool IsReadOnly(HWND hwnd);
size_t SelectionStart(const EditState& state);
size_t SelectionEnd(const EditState& state);

// The text model (EditText.cpp).
enum class EditSource { Typing, Paste, Program };
// Replaces the selection with text as the user or the program asks (case conversion,
// line breaks of single-line edits, the limit; number-only and width checks for typing),
// then lays out, scrolls to the caret and notifies EN_UPDATE and EN_CHANGE. Returns false
// when nothing could be inserted.
bool ReplaceSelection(HWND hwnd, EditState& state, std::u16string text, EditSource source, bool undoable);
// Replaces the whole text (WM_SETTEXT, creation): no limit, no undo, caret at the start;
// EN_UPDATE and EN_CHANGE for a single-line edit when notify is set.
void SetAllText(HWND hwnd, EditState& state, std::u16string text, bool notify);
void SetSelection(HWND hwnd, EditState& state, size_t anchor, size_t caret);
bool Undo(HWND hwnd, EditState& state);
void CopySelection(HWND hwnd, const EditState& state);
bool Paste(HWND hwnd, EditState& state);
// Where the caret goes by Left and Right (a character; with words, a word), never inside
// a line break.
size_t PreviousPosition(const EditState& state, size_t from, bool words);
size_t NextPosition(const EditState& state, size_t from, bool words);
void SelectWordAt(HWND hwnd, EditState& state, size_t index);

// Layout and scrolling (EditLayout.cpp).
void LayOut(HWND hwnd, EditState& state);
RECT FormatRect(HWND hwnd, const EditState& state);
int VisibleLines(HWND hwnd, const EditState& state);
int LineOfChar(const EditState& state, size_t index);
// The text as shown (password characters instead of the text).
std::u16string ShownText(const EditState& state, const EditLine& line);
// Pixel offsets of each position in a line, from its start (size length + 1).
std::vector<int> LineExtents(HWND hwnd, const EditState& state, const EditLine& line);
int LineOffset(HWND hwnd, const EditState& state, const EditLine& line, const std::vector<int>& extents);
POINT PositionOfChar(HWND hwnd, const EditState& state, size_t index);
size_t CharAtPoint(HWND hwnd, const EditState& state, POINT point);
// Scrolls so that the caret can be seen; true when it scrolled.
bool ScrollToCaret(HWND hwnd, EditState& state);
void ScrollLines(HWND hwnd, EditState& state, int lines);
void ScrollHorizontally(HWND hwnd, EditState& state, int pixels);
void UpdateScrollBars(HWND hwnd, const EditState& state);
void PlaceCaret(HWND hwnd, const EditState& state);
// Whether text would fit a control that does not scroll (no ES_AUTOHSCROLL on a
// single-line edit, no ES_AUTOVSCROLL on a multi-line one).
bool FitsWithoutScrolling(HWND hwnd, const EditState& state, const std::u16string& text);

// Painting (EditPaint.cpp).
void PaintEdit(HWND hwnd, EditState& state);

// Keys and stylus (EditInput.cpp).
LRESULT OnEditChar(HWND hwnd, EditState& state, WCHAR ch);
LRESULT OnEditKeyDown(HWND hwnd, EditState& state, WPARAM key, LPARAM lParam);
LRESULT OnEditButtonDown(HWND hwnd, EditState& state, POINT point);
LRESULT OnEditDoubleClick(HWND hwnd, EditState& state, POINT point);
LRESULT OnEditMouseMove(HWND hwnd, EditState& state, POINT point);
LRESULT OnEditButtonUp(HWND hwnd, EditState& state);

}  // namespace platform
