// The pages of the standard controls: static, buttons, edit, list box, combo box and the
// scroll bar control.
#include "GalleryPage.h"

#include "core/WideText.h"

#include <algorithm>
#include <string>

namespace gallery {

namespace {

// Gap kept between a page's edges and its controls, and used as the inset inside group boxes.
constexpr int kMargin = 6;

// A small picture for the static bitmap: a navy square with a white tick.
HBITMAP MakeTickBitmap()
{
    constexpr int kSize = 16;
    DWORD pixels[kSize * kSize];
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The tick is two strokes. The short one runs from (3,7) to (6,10), where y is x+4.
            // The long one runs from (6,10) up to (12,4), where y is 16-x. They meet at x=6.
            bool tick = (x >= 3 && x <= 6 && y == x + 4) || (x >= 6 && x <= 12 && y == 16 - x);
            pixels[y * kSize + x] = tick ? 0xFFFFFF : 0x000080;
        }
    }
    return platform::CreateBitmapFromPixels(kSize, kSize, pixels);
}

void BuildStatic(PageBuilder& page)
{
    // Rows are stacked top to bottom by advancing y past each control, so inserting a row moves
    // everything below it.
    int right = page.Width() - kMargin;
    int line = LineHeight() + 4;
    int y = kMargin;
    page.Make(u"STATIC", u"Left-aligned text", SS_LEFT, RECT{kMargin, y, right, y + line});
    y += line;
    page.Make(u"STATIC", u"Centred text", SS_CENTER, RECT{kMargin, y, right, y + line});
    y += line;
    page.Make(u"STATIC", u"Right-aligned text", SS_RIGHT, RECT{kMargin, y, right, y + line});
    y += line;
    page.Make(u"STATIC", u"A line that does not wrap but is cut where the control ends on a narrow screen",
              SS_LEFTNOWORDWRAP, RECT{kMargin, y, right, y + line});
    y += line;
    page.Make(u"STATIC",
              u"A longer text wraps at word boundaries, over as many lines as the control is high, and an "
              u"extraordinarily-long-word ends in an ellipsis.",
              SS_LEFT | SS_SUNKEN, RECT{kMargin, y, right, y + 5 * LineHeight() + 4});
    // Six pixels more than the box's height of five lines plus 4, which leaves a gap under the
    // sunken box.
    y += 5 * LineHeight() + 10;
    page.Make(u"STATIC", u"Disabled text", SS_LEFT | WS_DISABLED, RECT{kMargin, y, right, y + line});
    y += line + 4;
    HWND icon = page.Make(u"STATIC", u"", SS_ICON, RECT{kMargin, y, kMargin + 32, y + 32});
    // A static control with SS_ICON shows only the image it is sent, so the icon is set after the
    // control is created.
    SendMessageW(icon, STM_SETICON, static_cast<WPARAM>(LoadIconW(HINSTANCE(), IDI_INFORMATION).value), 0);
    HWND bitmap = page.Make(u"STATIC", u"", SS_BITMAP, RECT{kMargin + 44, y + 8, kMargin + 60, y + 24});
    // The 16 by 16 control matches the bitmap's size, so the picture is shown unscaled.
    SendMessageW(bitmap, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(MakeTickBitmap().value));
    page.Make(u"STATIC", u"", SS_ETCHEDFRAME, RECT{kMargin + 72, y, kMargin + 112, y + 32});
    page.Make(u"STATIC", u"", SS_GRAYRECT, RECT{kMargin + 124, y, kMargin + 164, y + 32});
    y += 40;
    page.Make(u"STATIC", u"", SS_ETCHEDHORZ, RECT{kMargin, y, right, y + 2});
}

