// MessageBoxW: a modal window with a caption, an icon, the text (line breaks kept, long
// lines wrapped) and a row of buttons. Enter chooses the focused button (the default one
// at first), Escape and the caption's close button choose Cancel (OK for a box with only
// OK), the arrow keys and Tab move between the buttons; a tap on a button chooses it.
// WM_COMMAND with a button's identifier, posted by a hook, chooses it as well.
//
// Not supported: MB_HELP, MB_SYSTEMMODAL (every box is application-modal), keyboard
// mnemonics of the buttons, MB_ABORTRETRYIGNORE's and MB_RETRYCANCEL's Escape.
#include "user/MessageBox.h"

#include "core/WideText.h"
#include "gdi/Gdi.h"
#include "user/DisplayLink.h"
#include "user/Focus.h"
#include "user/InputApi.h"
#include "user/MessageBoxApi.h"
#include "user/ModalLoop.h"
#include "user/PaintApi.h"
#include "user/SystemMetrics.h"
#include "user/WindowApi.h"
#include "user/WindowClass.h"
#include "user/WindowTree.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

// These are client pixels: kMargin surrounds the content and separates the content row from the
// button row, and kButtonGap separates neighbouring buttons.
constexpr int kMargin = 8;
constexpr int kIconSize = 32;
constexpr int kButtonHeight = 20;
constexpr int kButtonMinWidth = 48;
constexpr int kButtonGap = 6;
// DT_EDITCONTROL breaks a word longer than the box is wide, so none is cut off.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX;

// The box window holds a pointer to its MessageBox in GWL_USERDATA from CreateBox until Run clears
// it. Null means the window is not tied to a box.
MessageBox* BoxOf(HWND hwnd)
{
    return reinterpret_cast<MessageBox*>(GetWindowLongPtrW(hwnd, GWL_USERDATA));
}

