// The static control: text (left, centred, right, left without wrapping), filled and framed
// rectangles, etched lines, icons and bitmaps. Text is drawn in the parent's
// WM_CTLCOLORSTATIC colours, greyed with an emboss when the control is disabled.
// Without SS_NOTIFY a static is transparent to the stylus (WM_NCHITTEST answers
// HTTRANSPARENT), so taps reach what lies beneath.
//
// SS_EDITCONTROL breaks a word too long for its line as a multi-line edit does.
//
// SS_ICON and SS_BITMAP load the image their text names (a dialog template's resource
// ordinal, or a name) from the module given at creation; a loaded icon or bitmap is the
// control's own until STM_SETIMAGE hands it back, and goes with the control.
//
// Not supported: SS_REALSIZEIMAGE, SS_RIGHTJUST, SS_OWNERDRAW, SS_SIMPLE, SS_ENHMETAFILE,
// STM_MSGMAX.
#include "user/controls/Static.h"

#include "user/ControlState.h"
#include "user/Icon.h"
#include "user/ImageApi.h"
#include "user/PaintApi.h"
#include "user/PaintWith.h"
#include "user/controls/ControlSupport.h"

namespace platform {

namespace {

struct StaticState : ControlGuard {
    HFONT font;
    HANDLE image;  // HBITMAP for SS_BITMAP, HICON for SS_ICON
    HANDLE loaded;  // the image loaded at creation, while it is still the control's own
};

using State = ControlState<StaticState>;

DWORD KindOf(HWND hwnd)
{
    return StyleOf(hwnd) & SS_TYPEMASK;
}

bool IsImageKind(DWORD kind)
{
    return kind == SS_ICON || kind == SS_BITMAP;
}

UINT TextFormat(DWORD style)
{
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_LEFTNOWORDWRAP:
        format |= DT_SINGLELINE | DT_END_ELLIPSIS;
        break;
    default:
        format |= DT_WORDBREAK;
        break;
    }
    // A word too long for the line is cut with an ellipsis rather than clipped.
    format |= DT_END_ELLIPSIS;
    if (style & SS_EDITCONTROL)
        format |= DT_EDITCONTROL;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    if (style & SS_ENDELLIPSIS)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_END_ELLIPSIS;
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    return format;
}

void PaintBitmap(HDC hdc, HBITMAP bitmap, const RECT& client, bool centre)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return;
    HDC source = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(source, bitmap);
    int x = centre ? (client.right - info.bmWidth) / 2 : 0;
    int y = centre ? (client.bottom - info.bmHeight) / 2 : 0;
    BitBlt(hdc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// An icon at its own size, in the top left corner or centred.
void PaintIcon(HDC hdc, HICON icon, const RECT& client, bool centre)
{
    auto image = icon ? Icon::Get(icon) : nullptr;
    if (!image)
        return;
    int x = centre ? (client.right - image->width) / 2 : 0;
    int y = centre ? (client.bottom - image->height) / 2 : 0;
    DrawIconEx(hdc, x, y, icon, 0, 0, 0, HBRUSH(), DI_NORMAL);
}

void PaintShape(HDC hdc, DWORD kind, const RECT& client)
{
    RECT rect = client;
    switch (kind) {
    case SS_BLACKRECT:
        FillRect(hdc, &rect, GetSysColorBrush(COLOR_3DDKSHADOW));
        break;
    case SS_GRAYRECT:
        FillRect(hdc, &rect, GetSysColorBrush(COLOR_3DSHADOW));
        break;
    case SS_WHITERECT:
        FillRect(hdc, &rect, GetSysColorBrush(COLOR_3DHILIGHT));
        break;
    case SS_BLACKFRAME:
        FrameRect(hdc, &rect, GetSysColorBrush(COLOR_3DDKSHADOW));
        break;
    case SS_GRAYFRAME:
        FrameRect(hdc, &rect, GetSysColorBrush(COLOR_3DSHADOW));
        break;
    case SS_WHITEFRAME:
        FrameRect(hdc, &rect, GetSysColorBrush(COLOR_3DHILIGHT));
        break;
    case SS_ETCHEDHORZ:
        rect.bottom = rect.top + 2;
        DrawEdge(hdc, &rect, EDGE_ETCHED, BF_TOP | BF_BOTTOM);
        break;
    case SS_ETCHEDVERT:
        rect.right = rect.left + 2;
        DrawEdge(hdc, &rect, EDGE_ETCHED, BF_LEFT | BF_RIGHT);
        break;
    case SS_ETCHEDFRAME:
        DrawEdge(hdc, &rect, EDGE_ETCHED, BF_RECT);
        break;
    default:
        break;
    }
}

LRESULT OnPaint(HWND hwnd, StaticState& state)
{
    return PaintWith(hwnd, [&](HDC hdc, const PaintArea& area) {
        RECT client = area.client;
        DWORD style = StyleOf(hwnd);
        DWORD kind = style & SS_TYPEMASK;
        HBRUSH brush = ControlBrush(hwnd, hdc, WM_CTLCOLORSTATIC, COLOR_BTNFACE, COLOR_BTNTEXT);
        if (kind != SS_BLACKRECT && kind != SS_GRAYRECT && kind != SS_WHITERECT)
            FillRect(hdc, &client, brush);
        if (kind == SS_BITMAP) {
            PaintBitmap(hdc, HBITMAP(state.image), client, (style & SS_CENTERIMAGE) != 0);
        } else if (kind == SS_ICON) {
            PaintIcon(hdc, HICON(state.image), client, (style & SS_CENTERIMAGE) != 0);
        } else if (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_LEFTNOWORDWRAP) {
            HGDIOBJ oldFont = SelectObject(hdc, ControlFont(state.font));
            DrawControlText(hdc, WindowText(hwnd), client, TextFormat(style), IsWindowEnabled(hwnd) != FALSE);
            SelectObject(hdc, oldFont);
        } else {
            PaintShape(hdc, kind, client);
        }
    });
}

// The resource the creation text names: "\xFFFF" and an ordinal (a dialog template's
// form), an ordinal in place of the pointer, or a name; null for an empty text.
LPCWSTR ImageName(LPCWSTR text)
{
    if (text && IS_INTRESOURCE(text))
        return text;
    if (!text || !text[0])
        return nullptr;
    if (text[0] == 0xFFFF)
        return text[1] ? MAKEINTRESOURCEW(text[1]) : nullptr;
    return text;
}

LRESULT OnCreate(HWND hwnd, StaticState& state, const CREATESTRUCTW* create)
{
    DWORD kind = KindOf(hwnd);
    LPCWSTR name = create ? ImageName(create->lpszName) : nullptr;
    if (!IsImageKind(kind) || !name)
        return 0;
    if (kind == SS_BITMAP) {
        state.image = state.loaded = LoadBitmapW(create->hInstance, name);
        return 0;
    }
    state.image = LoadIconW(create->hInstance, name);
    // The system's icons (no module, an ordinal) are shared, never the control's own.
    if (create->hInstance || !IS_INTRESOURCE(name))
        state.loaded = state.image;
    return 0;
}

void OnDestroy(HWND hwnd, StaticState& state)
{
    if (!state.loaded || state.image != state.loaded)
        return;
    if (KindOf(hwnd) == SS_ICON)
        DestroyIcon(HICON(state.loaded));
    else
        DeleteObject(HBITMAP(state.loaded));
    state.loaded = HANDLE();
    state.image = HANDLE();
}

// STM_SETIMAGE and STM_SETICON: the image must match the control's kind; the old one is
// returned and the control is redrawn.
LRESULT OnSetImage(HWND hwnd, StaticState& state, WPARAM imageKind, HANDLE image)
{
    DWORD kind = KindOf(hwnd);
    if ((kind == SS_BITMAP && imageKind != IMAGE_BITMAP) || (kind == SS_ICON && imageKind != IMAGE_ICON) ||
        !IsImageKind(kind))
        return 0;
    HANDLE old = state.image;
    state.image = image;
    if (old == state.loaded)
        state.loaded = HANDLE();
    InvalidateRect(hwnd, nullptr, TRUE);
    return static_cast<LRESULT>(old.value);
}

LRESULT OnGetImage(HWND hwnd, const StaticState& state, WPARAM imageKind)
{
    DWORD kind = KindOf(hwnd);
    if ((kind == SS_BITMAP && imageKind != IMAGE_BITMAP) || (kind == SS_ICON && imageKind != IMAGE_ICON))
        return 0;
    return static_cast<LRESULT>(state.image.value);
}

LRESULT OnSetFont(HWND hwnd, StaticState& state, HFONT font, bool redraw)
{
    state.font = font;
    if (redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnSetText(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsImageKind(KindOf(hwnd)))
        return TRUE;
    LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return result;
}

LRESULT OnClick(HWND hwnd, WORD code)
{
    if (StyleOf(hwnd) & SS_NOTIFY)
        NotifyParent(hwnd, code);
    return 0;
}

LRESULT OnEnable(HWND hwnd, bool enabled)
{
    if (StyleOf(hwnd) & SS_NOTIFY)
        NotifyParent(hwnd, enabled ? STN_ENABLE : STN_DISABLE);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT Dispatch(HWND hwnd, StaticState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(hwnd, state, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_DESTROY:
        OnDestroy(hwnd, state);
        return 0;
    case WM_PAINT:
        return OnPaint(hwnd, state);
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT:
        return OnSetText(hwnd, message, wParam, lParam);
    case WM_SETFONT:
        return OnSetFont(hwnd, state, HFONT(static_cast<DWORD>(wParam)), LOWORD(lParam) != 0);
    case WM_GETFONT:
        return static_cast<LRESULT>(state.font.value);
    case STM_SETIMAGE:
        return OnSetImage(hwnd, state, wParam, HANDLE(static_cast<DWORD>(lParam)));
    case STM_SETICON:
        return OnSetImage(hwnd, state, IMAGE_ICON, HANDLE(static_cast<DWORD>(wParam)));
    case STM_GETIMAGE:
        return OnGetImage(hwnd, state, wParam);
    case STM_GETICON:
        return OnGetImage(hwnd, state, IMAGE_ICON);
    case WM_NCHITTEST:
        return (StyleOf(hwnd) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
        return OnClick(hwnd, STN_CLICKED);
    case WM_LBUTTONDBLCLK:
        return OnClick(hwnd, STN_DBLCLK);
    case WM_ENABLE:
        return OnEnable(hwnd, wParam != 0);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        State::Attach(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return State::Run(hwnd, message, wParam, lParam,
                      [&](StaticState& state) { return Dispatch(hwnd, state, message, wParam, lParam); });
}

}  // namespace platform