void BuildButtons(PageBuilder& page)
{
    int right = page.Width() - kMargin;
    // The two buttons of a row split the width at half, with 3 pixels on each side of the split.
    int half = page.Width() / 2;
    int field = FieldHeight() + 4;
    int y = kMargin;
    page.Make(u"BUTTON", u"Default", BS_DEFPUSHBUTTON | WS_TABSTOP, RECT{kMargin, y, half - 3, y + field}, 101);
    page.Make(u"BUTTON", u"Push", BS_PUSHBUTTON | WS_TABSTOP, RECT{half + 3, y, right, y + field}, 102);
    y += field + 6;
    HWND pressed = page.Make(u"BUTTON", u"Pressed", BS_PUSHBUTTON, RECT{kMargin, y, half - 3, y + field}, 103);
    // BM_SETSTATE only draws the button as held down. It sends no click.
    SendMessageW(pressed, BM_SETSTATE, TRUE, 0);
    page.Make(u"BUTTON", u"Disabled", BS_PUSHBUTTON | WS_DISABLED, RECT{half + 3, y, right, y + field}, 104);
    y += field + 8;
    int line = LineHeight() + 6;
    page.Make(u"BUTTON", u"Check box", BS_AUTOCHECKBOX | WS_TABSTOP, RECT{kMargin, y, right, y + line}, 105);
    y += line;
    HWND checked = page.Make(u"BUTTON", u"Checked", BS_AUTOCHECKBOX | WS_TABSTOP, RECT{kMargin, y, right, y + line},
                             106);
    SendMessageW(checked, BM_SETCHECK, BST_CHECKED, 0);
    y += line;
    HWND third = page.Make(u"BUTTON", u"Third state", BS_AUTO3STATE | WS_TABSTOP, RECT{kMargin, y, right, y + line},
                           107);
    // Only BS_AUTO3STATE boxes accept BST_INDETERMINATE, so that is the style used here.
    SendMessageW(third, BM_SETCHECK, BST_INDETERMINATE, 0);
    y += line;
    page.Make(u"BUTTON", u"Disabled check box", BS_AUTOCHECKBOX | WS_DISABLED, RECT{kMargin, y, right, y + line},
              108);
    y += line + 4;
    // Four lines tall: one line for the caption and one for each of the three radio buttons.
    page.Make(u"BUTTON", u"Importance", BS_GROUPBOX, RECT{kMargin, y, right, y + 4 * line});
    y += line;
    const char16_t* levels[] = {u"High", u"Normal", u"Low"};
    for (int i = 0; i < 3; ++i) {
        // WS_GROUP on the first radio starts the group. The auto radio buttons 110 to 112 then
        // clear one another, so a tap on Low (112) unchecks Normal.
        HWND radio = page.Make(u"BUTTON", levels[i], BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                               RECT{2 * kMargin, y, right - kMargin, y + line}, 110 + i);
        if (i == 1)
            SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
        y += line;
    }
}

// Where the fields start, right of their labels.
constexpr int kLabelRight = kMargin + 78;

void BuildEdit(PageBuilder& page)
{
    int right = page.Width() - kMargin;
    int labelRight = kLabelRight;
    int field = FieldHeight() + 2;
    int y = kMargin;
    // Captures y by reference and moves it down one field after each row. The rows therefore stack
    // in the order of the calls below.
    auto row = [&](const char16_t* label, const char16_t* text, DWORD style, int id) {
        page.Label(label, kMargin, y + 3, labelRight - 2);
        HWND edit = page.Make(u"EDIT", text, ES_AUTOHSCROLL | WS_TABSTOP | style, RECT{labelRight, y, right, y + field},
                              id, WS_EX_CLIENTEDGE);
        y += field + 4;
        return edit;
    };
    HWND subject = row(u"Subject:", u"Buy milk and bread", 0, 201);
    row(u"Number:", u"42", ES_NUMBER, 202);
    row(u"Upper case:", u"ABC", ES_UPPERCASE, 203);
    row(u"Read-only:", u"Cannot be changed", ES_READONLY, 204);
    row(u"Disabled:", u"Greyed", WS_DISABLED, 205);
    page.Label(u"Notes:", kMargin, y, right);
    y += LineHeight() + 2;
    page.Make(u"EDIT",
              u"A multi-line edit box wraps its words at the right edge and scrolls when the text is longer than "
              u"the box.\r\nThe second paragraph starts on a line of its own.\r\nThird line.\r\nFourth line.",
              ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
              RECT{kMargin, y, right, std::min(page.Height() - kMargin, y + 7 * LineHeight())}, 206, WS_EX_CLIENTEDGE);
    // Focus goes to the subject, and characters 4 to 8 are selected. In "Buy milk and bread" that
    // is "milk", so typed text replaces that word.
    SetFocus(subject);
    SendMessageW(subject, EM_SETSEL, 4, 8);
}