// Draws the glyph centred on a single line over the shape, with a transparent background so the
// fill shows behind it.
void DrawIconGlyph(HDC hdc, const RECT& area, const char16_t* glyph, COLORREF color)
{
    RECT text = area;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, color);
    DrawTextW(hdc, glyph, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The four icons: a red disc with a cross, a blue disc with a question mark, a yellow
// triangle with an exclamation mark and a blue disc with an "i".
void DrawIcon(HDC hdc, UINT icon, int x, int y)
{
    RECT area{x, y, x + kIconSize, y + kIconSize};
    bool triangle = icon == MB_ICONEXCLAMATION;
    // MB_ICONHAND is red and the exclamation is yellow; every other icon value, whether question
    // or asterisk, is blue.
    COLORREF fill = icon == MB_ICONHAND ? RGB(0xD0, 0x10, 0x10) : triangle ? RGB(0xF0, 0xD0, 0x00) : RGB(0x10, 0x40, 0xC0);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    if (triangle) {
        // The apex sits at the top centre and the base runs along the bottom row of the 32-pixel
        // square.
        POINT corners[3] = {{x + kIconSize / 2, y}, {x + kIconSize - 1, y + kIconSize - 1}, {x, y + kIconSize - 1}};
        Polygon(hdc, corners, 3);
        // The mark moves 4 pixels down so it sits in the wider lower part of the triangle.
        OffsetRect(&area, 0, 4);
        DrawIconGlyph(hdc, area, u"!", RGB(0, 0, 0));
    } else {
        Ellipse(hdc, area.left, area.top, area.right, area.bottom);
        const char16_t* glyph = icon == MB_ICONHAND ? u"X" : icon == MB_ICONQUESTION ? u"?" : u"i";
        DrawIconGlyph(hdc, area, glyph, RGB(0xFF, 0xFF, 0xFF));
    }
    // The old pen and brush go back into the DC before the brush is deleted, because an object
    // that is still selected must not be deleted.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
}

// Every key returns 0. Keys not listed here are ignored, so letters do nothing.
LRESULT OnBoxKey(MessageBox& box, WPARAM key)
{
    switch (key) {
    case VK_RETURN:
        // Enter answers with the button that has the focus frame, which Run sets to the default
        // button at first.
        box.End(box.FocusedButton());
        break;
    case VK_ESCAPE:
        // For MB_YESNO and MB_ABORTRETRYIGNORE, CancelOf is 0, so Escape does nothing; a box with
        // only OK answers IDOK.
        if (MessageBox::CancelOf(box.Type()))
            box.End(MessageBox::CancelOf(box.Type()));
        break;
    case VK_LEFT:
    case VK_UP:
        box.MoveFocus(-1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
    case VK_TAB:
        // Holding Shift turns Right, Down and Tab into backward moves; Left and Up always move
        // backward.
        box.MoveFocus(GetKeyState(VK_SHIFT) & 0x8000 ? -1 : 1);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT OnBoxCommand(MessageBox& box, int id)
{
    auto buttons = MessageBox::ButtonsOf(box.Type());
    // An identifier that belongs to one of this box's buttons ends the box with that answer.
    // Otherwise IDCANCEL ends it with CancelOf's answer when that answer is nonzero; any other
    // identifier is ignored.
    if (std::find(buttons.begin(), buttons.end(), id) != buttons.end())
        box.End(id);
    else if (id == IDCANCEL && MessageBox::CancelOf(box.Type()))
        box.End(MessageBox::CancelOf(box.Type()));
    return 0;
}

// Only the icon is painted on the box itself; the text and the buttons are child windows that
// paint themselves.
LRESULT OnBoxPaint(HWND hwnd, MessageBox& box)
{
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    UINT icon = box.Type() & MB_ICONMASK;
    if (icon)
        DrawIcon(hdc, icon, kMargin, kMargin);
    EndPaint(hwnd, &paint);
    return 0;
}

LRESULT BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageBox* box = BoxOf(hwnd);
    // Messages that arrive before CreateBox stores the pointer, or after Run clears it, get
    // default handling.
    if (!box)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        return OnBoxPaint(hwnd, *box);
    case WM_KEYDOWN:
        return OnBoxKey(*box, wParam);
    case WM_COMMAND:
        return OnBoxCommand(*box, LOWORD(wParam));
    case WM_CLOSE:
        // The close button gives the same answer as Escape and never destroys the window here; Run
        // destroys it after the loop.
        if (MessageBox::CancelOf(box->Type()))
            box->End(MessageBox::CancelOf(box->Type()));
        return 0;
    case WM_ACTIVATE:
        // Keeping the focus on the box window sends every key to OnBoxKey; the buttons never hold
        // the focus.
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Draws the window text in the system font with kTextFormat, the same font and format that
// MeasureText used to size this control.
LRESULT TextProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    WCHAR text[1024];
    GetWindowTextW(hwnd, text, 1024);
    RECT client;
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(hdc, text, -1, &client, kTextFormat);
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &paint);
    return 0;
}

// A button draws as pushed while it holds the capture. When it is the box's focused button it also
// gets a frame, and its face shrinks by one pixel on each side to make room.
LRESULT OnButtonPaint(HWND hwnd)
{
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    bool pressed = GetCapture() == hwnd;
    MessageBox* box = BoxOf(GetParent(hwnd));
    // A button's control identifier is its answer, so comparing it with FocusedButton finds the
    // focused button.
    bool focused = box && box->FocusedButton() == GetDlgCtrlID(hwnd);
    RECT face = client;
    if (focused) {
        FrameRect(hdc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&face, -1, -1);
    }
    DrawFrameControl(hdc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    WCHAR label[32];
    GetWindowTextW(hwnd, label, 32);
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(hdc, label, -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &paint);
    return 0;
}

// A button acts on release. The press captures the stylus, and the release sends WM_COMMAND to the
// box only if it is still over the button, so sliding off abandons the press.
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        return OnButtonPaint(hwnd);
    case WM_LBUTTONDOWN:
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP: {
        // A release without an earlier press on this button is ignored.
        if (GetCapture() != hwnd)
            return 0;
        ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        RECT client;
        GetClientRect(hwnd, &client);
        // Casting through SHORT sign-extends, so a release left of or above the button gives
        // negative coordinates and fails the hit test.
        POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        if (PtInRect(&client, at))
            SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), 0),
                         static_cast<LPARAM>(hwnd.value));
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterClasses()
{
    WindowClass::System(u"MessageBox", BoxProc, 0);
    WindowClass::System(u"MessageBoxText", TextProc, 0);
    WindowClass::System(u"MessageBoxButton", ButtonProc, 0);
    // A class with no background brush gets the button-face colour, given as the system colour
    // index plus one.
    for (const char16_t* name : {u"MessageBox", u"MessageBoxText", u"MessageBoxButton"})
        if (auto each = WindowClass::Find(name); each && !each->background)
            each->background = HBRUSH(static_cast<DWORD>(COLOR_BTNFACE + 1));
}

// DT_CALCRECT keeps the given width and grows the bottom to fit the wrapped lines. The returned
// width is capped at maxWidth.
SIZE MeasureText(const std::u16string& text, int maxWidth)
{
    HDC hdc = CreateCompatibleDC(HDC());
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    RECT rect{0, 0, maxWidth, 0};
    DrawTextW(hdc, text.c_str(), -1, &rect, kTextFormat | DT_CALCRECT);
    SelectObject(hdc, oldFont);
    DeleteDC(hdc);
    return SIZE{std::min<LONG>(rect.right - rect.left, maxWidth), rect.bottom - rect.top};
}

// The index within ButtonsOf of the focused button. It is shared by all boxes, so Run saves it,
// sets it for its own box and restores it afterwards.
int gFocusIndex = 0;

}  // namespace

