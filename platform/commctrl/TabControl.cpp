// The tab control's window: its class and a procedure that decodes messages for the state
// behind the window (TabControlState). The notify window is the parent the control was
// created with.
//
// Not supported: the TCM_*A messages and TCN_GETOBJECT, TCM_GETTOOLTIPS, TCM_SETTOOLTIPS,
// TCM_SETITEMEXTRA (refused), TCM_HIGHLIGHTITEM, TCM_SETEXTENDEDSTYLE, TCM_SETUNICODEFORMAT.
#include "commctrl/TabControl.h"

#include "commctrl/ControlProc.h"
#include "commctrl/ImageList.h"
#include "commctrl/TabControlState.h"
#include "user/ControlDescription.h"
#include "user/PaintWith.h"
#include "user/controls/ControlSupport.h"

namespace platform {

namespace {

using State = ControlState<TabControlState>;

// All drawing happens inside PaintWith; WM_ERASEBKGND answers 1 and erases nothing, so what shows
// on screen comes from tab.Paint alone.
LRESULT OnPaint(TabControlState& tab)
{
    return PaintWith(tab.hwnd, [&](HDC hdc, const PaintArea&) {
        tab.Paint(hdc);
    });
}

// The font is stored and the control invalidated whatever the redraw flag in WM_SETFONT's lParam
// says; WM_GETFONT hands the same handle back.
LRESULT OnSetFont(TabControlState& tab, HFONT font)
{
    tab.font = font;
    tab.Invalidate();
    return 0;
}

// Answers the previous list's handle so the caller can keep or destroy it; nothing here destroys
// it.
LRESULT OnSetImageList(TabControlState& tab, HIMAGELIST list)
{
    HIMAGELIST old = tab.images;
    tab.images = list;
    tab.Invalidate();
    return static_cast<LRESULT>(old.value);
}

// The image goes from the list, and the items' image indexes follow.
LRESULT OnRemoveImage(TabControlState& tab, int image)
{
    // With no list, or when ImageList_Remove fails, the items' image indexes stay as they are.
    if (!tab.images || !ImageList_Remove(tab.images, image))
        return 0;
    // Removing image 2: items showing 2 get -1 (no image), items showing 3 or 5 move to 2 or 4,
    // and items showing 0 or 1 keep theirs.
    for (TabItem& item : tab.items) {
        if (item.image == image)
            item.image = -1;
        else if (item.image > image)
            --item.image;
    }
    tab.Invalidate();
    return 0;
}

LRESULT OnGetItemRect(TabControlState& tab, int index, RECT* rect)
{
    // A null rect or an index outside the items answers FALSE and writes nothing.
    if (!rect || !tab.IsIndex(index))
        return FALSE;
    *rect = tab.ItemRect(index);
    return TRUE;
}

LRESULT OnHitTest(TabControlState& tab, TCHITTESTINFO* info)
{
    if (!info)
        return -1;
    // A null info answers -1, as for a point on no tab; otherwise HitTest writes the TCHT_ flags
    // into info->flags and answers the index.
    return tab.HitTest(info->pt, &info->flags);
}

LRESULT OnAdjustRect(TabControlState& tab, bool larger, RECT* rect)
{
    // A null rect is skipped, and the answer is 0 either way.
    if (rect)
        tab.AdjustRect(larger, *rect);
    return 0;
}

// The height always; the width only counts for TCS_FIXEDWIDTH. Answers the old size.
LRESULT OnSetItemSize(TabControlState& tab, LPARAM size)
{
    // The old size is packed with the width in the low word and the height in the high word: 80 by
    // 24 answers 0x00180050.
    LRESULT old = MAKELRESULT(tab.fixedSize.cx, tab.fixedSize.cy);
    // Each word is read as a signed SHORT, so 0x00200064 gives a width of 100 and a height of 32,
    // and a word above 0x7FFF becomes negative.
    tab.fixedSize = SIZE{static_cast<SHORT>(LOWORD(size)), static_cast<SHORT>(HIWORD(size))};
    tab.Invalidate();
    return old;
}

LRESULT OnSetPadding(TabControlState& tab, LPARAM padding)
{
    // Horizontal padding comes from the low word and vertical padding from the high word, each as
    // a signed SHORT.
    tab.padding = SIZE{static_cast<SHORT>(LOWORD(padding)), static_cast<SHORT>(HIWORD(padding))};
    tab.Invalidate();
    return 0;
}

LRESULT OnSetMinWidth(TabControlState& tab, int width)
{
    int old = tab.minWidth;
    // Any negative width is kept as -1, so -5 is stored as -1; the previous value is answered.
    tab.minWidth = width < 0 ? -1 : width;
    tab.Invalidate();
    return old;
}

LRESULT OnCaptureChanged(TabControlState& tab, HWND newCapture)
{
    // When another window takes the capture while an arrow is held, the pressed look is dropped,
    // and OnButtonUp then finds no arrow to release.
    if (newCapture != tab.hwnd && tab.pressedArrow) {
        tab.pressedArrow = 0;
        tab.Redraw();
    }
    return 0;
}

// WM_DESCRIBE: the selected tab, the rows, and each tab's text.
LRESULT OnDescribe(TabControlState& tab, ControlDescription* lines)
{
    if (!lines)
        return FALSE;
    // The row count comes from Layout().
    lines->Add("items=" + std::to_string(tab.Count()) + " selected=" + std::to_string(tab.selected) +
               " rows=" + std::to_string(tab.Layout().rows));
    for (int index = 0; index < tab.Count(); ++index)
        lines->Add("item " + std::to_string(index) + " " +
                   ControlDescription::Quote(tab.items[static_cast<size_t>(index)].text));
    return TRUE;
}

LRESULT Dispatch(TabControlState& tab, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The cast through INT_PTR turns a WPARAM of (WPARAM)-1 back into the index -1, which the item
    // calls then treat as out of range or as "no selection".
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_PAINT:
        return OnPaint(tab);
    case WM_ERASEBKGND:
        return 1;
    // Item changes, size and style changes call Invalidate; focus and capture changes only call
    // Redraw.
    case WM_SIZE:
    case WM_STYLECHANGED:
        tab.Invalidate();
        return 0;
    case WM_SETFONT:
        return OnSetFont(tab, HFONT(static_cast<DWORD>(wParam)));
    case WM_GETFONT:
        return static_cast<LRESULT>(tab.font.value);
    case WM_GETDLGCODE:
        // DLGC_WANTARROWS makes a dialog pass the arrow keys on to OnKeyDown instead of moving the
        // focus with them.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        tab.OnFocus(true);
        return 0;
    case WM_KILLFOCUS:
        tab.OnFocus(false);
        return 0;
    case WM_LBUTTONDOWN:
        tab.OnButtonDown(PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        tab.OnButtonUp(PointFromLParam(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        return OnCaptureChanged(tab, HWND(static_cast<DWORD>(lParam)));
    case WM_KEYDOWN:
        tab.OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case TCM_GETITEMCOUNT:
        return tab.Count();
    case TCM_INSERTITEMW:
        // A null item answers -1 and inserts nothing.
        return lParam ? tab.Insert(index, *reinterpret_cast<const TCITEMW*>(lParam)) : -1;
    case TCM_DELETEITEM:
        return tab.Delete(index) ? TRUE : FALSE;
    case TCM_DELETEALLITEMS:
        tab.DeleteAll();
        return TRUE;
    case TCM_GETITEMW:
        return lParam && tab.Get(index, *reinterpret_cast<TCITEMW*>(lParam)) ? TRUE : FALSE;
    case TCM_SETITEMW:
        return lParam && tab.Set(index, *reinterpret_cast<const TCITEMW*>(lParam)) ? TRUE : FALSE;
    case TCM_GETCURSEL:
    // Focus and selection are one index here, so both queries answer it.
    case TCM_GETCURFOCUS:
        return tab.selected;
    case TCM_SETCURSEL:
        // Sets the selection without TCN_SELCHANGING or TCN_SELCHANGE and answers the previous
        // selection, or -1 for an index outside -1 to Count() - 1.
        return tab.SetSelection(index);
    case TCM_SETCURFOCUS:
        // Goes through Choose, so the parent is notified and may refuse; the answer is always 0.
        tab.Choose(index);
        return 0;
    case TCM_GETITEMRECT:
        return OnGetItemRect(tab, index, reinterpret_cast<RECT*>(lParam));
    case TCM_HITTEST:
        return OnHitTest(tab, reinterpret_cast<TCHITTESTINFO*>(lParam));
    case TCM_ADJUSTRECT:
        return OnAdjustRect(tab, wParam != 0, reinterpret_cast<RECT*>(lParam));
    case TCM_GETROWCOUNT:
        return tab.Layout().rows;
    case TCM_SETIMAGELIST:
        return OnSetImageList(tab, HIMAGELIST(static_cast<DWORD>(lParam)));
    case TCM_GETIMAGELIST:
        return static_cast<LRESULT>(tab.images.value);
    case TCM_REMOVEIMAGE:
        return OnRemoveImage(tab, index);
    case TCM_SETITEMSIZE:
        return OnSetItemSize(tab, lParam);
    case TCM_SETPADDING:
        return OnSetPadding(tab, lParam);
    case TCM_SETMINTABWIDTH:
        return OnSetMinWidth(tab, static_cast<int>(lParam));
    case TCM_SETITEMEXTRA:
        return FALSE;
    case TCM_DESELECTALL:
        // Accepted, and nothing changes.
        return 0;
    case WM_DESCRIBE:
        return OnDescribe(tab, reinterpret_cast<ControlDescription*>(lParam));
    default:
        return DefWindowProcW(tab.hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state is attached on WM_NCCREATE, before any later message reaches Dispatch; the
    // creating parent becomes the notify window, or a null window when there is no CREATESTRUCTW.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        State::Attach(hwnd, hwnd, create ? create->hwndParent : HWND());
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return RunOnState<TabControlState>(hwnd, message, wParam, lParam, Dispatch);
}

}  // namespace

void RegisterTabControlClass()
{
    // CS_GLOBALCLASS lets any module create the class by name; State::kExtraBytes is the
    // per-window room ControlState asks for.
    RegisterControlClass(WC_TABCONTROLW, TabControlProc, CS_GLOBALCLASS, State::kExtraBytes);
}

}  // namespace platform
