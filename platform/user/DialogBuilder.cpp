// A dialog made from a template: the window, the font (DS_SETFONT) and dialog units, the
// controls, and WM_INITDIALOG with its focus rule.
//
// Dialog units are a quarter of the font's average character width across and an eighth of
// its height down. The template's rectangle is the client area: the frame (DS_MODALFRAME,
// WS_CAPTION, WS_BORDER) is added around it. A pop-up dialog lies at its position in the
// owner's client area (the screen without an owner or with DS_ABSALIGN), is centred on the
// screen with DS_CENTER, and is kept on the screen. DS_CONTROL makes a child dialog that
// tabs with its parent (a property page): no caption and WS_EX_CONTROLPARENT. The controls
// get the dialog's font with WM_SETFONT when the template has one; the first default push
// button becomes the dialog's default. When WM_INITDIALOG answers TRUE, the first tab stop
// gets the focus (at once when the dialog is active, else when it is first activated).
//
// Not supported: DS_CENTERMOUSE, DS_SYSMODAL, template menus, extended templates
// (DLGTEMPLATEEX), creation data of controls.
#include "user/DialogBuilder.h"

#include "core/LastError.h"
#include "core/WideText.h"
#include "user/DialogNavigation.h"
#include "user/InputApi.h"
#include "user/SystemMetrics.h"
#include "user/Window.h"
#include "user/WindowClass.h"
#include "user/WindowTree.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kScreenDpi = 96;
// Point sizes outside this range are damage; they are brought into it.
constexpr int kLargestPointSize = 96;