MessageBox::MessageBox(HWND owner, std::u16string text, std::u16string caption, UINT type)
    : owner_(owner), text_(std::move(text)), caption_(std::move(caption)), type_(type)
{
}

// Any type value other than those listed, MB_OK among them, gives a single OK button. The order
// here is the on-screen order, and it is the order that the default-button index counts in.
std::vector<int> MessageBox::ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int MessageBox::DefaultOf(UINT type)
{
    auto buttons = ButtonsOf(type);
    // The MB_DEFMASK bits, shifted down, give a zero-based index. For example,
    // MB_YESNO|MB_DEFBUTTON2 gives index 1, which is IDNO. An index past the last button falls
    // back to the first.
    size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons[0];
}

int MessageBox::CancelOf(UINT type)
{
    auto buttons = ButtonsOf(type);
    // With a single button, Escape and the close button answer with that button.
    if (buttons.size() == 1)
        return buttons[0];
    return std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end() ? IDCANCEL : 0;
}

const char16_t* MessageBox::LabelOf(int id)
{
    switch (id) {
    case IDOK:
        return u"OK";
    case IDCANCEL:
        return u"Cancel";
    case IDABORT:
        return u"Abort";
    case IDRETRY:
        return u"Retry";
    case IDIGNORE:
        return u"Ignore";
    case IDYES:
        return u"Yes";
    case IDNO:
        return u"No";
    default:
        return u"";
    }
}

void MessageBox::End(int answer)
{
    answer_ = answer;
    done_ = true;
}

int MessageBox::FocusedButton() const
{
    // Falls back to the first button when the shared index is past this box's buttons.
    auto buttons = ButtonsOf(type_);
    size_t index = static_cast<size_t>(gFocusIndex);
    return index < buttons.size() ? buttons[index] : buttons[0];
}

void MessageBox::MoveFocus(int step)
{
    int count = static_cast<int>(ButtonsOf(type_).size());
    // Wraps both ways. With 3 buttons at index 0, a step of -1 gives ((-1 % 3) + 3) % 3 = 2. Every
    // button is invalidated so that both the old and the new focus frames are redrawn.
    gFocusIndex = ((gFocusIndex + step) % count + count) % count;
    for (int id : ButtonsOf(type_))
        InvalidateRect(GetDlgItem(box_, id), nullptr, FALSE);
}