void FillList(HWND list, UINT add, std::initializer_list<const char16_t*> texts)
{
    for (const char16_t* text : texts)
        SendMessageW(list, add, 0, reinterpret_cast<LPARAM>(text));
}

void BuildListBox(PageBuilder& page)
{
    int right = page.Width() - kMargin;
    int half = page.Width() / 2;
    int y = kMargin;
    page.Label(u"Single selection:", kMargin, y, half);
    page.Label(u"Multiple:", half + 3, y, right);
    y += LineHeight() + 2;
    // Fourteen lines, cut at the page's bottom margin on short screens. LBS_NOINTEGRALHEIGHT keeps
    // that exact height rather than whole rows.
    int bottom = std::min(page.Height() - kMargin, y + 14 * LineHeight());
    HWND single = page.Make(u"LISTBOX", u"", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT,
                            RECT{kMargin, y, half - 3, bottom}, 301, WS_EX_CLIENTEDGE);
    FillList(single, LB_ADDSTRING,
             {u"Business", u"Errands", u"Family", u"Gifts", u"Holiday", u"Ideas", u"Personal", u"Phone calls",
              u"Projects", u"Shopping", u"Status", u"Travel", u"Waiting", u"Work", u"Writing", u"Yard"});
    // Index 2 is "Family".
    SendMessageW(single, LB_SETCURSEL, 2, 0);
    HWND multiple = page.Make(u"LISTBOX", u"", LBS_NOTIFY | LBS_MULTIPLESEL | WS_VSCROLL | WS_TABSTOP |
                                                   LBS_NOINTEGRALHEIGHT,
                              RECT{half + 3, y, right, bottom}, 302, WS_EX_CLIENTEDGE);
    FillList(multiple, LB_ADDSTRING, {u"Subject", u"Start date", u"Due date", u"Importance", u"Categories"});
    // LB_SETSEL takes the flag in wParam and the index in lParam. These two calls select "Subject"
    // (0) and "Due date" (2).
    SendMessageW(multiple, LB_SETSEL, TRUE, 0);
    SendMessageW(multiple, LB_SETSEL, TRUE, 2);
}

void BuildComboBox(PageBuilder& page)
{
    int right = page.Width() - kMargin;
    int labelRight = kLabelRight;
    int field = FieldHeight() + 2;
    // A combo box's height includes its drop-down list, so each box is one field plus eight lines
    // tall.
    int drop = 8 * LineHeight();
    int y = kMargin;
    page.Label(u"Drop-down:", kMargin, y + 3, labelRight - 2);
    HWND list = page.Make(u"COMBOBOX", u"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                          RECT{labelRight, y, right, y + field + drop}, 401);
    FillList(list, CB_ADDSTRING,
             {u"All tasks", u"Open tasks", u"Completed tasks", u"Due today", u"Due this week", u"Overdue",
              u"No dates", u"By category", u"Personal", u"Work"});
    // Index 1 is "Open tasks".
    SendMessageW(list, CB_SETCURSEL, 1, 0);
    y += field + 8;
    page.Label(u"With edit:", kMargin, y + 3, labelRight - 2);
    HWND edit = page.Make(u"COMBOBOX", u"", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP,
                          RECT{labelRight, y, right, y + field + drop}, 402);
    FillList(edit, CB_ADDSTRING, {u"Tahoma", u"Courier New", u"DejaVu Sans", u"DejaVu Serif"});
    // On a CBS_DROPDOWN box, this sets the text of the edit part, whether or not the text is one
    // of the items.
    SetWindowTextW(edit, u"DejaVu Sans");
    y += field + 8;
    page.Label(u"Disabled:", kMargin, y + 3, labelRight - 2);
    HWND disabled = page.Make(u"COMBOBOX", u"", CBS_DROPDOWNLIST | WS_DISABLED,
                              RECT{labelRight, y, right, y + field + drop}, 403);
    FillList(disabled, CB_ADDSTRING, {u"Normal"});
    SendMessageW(disabled, CB_SETCURSEL, 0, 0);
}

// The bar's new position for a scroll request (the control does not move itself).
int Scrolled(HWND bar, WORD request, int track)
{
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(bar, SB_CTL, &info);
    // A page of 0 still moves PAGEUP and PAGEDOWN by one, and gives a last position of nMax.
    int page = std::max<int>(1, static_cast<int>(info.nPage));
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP: position -= 1; break;
    case SB_LINEDOWN: position += 1; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = track; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: break;
    }
    // The last reachable position leaves a whole page in view. With range 0..100 and page 10,
    // SB_BOTTOM gives 100, which is clamped to 91. The max with nMin keeps the upper bound at or
    // above the lower one, which std::clamp requires, when the page is larger than the range.
    return std::clamp(position, info.nMin, std::max(info.nMin, info.nMax - page + 1));
}