// value * numerator / denominator, rounded half away from zero.
LONG Scale(LONG value, LONG numerator, LONG denominator)
{
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<LONG>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

LONG Across(LONG units, SIZE base)
{
    return Scale(units, base.cx, 4);
}

LONG Down(LONG units, SIZE base)
{
    return Scale(units, base.cy, 8);
}

HFONT MakeFont(const DialogTemplate& dialogTemplate)
{
    if (!(dialogTemplate.style & DS_SETFONT))
        return HFONT();
    LOGFONTW logFont{};
    int points = std::clamp<int>(dialogTemplate.pointSize, 1, kLargestPointSize);
    logFont.lfHeight = -Scale(points, kScreenDpi, 72);
    logFont.lfWeight = FW_NORMAL;
    CopyText(logFont.lfFaceName, LF_FACESIZE, dialogTemplate.faceName.c_str());
    return CreateFontIndirectW(&logFont);
}

struct Frame {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

// What a window of these styles has around its client area.
Frame FrameOf(DWORD style, DWORD exStyle)
{
    constexpr LONG kProbe = 1000;
    Window probe;
    probe.style = style;
    probe.exStyle = exStyle;
    probe.rect = RECT{0, 0, kProbe, kProbe};
    RECT client = probe.Layout().client;
    return Frame{client.left, client.top, kProbe - client.right, kProbe - client.bottom};
}

void AdjustStyles(DWORD& style, DWORD& exStyle)
{
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    if (style & DS_CONTROL) {
        style &= ~(WS_CAPTION | WS_SYSMENU);
        exStyle &= ~WS_EX_DLGMODALFRAME;
        exStyle |= WS_EX_CONTROLPARENT;
    }
}

RECT Placement(const DialogTemplate& dialogTemplate, DWORD style, DWORD exStyle, SIZE base, HWND owner)
{
    Frame frame = FrameOf(style, exStyle);
    LONG width = Across(dialogTemplate.cx, base) + frame.left + frame.right;
    LONG height = Down(dialogTemplate.cy, base) + frame.top + frame.bottom;
    POINT at{Across(dialogTemplate.x, base) - frame.left, Down(dialogTemplate.y, base) - frame.top};
    if (style & WS_CHILD)
        return RECT{at.x, at.y, at.x + width, at.y + height};
    LONG screenWidth = GetSystemMetrics(SM_CXSCREEN);
    LONG screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (style & DS_CENTER) {
        at = POINT{(screenWidth - width) / 2, (screenHeight - height) / 2};
    } else if (owner && !(style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        at.x += origin.x;
        at.y += origin.y;
    }
    at.x = std::clamp<LONG>(at.x, 0, std::max<LONG>(0, screenWidth - width));
    at.y = std::clamp<LONG>(at.y, 0, std::max<LONG>(0, screenHeight - height));
    return RECT{at.x, at.y, at.x + width, at.y + height};
}

// The dialog window, hidden, with its state attached; null when its class is not one of
// dialogs.
HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, const DialogBuilder::Request& request, HFONT font)
{
    DWORD style = dialogTemplate.style;
    DWORD exStyle = dialogTemplate.exStyle;
    AdjustStyles(style, exStyle);
    SIZE base = Dialog::BaseUnitsOf(font);
    RECT rect = Placement(dialogTemplate, style, exStyle, base, request.owner);
    Dialog::RegisterClass();
    const WCHAR* className = dialogTemplate.className.empty() ? WC_DIALOG : dialogTemplate.className.c_str();
    HWND hwnd = CreateWindowExW(exStyle, className, dialogTemplate.caption.c_str(), style & ~WS_VISIBLE, rect.left,
                                rect.top, rect.right - rect.left, rect.bottom - rect.top, request.owner, HMENU(),
                                request.instance, reinterpret_cast<LPVOID>(request.param));
    if (!hwnd)
        return HWND();
    DialogState* state = Dialog::Get(hwnd) ? Dialog::Get(hwnd) : Dialog::Attach(hwnd);
    if (!state) {
        DestroyWindow(hwnd);
        SetLastError(ERROR_INVALID_PARAMETER);
        return HWND();
    }
    state->font = font;
    state->ownsFont = font != HFONT();
    state->baseUnits = base;
    state->run = request.run;
    SetWindowLongPtrW(hwnd, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(request.proc));
    return hwnd;
}

// A control's text, or the resource it names by number (0xFFFF and the number).
std::u16string ControlText(const DialogItem& item)
{
    if (!item.textResourceId)
        return item.text;
    return std::u16string{static_cast<char16_t>(0xFFFF), static_cast<char16_t>(item.textResourceId)};
}

bool CreateControls(HWND dialog, const DialogTemplate& dialogTemplate, const DialogBuilder::Request& request)
{
    for (const DialogItem& item : dialogTemplate.items) {
        DialogState* state = Dialog::Get(dialog);
        if (!state)
            return false;
        SIZE base = state->baseUnits;
        HFONT font = state->font;
        std::u16string text = ControlText(item);
        HWND control = CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), text.c_str(),
                                       item.style | WS_CHILD, Across(item.x, base), Down(item.y, base),
                                       Across(item.cx, base), Down(item.cy, base), dialog,
                                       HMENU(static_cast<DWORD>(item.id)), request.instance, nullptr);
        if (!IsWindow(dialog))
            return false;
        if (!control) {
            if (dialogTemplate.style & DS_NOFAILCREATE)
                continue;
            return false;
        }
        if (font)
            SendMessageW(control, WM_SETFONT, static_cast<WPARAM>(font.value), FALSE);
        state = Dialog::Get(dialog);
        if (state && !state->defaultId && (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            state->defaultId = item.id;
    }
    return true;
}

// WM_INITDIALOG answering TRUE asks for the first tab stop as it is once WM_INITDIALOG has
// returned: the procedure may have made the controls itself (a property sheet makes its
// pages then). That first focus selects an edit's text, also when it waits for the
// dialog's activation.
void InitDialog(HWND dialog, LPARAM param)
{
    HWND first = DialogNavigation::NextTabItem(dialog, HWND(), false);
    LRESULT setFocus = SendMessageW(dialog, WM_INITDIALOG, static_cast<WPARAM>(first.value), param);
    DialogState* state = Dialog::Get(dialog);
    if (!state || !setFocus)
        return;
    first = DialogNavigation::NextTabItem(dialog, HWND(), false);
    if (first && WindowTree::TopLevelOf(dialog) == GetActiveWindow()) {
        DialogNavigation::FocusControl(dialog, first);
        return;
    }
    state->savedFocus = first;
    state->selectOnFocus = true;
}

}  // namespace

RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits)
{
    return RECT{Across(units.left, baseUnits), Down(units.top, baseUnits), Across(units.right, baseUnits),
                Down(units.bottom, baseUnits)};
}

HWND DialogBuilder::Create(const DialogTemplate& dialogTemplate, const Request& request)
{
    HFONT font = MakeFont(dialogTemplate);
    HWND dialog = CreateDialogWindow(dialogTemplate, request, font);
    if (!dialog) {
        if (font)
            DeleteObject(font);
        return HWND();
    }
    if (font)
        SendMessageW(dialog, WM_SETFONT, static_cast<WPARAM>(font.value), FALSE);
    if (!IsWindow(dialog) || !CreateControls(dialog, dialogTemplate, request)) {
        DWORD error = GetLastError();
        if (IsWindow(dialog))
            DestroyWindow(dialog);
        SetLastError(error ? error : ERROR_INVALID_PARAMETER);
        return HWND();
    }
    InitDialog(dialog, request.param);
    if (!IsWindow(dialog))
        return HWND();
    if ((dialogTemplate.style & WS_VISIBLE) && !request.run)
        ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

}  // namespace platform