// The box is as wide as its text (with the icon) or its buttons need, at most the screen,
// and is centred on the screen.
void MessageBox::Layout(HWND box)
{
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int chrome = 2 * GetSystemMetrics(SM_CXDLGFRAME);
    int iconWidth = (type_ & MB_ICONMASK) ? kIconSize + kMargin : 0;
    // The text may use the screen width less 8 pixels, the frame, both margins and the icon
    // column, but never less than 40 pixels.
    int maxText = std::max(40, screenWidth - 8 - chrome - 2 * kMargin - iconWidth);
    SIZE text = MeasureText(text_, maxText);
    auto buttons = ButtonsOf(type_);
    int buttonWidth = kButtonMinWidth;
    for (int id : buttons)
        buttonWidth = std::max<int>(buttonWidth, MeasureText(LabelOf(id), 200).cx + 12);
    int count = static_cast<int>(buttons.size());
    int buttonsWidth = count * buttonWidth + (count - 1) * kButtonGap;
    // For example, three 48-pixel buttons need 3*48 + 2*6 + 2*8 = 172 pixels, which beats the
    // 120-pixel floor.
    int clientWidth = std::max({2 * kMargin + iconWidth + static_cast<int>(text.cx), buttonsWidth + 2 * kMargin, 120});
    int contentHeight = std::max<int>(iconWidth ? kIconSize : 0, text.cy);
    // From top to bottom: a margin, the content row (the taller of the icon and the text), a
    // margin, the buttons, and a final margin.
    int clientHeight = 3 * kMargin + contentHeight + kButtonHeight;
    int width = std::min(clientWidth + chrome, screenWidth);
    int height = std::min(clientHeight + chrome + GetSystemMetrics(SM_CYCAPTION), screenHeight);
    // The size is clipped to the screen, so the centred origin is never negative.
    MoveWindow(box, (screenWidth - width) / 2, (screenHeight - height) / 2, width, height, FALSE);
    CreateWindowExW(0, u"MessageBoxText", text_.c_str(), WS_CHILD | WS_VISIBLE, kMargin + iconWidth,
                    kMargin + (contentHeight - text.cy) / 2, text.cx, text.cy, box, HMENU(kTextId), HINSTANCE(),
                    nullptr);
    // The button row is centred in the client width, one margin below the content row.
    int x = (clientWidth - buttonsWidth) / 2;
    int y = 2 * kMargin + contentHeight;
    for (int id : buttons) {
        // The control identifier is the button's answer, which FocusedButton, MoveFocus's
        // GetDlgItem and OnBoxCommand depend on.
        CreateWindowExW(0, u"MessageBoxButton", LabelOf(id), WS_CHILD | WS_VISIBLE, x, y, buttonWidth,
                        kButtonHeight, box, HMENU(static_cast<DWORD>(id)), HINSTANCE(), nullptr);
        x += buttonWidth + kButtonGap;
    }
}

HWND MessageBox::CreateBox()
{
    RegisterClasses();
    DWORD exStyle = WS_EX_DLGMODALFRAME | ((type_ & MB_TOPMOST) ? WS_EX_TOPMOST : 0);
    // The window starts at 100x100; Layout moves and sizes it before Run shows it.
    HWND box = CreateWindowExW(exStyle, u"MessageBox", caption_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                               100, 100, owner_, HMENU(), HINSTANCE(), nullptr);
    if (!box)
        return HWND();
    // Stored before the box is shown, so BoxProc and the buttons' painting can find this object.
    SetWindowLongPtrW(box, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Layout(box);
    return box;
}

int MessageBox::Run()
{
    // Headless, with no one driving modal loops, the box cannot be answered. The caption and text
    // go to stderr, and the default button is returned at once.
    if (DisplayLink::IsHeadless() && !ModalLoopsAreDriven()) {
        std::fprintf(stderr, "%s: %s\n", Utf16ToUtf8(caption_).c_str(), Utf16ToUtf8(text_).c_str());
        return DefaultOf(type_);
    }
    int savedFocus = gFocusIndex;
    auto buttons = ButtonsOf(type_);
    // The focus starts at the default button's position in the button row.
    gFocusIndex = static_cast<int>(std::find(buttons.begin(), buttons.end(), DefaultOf(type_)) - buttons.begin());
    box_ = CreateBox();
    if (box_) {
        ShowWindow(box_, SW_SHOW);
        if (type_ & MB_SETFOREGROUND)
            SetForegroundWindow(box_);
        ModalLoopSteps steps;
        steps.owner = owner_;
        // The loop runs until End sets done_. If the loop fails, the answer is 0.
        if (!RunModalLoop(box_, done_, steps))
            answer_ = 0;
    }
    if (IsWindow(box_)) {
        // The pointer is cleared before DestroyWindow, so messages during destruction no longer
        // reach this object.
        SetWindowLongPtrW(box_, GWL_USERDATA, 0);
        DestroyWindow(box_);
    }
    gFocusIndex = savedFocus;
    return answer_;
}

}  // namespace platform

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    // Null text becomes empty, and a null caption becomes "Error".
    platform::MessageBox box(owner, text ? text : u"", caption ? caption : u"Error", type);
    return box.Run();
}

int MessageBeep(UINT)
{
    // Makes no sound and always reports success.
    return TRUE;
}
