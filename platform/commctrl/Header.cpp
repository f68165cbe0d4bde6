// The header control's window: its class and a procedure that decodes messages for the
// state behind the window (HeaderState). The notify window is the parent the header was
// created with.
//
// Not supported: HDM_INSERTITEMA, HDM_GETITEMA, HDM_SETITEMA and the A notifications,
// HDM_CREATEDRAGIMAGE, HDM_SETHOTDIVIDER, HDM_SETBITMAPMARGIN, HDM_SETFILTERCHANGETIMEOUT,
// HDM_EDITFILTER, HDM_CLEARFILTER, HDM_SETUNICODEFORMAT, HDS_FILTERBAR, the keyboard (a
// header never takes the focus).
#include "commctrl/Header.h"

#include "commctrl/ControlProc.h"
#include "commctrl/HeaderState.h"
#include "user/ControlDescription.h"
#include "user/PaintWith.h"
#include "user/controls/ControlSupport.h"

namespace platform {

namespace {

using State = ControlState<HeaderState>;

LRESULT OnPaint(HeaderState& header)
{
    // The paint area is ignored; Paint draws the whole header each time.
    return PaintWith(header.hwnd, [&](HDC hdc, const PaintArea&) {
        header.Paint(hdc);
    });
}

LRESULT OnSetFont(HeaderState& header, HFONT font, bool redraw)
{
    // The font is stored as given, with no check, and the header redraws only when lParam asks for
    // it.
    header.font = font;
    if (redraw)
        header.Redraw();
    return 0;
}

LRESULT OnSetImageList(HeaderState& header, HIMAGELIST list)
{
    HIMAGELIST old = header.images;
    header.images = list;
    header.Redraw();
    // Returns the list set before and always redraws.
    return static_cast<LRESULT>(old.value);
}

LRESULT OnGetItem(HeaderState& header, int index, HDITEMW* item)
{
    // A null item fails without consulting the state.
    return item && header.Get(index, *item) ? TRUE : FALSE;
}

LRESULT OnSetItem(HeaderState& header, int index, const HDITEMW* item)
{
    return item && header.Set(index, *item) ? TRUE : FALSE;
}

LRESULT OnInsertItem(HeaderState& header, int index, const HDITEMW* item)
{
    // A null item gives -1; otherwise Insert's result is returned as it is.
    return item ? header.Insert(index, *item) : -1;
}

LRESULT OnHitTest(HeaderState& header, HDHITTESTINFO* info)
{
    // A null info gives -1. Otherwise the item found is both stored in iItem and returned.
    if (!info)
        return -1;
    info->iItem = header.HitTest(info->pt, &info->flags);
    return info->iItem;
}

LRESULT OnGetItemRect(HeaderState& header, int index, RECT* rect)
{
    // An index outside the items fails and leaves rect untouched.
    if (!rect || !header.IsIndex(index))
        return FALSE;
    *rect = header.ItemRect(index);
    return TRUE;
}

// An order position out of range is answered with itself.
LRESULT OnOrderToIndex(HeaderState& header, int position)
{
    // With three items, position 7 returns 7 and -1 returns -1; a position in range maps through
    // order to an item index.
    if (position < 0 || position >= header.Count())
        return position;
    return header.order[static_cast<size_t>(position)];
}

LRESULT OnCaptureChanged(HeaderState& header, HWND newCapture)
{
    // Capture moving to another window abandons a press, resize or drag; the header taking capture
    // again changes nothing.
    if (newCapture != header.hwnd)
        header.OnCaptureLost();
    return 0;
}

// WM_DESCRIBE: each item's text, width and place in the order.
LRESULT OnDescribe(const HeaderState& header, ControlDescription* lines)
{
    if (!lines)
        return FALSE;
    // Two items give three lines: the count, then one line per item with its quoted text, width
    // and order position.
    lines->Add("items=" + std::to_string(header.Count()));
    for (int index = 0; index < header.Count(); ++index) {
        const HeaderItem& item = header.items[static_cast<size_t>(index)];
        lines->Add("item " + std::to_string(index) + " " + ControlDescription::Quote(item.text) +
                   " width=" + std::to_string(item.width) + " order=" + std::to_string(header.OrderOf(index)));
    }
    return TRUE;
}

LRESULT Dispatch(HeaderState& header, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Item messages carry the index in wParam, and the order-array messages carry their count
    // there.
    int index = static_cast<int>(wParam);
    switch (message) {
    case WM_PAINT:
        return OnPaint(header);
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        // Handles arrive in wParam or lParam and are rebuilt from their DWORD value.
        return OnSetFont(header, HFONT(static_cast<DWORD>(wParam)), lParam != 0);
    case WM_GETFONT:
        return static_cast<LRESULT>(header.font.value);
    case WM_STYLECHANGED:
        header.Redraw();
        return 0;
    case WM_LBUTTONDOWN:
        header.OnButtonDown(PointFromLParam(lParam), false);
        return 0;
    case WM_LBUTTONDBLCLK:
        header.OnButtonDown(PointFromLParam(lParam), true);
        return 0;
    case WM_MOUSEMOVE:
        header.OnMouseMove(PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        header.OnButtonUp(PointFromLParam(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window that takes the capture.
        return OnCaptureChanged(header, HWND(static_cast<DWORD>(lParam)));
    case WM_CONTEXTMENU:
        return header.OnContextMenu(wParam, lParam);
    case WM_DESCRIBE:
        return OnDescribe(header, reinterpret_cast<ControlDescription*>(lParam));
    case HDM_GETITEMCOUNT:
        return header.Count();
    case HDM_INSERTITEMW:
        return OnInsertItem(header, index, reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_DELETEITEM:
        return header.Delete(index) ? TRUE : FALSE;
    case HDM_GETITEMW:
        return OnGetItem(header, index, reinterpret_cast<HDITEMW*>(lParam));
    case HDM_SETITEMW:
        return OnSetItem(header, index, reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_LAYOUT:
        return header.Layout(reinterpret_cast<HDLAYOUT*>(lParam)) ? TRUE : FALSE;
    case HDM_HITTEST:
        return OnHitTest(header, reinterpret_cast<HDHITTESTINFO*>(lParam));
    case HDM_GETITEMRECT:
        return OnGetItemRect(header, index, reinterpret_cast<RECT*>(lParam));
    case HDM_SETIMAGELIST:
        return OnSetImageList(header, HIMAGELIST(static_cast<DWORD>(lParam)));
    case HDM_GETIMAGELIST:
        return static_cast<LRESULT>(header.images.value);
    case HDM_ORDERTOINDEX:
        return OnOrderToIndex(header, index);
    case HDM_GETORDERARRAY:
        // wParam gives the number of entries in the array at lParam.
        return header.GetOrder(index, reinterpret_cast<int*>(lParam)) ? TRUE : FALSE;
    case HDM_SETORDERARRAY:
        return header.SetOrder(index, reinterpret_cast<const int*>(lParam)) ? TRUE : FALSE;
    default:
        return DefWindowProcW(header.hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK HeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The creation parent is kept as the notify window; without a create struct a null handle
        // is stored.
        State::Attach(hwnd, hwnd, create ? create->hwndParent : HWND());
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // Every other message runs on the window's HeaderState through State::Run.
    return State::Run(hwnd, message, wParam, lParam,
                      [&](HeaderState& header) { return Dispatch(header, message, wParam, lParam); });
}

}  // namespace

void RegisterHeaderClass()
{
    // CS_DBLCLKS is needed for double taps to arrive as WM_LBUTTONDBLCLK; the extra bytes hold the
    // window's state slot.
    RegisterControlClass(WC_HEADERW, HeaderProc, CS_DBLCLKS | CS_GLOBALCLASS, State::kExtraBytes);
}

}  // namespace platform
