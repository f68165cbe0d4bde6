// The status bar's window: its class, a procedure that decodes messages for the state
// behind the window (StatusBarState), parts and texts, and its place at the parent's
// bottom, which it takes again whenever it is moved or sized (WM_WINDOWPOSCHANGING).
// WM_SETTEXT and WM_GETTEXT stand for the first part's text (simple mode's in simple
// mode). A tap sends NM_CLICK, a double tap NM_DBLCLK and a tap-and-hold NM_RCLICK, each
// with the part under the stylus (SB_SIMPLEID in simple mode).
//
// Not supported: SBARS_SIZEGRIP (a handheld's window has no size grip), SBT_TOOLTIPS and
// SB_SETTIPTEXTW, SB_SETICON, SB_SETBKCOLOR, the A messages, CCS_VERT, SBT_RTLREADING.
#include "commctrl/StatusBar.h"

#include "commctrl/ControlProc.h"
#include "commctrl/StatusBarState.h"
#include "core/WideText.h"
#include "user/ControlDescription.h"
#include "user/PaintWith.h"
#include "user/TextMeasure.h"
#include "user/controls/ControlSupport.h"

#include <algorithm>

namespace platform {

namespace {

using State = ControlState<StatusBarState>;

// The strip above the parts, the room between parts, and each part's edge and margin.
constexpr int kTopBorder = 2;
constexpr int kPartGap = 2;
constexpr int kPartEdge = 1;
constexpr int kTextMargin = 1;

LRESULT Notify(StatusBarState& bar, UINT code, POINT point)
{
    NMMOUSE told{};
    int part = bar.PartAt(point);
    // Off every part, dwItemSpec holds -1 as an unsigned value and dwItemData stays 0; dwHitInfo
    // keeps the plain -1. In simple mode the simple part's data is used.
    told.dwItemSpec = bar.simple ? SB_SIMPLEID : static_cast<DWORD_PTR>(part);
    if (const StatusPart* shown = part < 0 ? nullptr : bar.Part(static_cast<UINT>(told.dwItemSpec)))
        told.dwItemData = static_cast<DWORD_PTR>(shown->data);
    told.pt = point;
    told.dwHitInfo = part;
    return SendNotify(bar.hwnd, code, &told.hdr);
}

// Tap-and-hold: the parent hears NM_RCLICK; unanswered, the hold goes on to it as
// WM_CONTEXTMENU.
LRESULT OnContextMenu(StatusBarState& bar, WPARAM wParam, LPARAM lParam)
{
    // Only a hold on the bar itself is turned into NM_RCLICK; lParam carries screen coordinates,
    // so they are made client ones first.
    if (HWND(static_cast<DWORD>(wParam)) == bar.hwnd) {
        POINT point = PointFromLParam(lParam);
        ScreenToClient(bar.hwnd, &point);
        // A non-zero answer uses up the hold. The same happens when the parent destroyed the bar
        // while it handled the notification.
        if (Notify(bar, NM_RCLICK, point) || bar.destroyed)
            return 0;
    }
    return DefWindowProcW(bar.hwnd, WM_CONTEXTMENU, wParam, lParam);
}

LRESULT OnPaint(StatusBarState& bar)
{
    // All drawing is done by StatusBarState::Paint inside PaintWith.
    return PaintWith(bar.hwnd, [&](HDC hdc, const PaintArea&) {
        bar.Paint(hdc);
    });
}

LRESULT OnSetFont(StatusBarState& bar, HFONT font, bool redraw)
{
    bar.font = font;
    // Height depends on the font, so the bar is docked again at its new height.
    bar.Redock();
    if (redraw)
        bar.Redraw();
    return 0;
}

LRESULT OnSetText(StatusBarState& bar, LPCWSTR text)
{
    // Type 0 stores plain text; in simple mode the text goes to the simple part, not to part 0.
    return bar.SetText(bar.simple ? SB_SIMPLEID : 0, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

// WM_GETTEXT has the size that SB_GETTEXTW lacks: the text is cut to the buffer.
LRESULT OnGetText(StatusBarState& bar, WPARAM size, LPWSTR buffer)
{
    StatusPart* part = bar.Part(bar.simple ? SB_SIMPLEID : 0);
    // A null buffer, a zero size, a missing part and an owner-drawn part all give 0.
    if (!buffer || size == 0 || !part || (part->type & SBT_OWNERDRAW))
        return 0;
    return static_cast<LRESULT>(CopyText(buffer, size, part->text.c_str()));
}

LRESULT OnGetTextLength(StatusBarState& bar)
{
    StatusPart* part = bar.Part(bar.simple ? SB_SIMPLEID : 0);
    return part && !(part->type & SBT_OWNERDRAW) ? static_cast<LRESULT>(part->text.size()) : 0;
}

LRESULT OnGetBorders(int* borders)
{
    if (!borders)
        return FALSE;
    // The values are fixed: no horizontal border, kTopBorder above the parts, and kPartGap between
    // them.
    borders[0] = 0;
    borders[1] = kTopBorder;
    borders[2] = kPartGap;
    return TRUE;
}

LRESULT OnGetRect(StatusBarState& bar, WPARAM index, RECT* rect)
{
    if (!rect)
        return FALSE;
    // SB_SIMPLEID gives the simple rectangle even when the bar is not in simple mode.
    if (index == SB_SIMPLEID) {
        *rect = bar.SimpleRect();
        return TRUE;
    }
    if (index >= bar.parts.size())
        return FALSE;
    *rect = bar.PartRect(static_cast<int>(index));
    return TRUE;
}

LRESULT OnSetMinHeight(StatusBarState& bar, WPARAM height)
{
    // The height is capped at 1000, so 5000 becomes 1000, and the bar is docked again at the
    // height this gives.
    bar.minHeight = static_cast<int>(std::min<WPARAM>(height, 1000));
    bar.Redock();
    return 0;
}

LRESULT OnWindowPosChanging(StatusBarState& bar, WINDOWPOS* pos)
{
    // Every move or size of the bar is rewritten here, so it keeps its place at the parent's
    // bottom and its own height.
    if (pos)
        bar.Dock(*pos);
    return 0;
}

// WM_DESCRIBE: the mode, then each part's right edge and text (an owner-drawn part has
// only data; what its owner draws shows among the painted texts).
LRESULT OnDescribe(const StatusBarState& bar, ControlDescription* lines)
{
    if (!lines)
        return FALSE;
    // For example, "parts=2 simple" is written for two parts in simple mode.
    lines->Add("parts=" + std::to_string(bar.parts.size()) + (bar.simple ? " simple" : ""));
    auto describe = [lines](const std::string& name, const StatusPart& part) {
        std::string line = name + " right=" + std::to_string(part.right);
        if (part.type & SBT_OWNERDRAW)
            line += " owner-drawn";
        else
            line += " " + ControlDescription::Quote(part.text);
        lines->Add(line);
    };
    for (size_t index = 0; index < bar.parts.size(); ++index)
        describe("pane " + std::to_string(index), bar.parts[index]);
    if (bar.simple)
        describe("simple", bar.simplePart);
    return TRUE;
}

LRESULT Dispatch(StatusBarState& bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        bar.Redock();
        return 0;
    case WM_WINDOWPOSCHANGING:
        return OnWindowPosChanging(bar, reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_SIZE:
        bar.Redraw();
        return 0;
    case WM_PAINT:
        return OnPaint(bar);
    case WM_ERASEBKGND:
        // Reports the background as erased and leaves all drawing to WM_PAINT.
        return 1;
    case WM_SETFONT:
        return OnSetFont(bar, HFONT(static_cast<DWORD>(wParam)), LOWORD(lParam) != 0);
    case WM_GETFONT:
        return static_cast<LRESULT>(bar.font.value);
    case WM_SETTEXT:
        return OnSetText(bar, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
        return OnGetText(bar, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return OnGetTextLength(bar);
    case WM_LBUTTONUP:
        Notify(bar, NM_CLICK, PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        Notify(bar, NM_DBLCLK, PointFromLParam(lParam));
        return 0;
    case WM_CONTEXTMENU:
        return OnContextMenu(bar, wParam, lParam);
    case SB_SETPARTS:
        // The count is read as a signed value, so a negative count fails SetParts.
        return bar.SetParts(static_cast<int>(static_cast<INT>(wParam)), reinterpret_cast<const int*>(lParam)) ? TRUE
                                                                                                             : FALSE;
    case SB_GETPARTS:
        return bar.GetParts(static_cast<int>(static_cast<INT>(wParam)), reinterpret_cast<int*>(lParam));
    case SB_GETBORDERS:
        return OnGetBorders(reinterpret_cast<int*>(lParam));
    case SB_SETMINHEIGHT:
        return OnSetMinHeight(bar, wParam);
    case SB_SIMPLE:
        bar.SetSimple(wParam != 0);
        return TRUE;
    case SB_ISSIMPLE:
        return bar.simple ? TRUE : FALSE;
    case SB_GETRECT:
        return OnGetRect(bar, wParam, reinterpret_cast<RECT*>(lParam));
    case SB_SETTEXTW:
        // The low byte is the part index, which can be SB_SIMPLEID, and the next byte holds the
        // type flags: wParam 0x0102 sets part 2 with type 0x0100.
        return bar.SetText(static_cast<UINT>(wParam & 0xFF), static_cast<UINT>(wParam & 0xFF00), lParam) ? TRUE
                                                                                                          : FALSE;
    case SB_GETTEXTW:
        return bar.GetText(static_cast<UINT>(wParam), reinterpret_cast<LPWSTR>(lParam));
    case SB_GETTEXTLENGTHW:
        return bar.GetTextLength(static_cast<UINT>(wParam));
    case WM_DESCRIBE:
        return OnDescribe(bar, reinterpret_cast<ControlDescription*>(lParam));
    default:
        return DefWindowProcW(bar.hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK StatusBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // The state is attached before DefWindowProcW, so it exists for the rest of creation. The
        // window text becomes part 0's text, but a resource ID is ignored.
        State::Attach(hwnd, hwnd);
        LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName))
            State::Get(hwnd)->parts[0].text = create->lpszName;
        return result;
    }
    return RunOnState<StatusBarState>(hwnd, message, wParam, lParam, Dispatch);
}

}  // namespace

bool StatusBarState::SetParts(int count, const int* edges)
{
    // Between 1 and SB_MAXPARTS parts; any negative edge is kept as -1, which stretches the part
    // to the client area's right edge.
    if (count < 1 || count > SB_MAXPARTS || !edges)
        return false;
    // Parts that remain keep their text and type; new ones start empty.
    parts.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        parts[static_cast<size_t>(i)].right = edges[i] < 0 ? -1 : edges[i];
    Redraw();
    return true;
}

int StatusBarState::GetParts(int count, int* edges) const
{
    if (edges) {
        // At most count edges are copied, and none when count is zero or less; the full number of
        // parts is returned either way.
        int copied = std::min(count, static_cast<int>(parts.size()));
        for (int i = 0; i < copied; ++i)
            edges[i] = parts[static_cast<size_t>(i)].right;
    }
    return static_cast<int>(parts.size());
}

StatusPart* StatusBarState::Part(UINT index)
{
    if (index == SB_SIMPLEID)
        return &simplePart;
    // Any other index gives null, which SetText, GetText and GetTextLength each treat as failure.
    return index < parts.size() ? &parts[index] : nullptr;
}

const StatusPart* StatusBarState::PartForRead(UINT index) const
{
    // The same lookup is reused for reading; nothing is changed through it.
    return const_cast<StatusBarState*>(this)->Part(index);
}

bool StatusBarState::SetText(UINT index, UINT type, LPARAM text)
{
    StatusPart* part = Part(index);
    if (!part)
        return false;
    part->type = type;
    // An owner-drawn part keeps lParam as its data and drops its text; any other part copies the
    // string, with null giving empty text, and drops its data.
    if (type & SBT_OWNERDRAW) {
        part->text.clear();
        part->data = text;
    } else {
        auto* chars = reinterpret_cast<LPCWSTR>(text);
        part->text = chars ? chars : u"";
        part->data = 0;
    }
    Redraw();
    return true;
}

// The text goes into a buffer the caller sized by SB_GETTEXTLENGTHW; an owner-drawn part
// answers with its data.
LRESULT StatusBarState::GetText(UINT index, LPWSTR buffer) const
{
    const StatusPart* part = PartForRead(index);
    if (!part)
        return 0;
    if (part->type & SBT_OWNERDRAW)
        return part->data;
    if (buffer)
        CopyText(buffer, part->text.size() + 1, part->text.c_str());
    // The low word is the length and the high word the type; "Ready" with type 0 gives 5. The
    // buffer needs room for the length plus the terminator, and a length over 65535 is cut to its
    // low 16 bits.
    return MAKELONG(static_cast<WORD>(part->text.size()), static_cast<WORD>(part->type));
}

LRESULT StatusBarState::GetTextLength(UINT index) const
{
    const StatusPart* part = PartForRead(index);
    if (!part || (part->type & SBT_OWNERDRAW))
        return 0;
    return MAKELONG(static_cast<WORD>(part->text.size()), static_cast<WORD>(part->type));
}

void StatusBarState::SetSimple(bool on)
{
    // SBN_SIMPLEMODECHANGE is sent only when the mode really changes.
    if (simple == on)
        return;
    simple = on;
    Redraw();
    NMHDR told{};
    SendNotify(hwnd, SBN_SIMPLEMODECHANGE, &told);
}

int StatusBarState::Height() const
{
    TextMeasure measure(HFONT(static_cast<DWORD>(Font().value)));
    // With a text height of 13 and no minimum, the bar is 2 + 2 * (1 + 1) + 13 = 19 high; a
    // minimum of 20 makes it 26.
    int text = std::max(measure.Height(), minHeight);
    return kTopBorder + 2 * (kPartEdge + kTextMargin) + text;
}

RECT StatusBarState::PartRect(int index) const
{
    RECT client;
    GetClientRect(hwnd, &client);
    int left = 0;
    int right = 0;
    // Each part starts kPartGap past the right edge of the part before it, is clipped to the
    // client area, and is never narrower than zero. In a client area 200 wide with edges 50 and
    // -1, part 1 spans 52 to 200; with edges 50 and 40 it spans 52 to 52.
    for (int i = 0; i <= index; ++i) {
        left = i == 0 ? 0 : right + kPartGap;
        int edge = parts[static_cast<size_t>(i)].right;
        right = edge < 0 ? static_cast<int>(client.right) : std::min(edge, static_cast<int>(client.right));
        right = std::max(right, left);
    }
    return RECT{left, kTopBorder, right, client.bottom};
}

RECT StatusBarState::SimpleRect() const
{
    RECT client;
    GetClientRect(hwnd, &client);
    return RECT{0, kTopBorder, client.right, client.bottom};
}

int StatusBarState::PartAt(POINT point) const
{
    // In simple mode a hit anywhere under the top border is part 0.
    if (simple) {
        RECT rect = SimpleRect();
        return PtInRect(&rect, point) ? 0 : -1;
    }
    // The first part containing the point wins; points in the gaps or the top border give -1.
    for (size_t i = 0; i < parts.size(); ++i) {
        RECT rect = PartRect(static_cast<int>(i));
        if (PtInRect(&rect, point))
            return static_cast<int>(i);
    }
    return -1;
}

void StatusBarState::Dock(WINDOWPOS& pos) const
{
    // The bar takes the parent's bottom at the height that Height gives.
    DockBar(hwnd, pos, Height(), CCS_BOTTOM);
}

void StatusBarState::Redock()
{
    RedockBar(hwnd);
}

void RegisterStatusBarClass()
{
    // CS_DBLCLKS is what lets WM_LBUTTONDBLCLK arrive, which the bar turns into NM_DBLCLK.
    RegisterControlClass(STATUSCLASSNAMEW, StatusBarProc, CS_DBLCLKS | CS_GLOBALCLASS, State::kExtraBytes);
}

}  // namespace platform

HWND CreateStatusWindowW(LONG style, LPCWSTR text, HWND parent, UINT id)
{
    // The window starts at zero size; its docking on creation and on each move sets its real place
    // and height, and the text becomes part 0's text through WM_NCCREATE.
    return CreateWindowExW(0, STATUSCLASSNAMEW, text, static_cast<DWORD>(style), 0, 0, 0, 0, parent,
                           HMENU(static_cast<DWORD>(id)), HINSTANCE(), nullptr);
}