// A horizontal bar across the top, a disabled one under it, a vertical bar down the right.
void BuildScrollBar(PageBuilder& page)
{
    // The system's scroll bar width also serves as the height of the horizontal bars.
    int bar = GetSystemMetrics(SM_CXVSCROLL);
    // Leaves room for the vertical bar and a margin on the right.
    int right = page.Width() - 2 * kMargin - bar;
    int y = kMargin;
    // The label's id is the bar's id plus one; the handler uses that rule to find the label.
    page.Label(u"Horizontal: 0", kMargin, y, right, 502);
    y += LineHeight() + 2;
    HWND horizontal = page.Make(u"SCROLLBAR", u"", SBS_HORZ, RECT{kMargin, y, right, y + bar}, 501);
    y += bar + 10;
    page.Label(u"Disabled:", kMargin, y, right);
    y += LineHeight() + 2;
    page.Make(u"SCROLLBAR", u"", SBS_HORZ | WS_DISABLED, RECT{kMargin, y, right, y + bar}, 505);
    y += bar + 10;
    // Id 504 follows bar 503, as 502 follows 501. The label sits left of the vertical bar, which
    // runs the full page height.
    page.Label(u"Vertical: 20", kMargin, y, right, 504);
    HWND vertical = page.Make(u"SCROLLBAR", u"", SBS_VERT,
                              RECT{right + kMargin, kMargin, right + kMargin + bar, page.Height() - kMargin}, 503);
    // Both bars get the range 0 to 100 with a page of 10. The horizontal bar starts at 0, matching
    // its label.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
    SetScrollInfo(horizontal, SB_CTL, &info, TRUE);
    // The vertical bar reuses the same settings but starts at 20, matching its label "Vertical:
    // 20".
    info.nPos = 20;
    SetScrollInfo(vertical, SB_CTL, &info, TRUE);
    auto scrolled = [](HWND window, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // For a scroll bar control, lParam holds the bar's handle. That lets one callback serve
        // both bars.
        HWND bar(static_cast<DWORD>(lParam));
        // The track position is read as a signed 16-bit value from the high word; only the thumb
        // requests use it.
        int position = Scrolled(bar, LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
        SetScrollPos(bar, SB_CTL, position, TRUE);
        bool horizontal = GetDlgCtrlID(bar) == 501;
        std::u16string text = (horizontal ? u"Horizontal: " : u"Vertical: ") +
                              platform::Utf8ToUtf16(std::to_string(position));
        SetDlgItemTextW(window, GetDlgCtrlID(bar) + 1, text.c_str());
        return 0;
    };
    // One callback serves both messages; it tells the bars apart by their ids.
    page.OnMessage(WM_HSCROLL, scrolled);
    page.OnMessage(WM_VSCROLL, scrolled);
}

}  // namespace

void AddStandardPages(std::vector<PageSpec>& pages)
{
    // The order of these calls is the order in which the ">" button steps through the pages.
    pages.push_back({u"Static", BuildStatic});
    pages.push_back({u"Buttons", BuildButtons});
    pages.push_back({u"Edit", BuildEdit});
    pages.push_back({u"List box", BuildListBox});
    pages.push_back({u"Combo box", BuildComboBox});
    pages.push_back({u"Scroll bar", BuildScrollBar});
}

}  // namespace gallery
