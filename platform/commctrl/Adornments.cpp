/*
 * Keeps the small buttons at a bar's right end, lays them out, paints them and follows a stylus
 * press on them. Add rebuilds buttons_ in the fixed order help, OK, close. Width tells the bar how
 * much room to leave, Place then sets each button's rectangle inward from the right edge, and
 * Paint and HitTest use those rectangles. Press, Move, Release and Cancel share pressed_ and
 * inside_: a button is drawn sunken only while it is pressed and the stylus is over it, and
 * Release posts only when the stylus lifts over the same button.
 */
#include "commctrl/Adornments.h"

#include "user/TextMeasure.h"
#include "user/User.h"

#include <algorithm>

namespace platform {

namespace {

// Around and between the buttons, and their greatest height.
constexpr int kMargin = 2;
constexpr int kGap = 2;
constexpr int kMaxHeight = 20;
constexpr int kSquareWidth = 18;  // the close and help buttons

const std::u16string kOkText = u"OK";
const std::u16string kHelpText = u"?";

// The close button's cross: two strokes two pixels thick.
void PaintCross(HDC hdc, RECT rect, COLORREF color)
{
    // The cross takes half the shorter side and is centred. For example, an 18 x 16 rectangle at
    // the origin gives an 8-pixel cross starting 5 pixels from the left and 4 from the top.
    int size = std::min(rect.right - rect.left, rect.bottom - rect.top) / 2;
    int left = (rect.left + rect.right - size) / 2;
    int top = (rect.top + rect.bottom - size) / 2;
    for (int i = 0; i < size; ++i) {
        for (int thick = 0; thick < 2; ++thick) {
            // Each row sets a pixel and its right-hand neighbour on both diagonals, which makes
            // the strokes two pixels wide.
            SetPixel(hdc, left + i + thick, top + i, color);
            SetPixel(hdc, left + size - 1 - i + thick, top + i, color);
        }
    }
}

}  // namespace

void Adornments::Add(DWORD flags)
{
    std::vector<Kind> wanted;
    // Kinds already present are kept, so adding again never removes a button, and a second call
    // with the same flags gives the same list.
    if ((flags & CMDBAR_HELP) || Has(Kind::Help))
        wanted.push_back(Kind::Help);
    if ((flags & CMDBAR_OK) || Has(Kind::Ok))
        wanted.push_back(Kind::Ok);
    wanted.push_back(Kind::Close);
    // The list is rebuilt with empty rectangles, keeping the order help, OK, close. Place must run
    // again before painting or hit testing.
    buttons_.clear();
    for (Kind kind : wanted)
        buttons_.push_back(Button{kind, RECT{}});
    // Any press in progress is dropped, because its index may now refer to another button.
    pressed_ = -1;
}

bool Adornments::Has(Kind kind) const
{
    return std::any_of(buttons_.begin(), buttons_.end(), [kind](const Button& each) { return each.kind == kind; });
}

int Adornments::ButtonWidth(Kind kind, HFONT font) const
{
    if (kind != Kind::Ok)
        return kSquareWidth;
    TextMeasure measure(font);
    // OK is as wide as its text in the bar's font plus 12 pixels; the other two buttons are 18
    // pixels wide.
    return measure.Width(kOkText) + 12;
}

int Adornments::Width(HFONT font) const
{
    if (buttons_.empty())
        return 0;
    // One margin, then each button with a gap after it; for example, the close button alone takes
    // 2 + 18 + 2 = 22.
    int width = kMargin;
    for (const Button& button : buttons_)
        width += ButtonWidth(button.kind, font) + kGap;
    return width;
}

void Adornments::Place(RECT area, HFONT font)
{
    // Buttons are as tall as the area less both margins, at most 20 and never negative; for
    // example, a 26-pixel bar gives 20 and a 16-pixel bar gives 12.
    int height = std::max(0, std::min(kMaxHeight, static_cast<int>(area.bottom - area.top) - 2 * kMargin));
    int top = (area.top + area.bottom - height) / 2;
    int right = area.right - kMargin;
    // Placed from the right, so the close button sits kMargin from the right edge and the others
    // follow leftward.
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        int width = ButtonWidth(it->kind, font);
        it->rect = RECT{right - width, top, right, top + height};
        right -= width + kGap;
    }
}

void Adornments::Paint(HDC hdc, HFONT font) const
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        PaintButton(hdc, buttons_[i], static_cast<int>(i) == pressed_ && inside_, font);
}

void Adornments::PaintButton(HDC hdc, const Button& button, bool down, HFONT font) const
{
    RECT rect = button.rect;
    if (IsRectEmpty(&rect))
        return;
    // BF_ADJUST shrinks rect to the inside of the edge, so the content is drawn within the border;
    // a pressed button also shifts its content one pixel right and down.
    DrawEdge(hdc, &rect, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    if (down)
        OffsetRect(&rect, 1, 1);
    COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    if (button.kind == Kind::Close) {
        PaintCross(hdc, rect, ink);
        return;
    }
    const std::u16string& text = button.kind == Kind::Ok ? kOkText : kHelpText;
    // The previous font is selected back afterwards, so the caller's device context keeps its own
    // font.
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, ink);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(hdc, old);
}

int Adornments::HitTest(POINT point) const
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (PtInRect(&buttons_[i].rect, point))
            return static_cast<int>(i);
    return -1;
}

bool Adornments::Press(POINT point)
{
    // A press outside every button sets pressed_ to -1 and returns false, which leaves the press
    // to the bar.
    pressed_ = HitTest(point);
    inside_ = pressed_ >= 0;
    return pressed_ >= 0;
}

bool Adornments::Move(POINT point)
{
    if (pressed_ < 0)
        return false;
    // Only a change between being over and off the pressed button alters the looks.
    bool inside = HitTest(point) == pressed_;
    bool changed = inside != inside_;
    inside_ = inside;
    return changed;
}

bool Adornments::Release(POINT point, HWND target, HWND bar)
{
    if (pressed_ < 0)
        return false;
    int index = pressed_;
    pressed_ = -1;
    // Lifting off the button, or a target that is no longer a window, ends the press without
    // posting, but still reports a change of looks.
    if (HitTest(point) != index || !IsWindow(target))
        return true;
    switch (buttons_[static_cast<size_t>(index)].kind) {
    case Kind::Close:
        PostMessageW(target, WM_CLOSE, 0, 0);
        break;
    case Kind::Ok:
        // Posted like a button click: IDOK with BN_CLICKED, and the bar's handle in lParam as the
        // control.
        PostMessageW(target, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), static_cast<LPARAM>(bar.value));
        break;
    case Kind::Help:
        PostMessageW(target, WM_HELP, 0, 0);
        break;
    }
    return true;
}

bool Adornments::Cancel()
{
    bool was = pressed_ >= 0;
    pressed_ = -1;
    return was;
}

}  // namespace platform
