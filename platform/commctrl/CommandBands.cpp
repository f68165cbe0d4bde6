// The command bands' window: its class, a procedure that decodes messages for the state
// behind the window (CommandBandsState), and the CommandBands_* functions that build the
// bands of command bars. Commands and notifications of the bands' children go on to the
// notify window (the parent, or RB_SETPARENT's).
//
// Not supported: the A messages, RB_INSERTBANDA's older structure sizes, RB_SETBKCOLOR,
// RB_SETTEXTCOLOR, RB_SETTOOLTIPS and RBS_TOOLTIPS, RB_SIZETORECT, RB_BEGINDRAG, RB_DRAGMOVE
// and RB_ENDDRAG, RBS_AUTOSIZE, CCS_VERT, RBBIM_CHILDSIZE's cyChild, cyMaxChild and
// cyIntegral, RBN_CHILDSIZE, RBN_AUTOSIZE.
#include "commctrl/CommandBands.h"

#include "commctrl/CommandBandsState.h"
#include "commctrl/CommandBar.h"
#include "commctrl/ControlProc.h"
#include "commctrl/ToolbarState.h"
#include "user/ControlDescription.h"
#include "user/PaintWith.h"
#include "user/controls/ControlSupport.h"

#include <vector>

namespace platform {

namespace {

using State = ControlState<CommandBandsState>;

int Signed(WPARAM wParam)
{
    // Narrows to INT so an index sent as WPARAM(-1) reads as -1 rather than a huge unsigned value.
    return static_cast<int>(static_cast<INT>(wParam));
}

LRESULT OnPaint(CommandBandsState& bands)
{
    return PaintWith(bands.hwnd, [&](HDC hdc, const PaintArea&) {
        bands.Paint(hdc);
    });
}

LRESULT OnSetFont(CommandBandsState& bands, HFONT font, bool redraw)
{
    bands.font = font;
    // Lays out again with the new font before the optional redraw, so the redraw paints the new
    // layout.
    bands.Layout();
    if (redraw)
        bands.Redraw();
    return 0;
}

LRESULT OnWindowPosChanging(CommandBandsState& bands, WINDOWPOS* pos)
{
    // Runs before the move, so Dock can change the proposed position or size in place.
    if (pos)
        bands.Dock(*pos);
    return 0;
}

LRESULT OnCaptureChanged(CommandBandsState& bands, HWND newCapture)
{
    // Capture going to any other window ends the band's drag or press; capture taken by the bands
    // themselves is not a loss.
    if (newCapture != bands.hwnd)
        bands.OnCaptureLost();
    return 0;
}

LRESULT PassOn(CommandBandsState& bands, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Children's commands and notifications go to the notify window. Default handling is used when
    // that window is gone or is the bands themselves, which would otherwise send the message back
    // to this procedure.
    if (IsWindow(bands.notify) && bands.notify != bands.hwnd)
        return SendMessageW(bands.notify, message, wParam, lParam);
    return DefWindowProcW(bands.hwnd, message, wParam, lParam);
}

LRESULT OnHitTest(CommandBandsState& bands, RBHITTESTINFO* info)
{
    if (!info)
        return -1;
    // The band index is both stored in iBand and returned. A null structure answers -1.
    info->iBand = bands.HitTest(info->pt, &info->flags);
    return info->iBand;
}

LRESULT OnGetRect(CommandBandsState& bands, int index, RECT* rect)
{
    if (!rect || !bands.IsIndex(index))
        return FALSE;
    *rect = bands.bands[static_cast<size_t>(index)].rect;
    return TRUE;
}

// Left: the header; top and bottom: between the row's edges and the child; right: none.
LRESULT OnGetBandBorders(CommandBandsState& bands, int index, RECT* rect)
{
    if (!rect || !bands.IsIndex(index))
        return FALSE;
    const Band& band = bands.bands[static_cast<size_t>(index)];
    // Each border is the distance between the band's rectangle and its child's, so a band at left
    // 0 whose child starts at 12 has a left border of 12.
    RECT child = bands.ChildRect(index);
    *rect = RECT{child.left - band.rect.left, child.top - band.rect.top, 0, band.rect.bottom - child.bottom};
    return TRUE;
}

LRESULT OnRowHeight(CommandBandsState& bands, int index)
{
    // A bad index or a hidden band answers 0, since a hidden band is in no row.
    if (!bands.IsIndex(index) || bands.bands[static_cast<size_t>(index)].IsHidden())
        return 0;
    return bands.RowHeight(bands.bands[static_cast<size_t>(index)].row);
}

LRESULT OnSetParent(CommandBandsState& bands, HWND window)
{
    HWND old = bands.notify;
    bands.notify = window;
    // Answers the previous notify window, so the caller can put it back.
    return static_cast<LRESULT>(old.value);
}

LRESULT BandMessage(CommandBandsState& bands, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The index is read signed for every band message, but RB_IDTOINDEX uses wParam unsigned, as a
    // band identifier.
    int index = Signed(wParam);
    switch (message) {
    case RB_INSERTBANDW:
        return bands.Insert(index, reinterpret_cast<const REBARBANDINFOW*>(lParam)) ? TRUE : FALSE;
    case RB_DELETEBAND:
        return bands.Delete(index) ? TRUE : FALSE;
    case RB_SETBANDINFOW:
        return bands.SetInfo(index, reinterpret_cast<const REBARBANDINFOW*>(lParam)) ? TRUE : FALSE;
    case RB_GETBANDINFOW:
        return bands.GetInfo(index, reinterpret_cast<REBARBANDINFOW*>(lParam)) ? TRUE : FALSE;
    case RB_GETBANDCOUNT:
        return bands.Count();
    case RB_GETROWCOUNT:
        return bands.RowCount();
    case RB_GETROWHEIGHT:
        return OnRowHeight(bands, index);
    case RB_GETBARHEIGHT:
        return bands.BarHeight();
    case RB_IDTOINDEX:
        return bands.IndexOf(static_cast<UINT>(wParam));
    case RB_MAXIMIZEBAND:
        bands.Maximize(index, lParam != 0);
        return 0;
    case RB_MINIMIZEBAND:
        bands.Minimize(index);
        return 0;
    case RB_SHOWBAND:
        return bands.Show(index, lParam != 0) ? TRUE : FALSE;
    case RB_MOVEBAND:
        return bands.Move(index, static_cast<int>(lParam)) ? TRUE : FALSE;
    case RB_GETRECT:
        return OnGetRect(bands, index, reinterpret_cast<RECT*>(lParam));
    case RB_GETBANDBORDERS:
        return OnGetBandBorders(bands, index, reinterpret_cast<RECT*>(lParam));
    case RB_HITTEST:
        return OnHitTest(bands, reinterpret_cast<RBHITTESTINFO*>(lParam));
    case RB_SETBARINFO:
        return bands.SetBarInfo(reinterpret_cast<const REBARINFO*>(lParam)) ? TRUE : FALSE;
    case RB_GETBARINFO:
        return bands.GetBarInfo(reinterpret_cast<REBARINFO*>(lParam)) ? TRUE : FALSE;
    case RB_SETPARENT:
        return OnSetParent(bands, HWND(static_cast<DWORD>(wParam)));
    default:
        return DefWindowProcW(bands.hwnd, message, wParam, lParam);
    }
}

// WM_DESCRIBE: each band's identifier, row, place and width, and whether it is maximised,
// as a program saves them; its label when it has one.
LRESULT OnDescribe(const CommandBandsState& bands, ControlDescription* lines)
{
    if (!lines)
        return FALSE;
    // The first line gives the band count. Each band follows in index order, hidden ones with only
    // their identifier.
    lines->Add("bands=" + std::to_string(bands.bands.size()));
    for (size_t index = 0; index < bands.bands.size(); ++index) {
        const Band& band = bands.bands[index];
        std::string line = "band " + std::to_string(index) + " id=" + std::to_string(band.id);
        if (band.IsHidden()) {
            lines->Add(line + " hidden");
            continue;
        }
        line += " row=" + std::to_string(band.row) + " left=" + std::to_string(band.rect.left) +
                " width=" + std::to_string(band.rect.right - band.rect.left);
        if (band.maximized)
            line += " maximized";
        if (!band.text.empty())
            line += " " + ControlDescription::Quote(band.text);
        lines->Add(line);
    }
    return TRUE;
}

LRESULT Dispatch(CommandBandsState& bands, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        bands.Layout();
        return 0;
    case WM_WINDOWPOSCHANGING:
        return OnWindowPosChanging(bands, reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_SIZE:
        bands.Layout();
        return 0;
    case WM_PAINT:
        return OnPaint(bands);
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        // The font handle comes from the low 32 bits of wParam, and the redraw flag from the low
        // word of lParam.
        return OnSetFont(bands, HFONT(static_cast<DWORD>(wParam)), LOWORD(lParam) != 0);
    case WM_GETFONT:
        return static_cast<LRESULT>(bands.font.value);
    case WM_LBUTTONDOWN:
        bands.OnButtonDown(PointFromLParam(lParam));
        return 0;
    case WM_MOUSEMOVE:
        bands.OnMouseMove(PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        bands.OnButtonUp(PointFromLParam(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        return OnCaptureChanged(bands, HWND(static_cast<DWORD>(lParam)));
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        return PassOn(bands, message, wParam, lParam);
    case WM_DESCRIBE:
        return OnDescribe(bands, reinterpret_cast<ControlDescription*>(lParam));
    default:
        // Band messages are recognised by range. Each RB_ message BandMessage handles must lie
        // after WM_USER and no later than RB_MOVEBAND; any other message in that range reaches
        // BandMessage's default handling.
        if (message > WM_USER && message <= RB_MOVEBAND)
            return BandMessage(bands, message, wParam, lParam);
        return DefWindowProcW(bands.hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK CommandBandsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The creating window's parent is passed with the state; a missing CREATESTRUCTW gives a
        // null handle instead.
        State::Attach(hwnd, hwnd, create ? create->hwndParent : HWND());
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return RunOnState<CommandBandsState>(hwnd, message, wParam, lParam, Dispatch);
}

// A band description the bands can take: the size this build knows.
bool IsSound(const REBARBANDINFOW& info)
{
    // Only the exact size of this build's structure is accepted; any other cbSize is refused.
    return info.cbSize == sizeof(REBARBANDINFOW);
}

}  // namespace

CommandBandsState* CommandBandsState::Of(HWND hwnd)
{
    // The class name is checked first, so a handle of any other class never yields state. A name
    // longer than the 32-character buffer is truncated and cannot match.
    WCHAR name[32] = {};
    if (!GetClassNameW(hwnd, name, 32) || std::u16string_view(name) != REBARCLASSNAMEW)
        return nullptr;
    return State::Get(hwnd);
}

LRESULT CommandBandsState::Notify(UINT code, int index)
{
    // An index that names no band gets a plain NMHDR; a band index gets an NMREBAR carrying its
    // identifier, style and lParam. The notification's result is returned.
    if (!IsIndex(index)) {
        NMHDR told{};
        return SendNotify(hwnd, code, &told);
    }
    const Band& band = bands[static_cast<size_t>(index)];
    NMREBAR told{};
    told.dwMask = RBNM_ID | RBNM_STYLE | RBNM_LPARAM;
    told.uBand = static_cast<UINT>(index);
    told.fStyle = band.style;
    told.wID = band.id;
    told.lParam = band.param;
    return SendNotify(hwnd, code, &told.hdr);
}

void RegisterCommandBandsClass()
{
    // CS_GLOBALCLASS registers the class for the whole process.
    RegisterControlClass(REBARCLASSNAMEW, CommandBandsProc, CS_GLOBALCLASS, State::kExtraBytes);
}

void RelayoutCommandBands(HWND bands)
{
    // Does nothing for a window that is not command bands; otherwise runs Layout through
    // HoldState.
    if (CommandBandsState* state = CommandBandsState::Of(bands))
        HoldState(*state, [](CommandBandsState& held) {
            held.Layout();
            return 0;
        });
}

}  // namespace platform

using platform::CommandBandsState;

HWND CommandBands_Create(HINSTANCE instance, HWND parent, UINT id, DWORD styles, HIMAGELIST images)
{
    // The window is created with zero size.
    HWND bands = CreateWindowExW(0, REBARCLASSNAMEW, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CCS_NODIVIDER | styles,
                                 0, 0, 0, 0, parent, HMENU(static_cast<DWORD>(id)), instance, nullptr);
    if (!bands)
        return HWND();
    // Only RBIM_IMAGELIST is set, so RB_SETBARINFO changes nothing but the image list.
    REBARINFO info{sizeof(REBARINFO), RBIM_IMAGELIST, images};
    SendMessageW(bands, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
    return bands;
}

BOOL CommandBands_AddBands(HWND bands, HINSTANCE instance, UINT count, LPREBARBANDINFOW infos)
{
    // Every entry's size is checked before any band is added, so one bad entry fails the call with
    // no bands added.
    CommandBandsState* state = CommandBandsState::Of(bands);
    if (!state || (count > 0 && !infos))
        return FALSE;
    for (UINT i = 0; i < count; ++i)
        if (!platform::IsSound(infos[i]))
            return FALSE;
    HWND owner = GetParent(bands);
    for (UINT i = 0; i < count; ++i) {
        REBARBANDINFOW info = infos[i];
        HWND made;
        if (!(info.fMask & RBBIM_CHILD) || !IsWindow(info.hwndChild)) {
            // An entry without a live child gets a hosted command bar. TB_SETPARENT sends the
            // bar's commands straight to the bands' own parent.
            made = platform::CreateHostedCommandBar(instance, bands, static_cast<int>(info.wID));
            if (!made)
                return FALSE;
            SendMessageW(made, TB_SETPARENT, static_cast<WPARAM>(owner.value), 0);
            info.hwndChild = made;
            info.fMask |= RBBIM_CHILD;
        }
        // A toolbar child given no child size gets a minimum height equal to the toolbar's height
        // and a minimum width of 0.
        if (!(info.fMask & RBBIM_CHILDSIZE) && platform::ToolbarState::Of(info.hwndChild)) {
            info.cxMinChild = 0;
            info.cyMinChild = static_cast<UINT>(platform::ToolbarState::Of(info.hwndChild)->Height());
            info.fMask |= RBBIM_CHILDSIZE;
        }
        // Each band is appended (index -1). When one cannot be inserted, a bar made for it is
        // destroyed and the call fails, but bands already inserted by earlier entries stay.
        if (!SendMessageW(bands, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info))) {
            if (made)
                DestroyWindow(made);
            return FALSE;
        }
    }
    return TRUE;
}

HWND CommandBands_GetCommandBar(HWND bands, UINT index)
{
    CommandBandsState* state = CommandBandsState::Of(bands);
    if (!state || index >= static_cast<UINT>(state->Count()))
        return HWND();
    HWND child = state->bands[index].child;
    // Answers only toolbar children; a band holding any other child, or an index past the last
    // band, gives a null handle.
    return platform::ToolbarState::Of(child) ? child : HWND();
}

BOOL CommandBands_AddAdornments(HWND bands, HINSTANCE, DWORD flags, LPREBARBANDINFOW)
{
    CommandBandsState* state = CommandBandsState::Of(bands);
    if (!state)
        return FALSE;
    // The instance and band description are ignored; the flags join the adornments and the bands
    // are laid out again.
    return platform::HoldState(*state, [flags](CommandBandsState& held) {
        held.adornments.Add(flags);
        held.Layout();
        return TRUE;
    });
}

BOOL CommandBands_GetRestoreInformation(HWND bands, UINT index, LPCOMMANDBANDSRESTOREINFO info)
{
    CommandBandsState* state = CommandBandsState::Of(bands);
    // An index above 0x7FFFFFFF is refused, so the conversion to int below stays non-negative.
    if (!state || index > 0x7FFFFFFF)
        return FALSE;
    return state->RestoreInfo(static_cast<int>(index), info) ? TRUE : FALSE;
}

BOOL CommandBands_Show(HWND bands, BOOL show)
{
    if (!CommandBandsState::Of(bands))
        return FALSE;
    // SW_SHOWNA shows the bands without activating them.
    ShowWindow(bands, show ? SW_SHOWNA : SW_HIDE);
    return TRUE;
}
