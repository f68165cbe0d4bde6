// MessageBoxW: a modal dialog with a caption, an icon, the text (line breaks kept, long
// lines wrapped, a word too long for the box broken) and a row of buttons, run by the
// dialog manager: Enter chooses the focused button (the default one at first), Escape and
// the caption's close button choose Cancel (OK for a box with only OK), Tab and the arrow
// keys move between the buttons; a tap on a button chooses it. WM_COMMAND with a button's
// identifier, posted by a hook, chooses it as well, and keys posted to the box itself act
// on its focused button.
//
// Not supported: MB_HELP, MB_SYSTEMMODAL (every box is application-modal), keyboard
// mnemonics of the buttons, MB_USERICON.
#include "user/MessageBox.h"

#include "core/WideText.h"
#include "gdi/Gdi.h"
#include "user/Dialog.h"
#include "user/DialogRun.h"
#include "user/DisplayLink.h"
#include "user/ImageApi.h"
#include "user/InputApi.h"
#include "user/MessageBoxApi.h"
#include "user/ModalLoop.h"
#include "user/SystemMetrics.h"
#include "user/WindowApi.h"
#include "user/controls/Static.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

constexpr int kMargin = 8;
constexpr int kIconSize = 32;
constexpr int kButtonHeight = 20;
constexpr int kButtonMinWidth = 48;
constexpr int kButtonGap = 6;
// DT_EDITCONTROL breaks a word longer than the box is wide, so none is cut off; the text
// control draws with SS_EDITCONTROL to match.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX;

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

LPCWSTR SystemIconOf(UINT icon)
{
    switch (icon) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

HWND CreateChild(HWND box, const char16_t* className, const char16_t* text, DWORD style, RECT rect, int id)
{
    return CreateWindowExW(WS_EX_NOPARENTNOTIFY, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, box, HMENU(static_cast<DWORD>(id)),
                           HINSTANCE(), nullptr);
}

// The box's own window with no controls yet; they are made and placed in WM_INITDIALOG.
DialogTemplate BoxTemplate(const std::u16string& caption, UINT type)
{
    DialogTemplate box;
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    box.exStyle = (type & MB_TOPMOST) ? WS_EX_TOPMOST : 0;
    box.caption = caption;
    return box;
}

bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

}  // namespace

MessageBox::MessageBox(HWND owner, std::u16string text, std::u16string caption, UINT type)
    : owner_(owner), text_(std::move(text)), caption_(std::move(caption)), type_(type)
{
}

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
    size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons[0];
}

int MessageBox::CancelOf(UINT type)
{
    auto buttons = ButtonsOf(type);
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

int MessageBox::ButtonWidth() const
{
    int width = kButtonMinWidth;
    for (int id : ButtonsOf(type_))
        width = std::max<int>(width, MeasureText(LabelOf(id), 200).cx + 12);
    return width;
}

// The box is as wide as its text (with the icon) or its buttons need, at most the screen,
// and is centred on the screen. The default button gets the focus when the box is first
// activated.
void MessageBox::OnInitDialog(HWND box)
{
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int chrome = 2 * GetSystemMetrics(SM_CXDLGFRAME);
    UINT icon = type_ & MB_ICONMASK;
    LPCWSTR iconName = SystemIconOf(icon);
    int iconWidth = iconName ? kIconSize + kMargin : 0;
    int maxText = std::max(40, screenWidth - 8 - chrome - 2 * kMargin - iconWidth);
    SIZE text = MeasureText(text_, maxText);
    auto buttons = ButtonsOf(type_);
    int buttonWidth = ButtonWidth();
    int count = static_cast<int>(buttons.size());
    int buttonsWidth = count * buttonWidth + (count - 1) * kButtonGap;
    int clientWidth = std::max({2 * kMargin + iconWidth + static_cast<int>(text.cx), buttonsWidth + 2 * kMargin, 120});
    int contentHeight = std::max<int>(iconWidth ? kIconSize : 0, text.cy);
    int clientHeight = 3 * kMargin + contentHeight + kButtonHeight;
    int width = std::min(clientWidth + chrome, screenWidth);
    int height = std::min(clientHeight + chrome + GetSystemMetrics(SM_CYCAPTION), screenHeight);
    MoveWindow(box, (screenWidth - width) / 2, (screenHeight - height) / 2, width, height, FALSE);

    if (iconName) {
        HWND iconControl =
            CreateChild(box, u"STATIC", u"", SS_ICON, RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize},
                        kIconId);
        SendMessageW(iconControl, STM_SETICON, static_cast<WPARAM>(LoadIconW(HINSTANCE(), iconName).value), 0);
    }
    int textTop = kMargin + (contentHeight - static_cast<int>(text.cy)) / 2;
    CreateChild(box, u"STATIC", text_.c_str(), SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL,
                RECT{kMargin + iconWidth, textTop, kMargin + iconWidth + text.cx, textTop + text.cy}, kTextId);

    int x = (clientWidth - buttonsWidth) / 2;
    int y = 2 * kMargin + contentHeight;
    int defaultId = DefaultOf(type_);
    HWND defaultButton;
    for (int id : buttons) {
        DWORD style = WS_TABSTOP | (id == buttons.front() ? WS_GROUP : 0) |
                      (id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND button = CreateChild(box, u"BUTTON", LabelOf(id), style, RECT{x, y, x + buttonWidth, y + kButtonHeight}, id);
        if (id == defaultId)
            defaultButton = button;
        x += buttonWidth + kButtonGap;
    }
    SendMessageW(box, DM_SETDEFID, static_cast<WPARAM>(defaultId), 0);
    if (DialogState* state = Dialog::Get(box)) {
        state->savedFocus = defaultButton;
        state->selectOnFocus = true;
    }
}

// A button's command ends the box with its answer; IDCANCEL (Escape, the close button)
// gives the box's cancel answer when it has one.
void MessageBox::OnCommand(HWND box, int id)
{
    auto buttons = ButtonsOf(type_);
    if (std::find(buttons.begin(), buttons.end(), id) != buttons.end())
        EndDialog(box, id);
    else if (id == IDCANCEL && CancelOf(type_))
        EndDialog(box, CancelOf(type_));
}

INT_PTR MessageBox::Proc(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(box, DWL_USER, lParam);
        reinterpret_cast<MessageBox*>(lParam)->OnInitDialog(box);
        return FALSE;
    }
    auto* self = reinterpret_cast<MessageBox*>(GetWindowLongPtrW(box, DWL_USER));
    if (!self)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        self->OnCommand(box, LOWORD(wParam));
        return TRUE;
    case WM_SHOWWINDOW:
        if (wParam && (self->type_ & MB_SETFOREGROUND))
            SetForegroundWindow(box);
        return FALSE;
    default:
        return FALSE;
    }
}

int MessageBox::Run()
{
    if (DisplayLink::IsHeadless() && !ModalLoopsAreDriven()) {
        std::fprintf(stderr, "%s: %s\n", Utf16ToUtf8(caption_).c_str(), Utf16ToUtf8(text_).c_str());
        return DefaultOf(type_);
    }
    ModalDialogSteps steps;
    steps.filter = [](HWND box, MSG& msg) {
        HWND focus = GetFocus();
        if (msg.hwnd == box && IsKeyMessage(msg.message) && focus && IsChild(box, focus))
            msg.hwnd = focus;
        return false;
    };
    INT_PTR answer = RunModalDialog(BoxTemplate(caption_, type_), HINSTANCE(), owner_, Proc,
                                    reinterpret_cast<LPARAM>(this), steps);
    return answer > 0 ? static_cast<int>(answer) : 0;
}

}  // namespace platform

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    platform::MessageBox box(owner, text ? text : u"", caption ? caption : u"Error", type);
    return box.Run();
}

int MessageBeep(UINT)
{
    return TRUE;
}
