// The toolbar's window: its class and a procedure that decodes messages for the state
// behind the window (ToolbarState). Without CCS_NORESIZE or CCS_NOPARENTALIGN it keeps
// itself at the top of its parent, as wide as the parent, as high as its buttons. Commands
// and notifications of its children (a command bar's combo boxes) go on to the notify
// window.
//
// Not supported: text labels (TB_ADDSTRINGW, iString, TBSTYLE_LIST), TB_HITTEST, TBSTATE_WRAP
// and TBSTYLE_WRAPABLE (one row), customizing (TB_CUSTOMIZE, TB_SAVERESTOREW, CCS_ADJUSTABLE,
// TBSTYLE_ALTDRAG), TBSTYLE_DROPDOWN's TBN_DROPDOWN, hot tracking and hot image lists,
// TB_SETSTYLE/TB_GETSTYLE, the A messages, the desktop's TB_SETTOOLTIPS with a tooltip
// window, CCS_VERT, the keyboard.
#include "commctrl/Toolbar.h"

#include "commctrl/ControlProc.h"
#include "commctrl/ToolTip.h"
#include "commctrl/ToolbarState.h"
#include "user/ControlDescription.h"
#include "user/PaintWith.h"
#include "user/controls/ControlSupport.h"

namespace platform {

namespace {

using State = ControlState<ToolbarState>;

// The toolbar's window procedure and the message handlers that work on its ToolbarState.
// ToolbarProc attaches the state on WM_NCCREATE, with the creating parent as the notify window,
// and RunOnState then hands every later message to Dispatch. Dispatch handles window messages
// itself, passes children's commands and notifications on, and sends the TB_ message range to
// ToolbarMessage, which falls through to ButtonMessage for the state messages. Docking starts from
// WM_CREATE and TB_AUTOSIZE through RedockBar, and each WM_WINDOWPOSCHANGING has Dock rewrite the
// proposed position from the bar's height.
int Signed(WPARAM wParam)
{
    return static_cast<int>(static_cast<INT>(wParam));
}

LRESULT OnCreate(ToolbarState& bar)
{
    // Docks the bar as soon as the window exists, not only on a later move or resize.
    RedockBar(bar.hwnd);
    return 0;
}

LRESULT OnPaint(ToolbarState& bar)
{
    return PaintWith(bar.hwnd, [&](HDC hdc, const PaintArea&) {
        bar.Paint(hdc);
    });
}

LRESULT OnSetFont(ToolbarState& bar, HFONT font, bool redraw)
{
    // The layout is redone at once; a repaint happens only when the low word of lParam asks for
    // one.
    bar.font = font;
    bar.Layout();
    if (redraw)
        bar.Redraw();
    return 0;
}

LRESULT OnWindowPosChanging(ToolbarState& bar, WINDOWPOS* pos)
{
    // Dock edits the proposed WINDOWPOS in place, so the move asked for is replaced by the docked
    // one.
    if (pos)
        bar.Dock(*pos);
    return 0;
}

LRESULT OnCaptureChanged(ToolbarState& bar, HWND newCapture)
{
    // lParam names the window taking the capture; only losing it to another window ends the bar's
    // tracking of a pressed button.
    if (newCapture != bar.hwnd)
        bar.OnCaptureLost();
    return 0;
}

// A child's command or notification is the notify window's affair.
LRESULT PassOn(ToolbarState& bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The check against the bar's own handle keeps the message from being sent back to the bar
    // itself; without a valid notify window DefWindowProcW gets it.
    if (IsWindow(bar.notify) && bar.notify != bar.hwnd)
        return SendMessageW(bar.notify, message, wParam, lParam);
    return DefWindowProcW(bar.hwnd, message, wParam, lParam);
}

LRESULT OnGetItemRect(ToolbarState& bar, int index, RECT* rect)
{
    // A hidden button has no rectangle and answers FALSE, as does a null pointer or a bad index.
    if (!rect || !bar.IsIndex(index) || bar.buttons[static_cast<size_t>(index)].IsHidden())
        return FALSE;
    *rect = bar.ItemRect(index);
    return TRUE;
}

LRESULT OnGetRect(ToolbarState& bar, int command, RECT* rect)
{
    // An unknown command gives an index that IsIndex rejects, so the answer is FALSE.
    return OnGetItemRect(bar, bar.IndexOf(command), rect);
}

LRESULT OnStructSize(ToolbarState& bar, WPARAM size)
{
    bar.structSize = static_cast<UINT>(size);
    return 0;
}

LRESULT OnSetCommand(ToolbarState& bar, int index, int command)
{
    if (!bar.IsIndex(index))
        return FALSE;
    // Only the id changes; nothing is redrawn or laid out.
    bar.buttons[static_cast<size_t>(index)].command = command;
    return TRUE;
}

LRESULT OnGetBitmap(ToolbarState& bar, int command)
{
    int index = bar.IndexOf(command);
    // -1 when no button has the command.
    return index < 0 ? -1 : bar.buttons[static_cast<size_t>(index)].image;
}

LRESULT OnChangeBitmap(ToolbarState& bar, int command, int image)
{
    int index = bar.IndexOf(command);
    if (index < 0)
        return FALSE;
    // The image comes from the low word as a SHORT, so a negative value stays negative.
    bar.buttons[static_cast<size_t>(index)].image = image;
    bar.Redraw();
    return TRUE;
}

LRESULT OnSetIndent(ToolbarState& bar, int indent)
{
    // A negative indent is treated as 0; the buttons are laid out again at once.
    bar.indent = indent < 0 ? 0 : indent;
    bar.Layout();
    return TRUE;
}

LRESULT OnSetParent(ToolbarState& bar, HWND window)
{
    HWND old = bar.notify;
    bar.SetNotify(window);
    // Answers with the previous notify window's handle.
    return static_cast<LRESULT>(old.value);
}

LRESULT ButtonMessage(ToolbarState& bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    int command = Signed(wParam);
    // Any nonzero low word of lParam sets the bit, and zero clears it.
    bool on = LOWORD(lParam) != 0;
    switch (message) {
    case TB_ENABLEBUTTON:
        return bar.SetStateBit(command, TBSTATE_ENABLED, on) ? TRUE : FALSE;
    case TB_CHECKBUTTON:
        return bar.SetStateBit(command, TBSTATE_CHECKED, on) ? TRUE : FALSE;
    case TB_PRESSBUTTON:
        return bar.SetStateBit(command, TBSTATE_PRESSED, on) ? TRUE : FALSE;
    case TB_HIDEBUTTON:
        return bar.SetStateBit(command, TBSTATE_HIDDEN, on) ? TRUE : FALSE;
    case TB_INDETERMINATE:
        return bar.SetStateBit(command, TBSTATE_INDETERMINATE, on) ? TRUE : FALSE;
    case TB_ISBUTTONENABLED:
        return bar.StateBit(command, TBSTATE_ENABLED);
    case TB_ISBUTTONCHECKED:
        return bar.StateBit(command, TBSTATE_CHECKED);
    case TB_ISBUTTONPRESSED:
        return bar.StateBit(command, TBSTATE_PRESSED);
    case TB_ISBUTTONHIDDEN:
        return bar.StateBit(command, TBSTATE_HIDDEN);
    case TB_ISBUTTONINDETERMINATE:
        return bar.StateBit(command, TBSTATE_INDETERMINATE);
    case TB_SETSTATE:
        // TB_SETSTATE replaces the whole state with the low byte of lParam.
        return bar.SetState(command, static_cast<BYTE>(LOWORD(lParam))) ? TRUE : FALSE;
    case TB_GETSTATE:
        return bar.GetState(command);
    // Any other message in the TB_ range answers 0 rather than going to DefWindowProcW.
    default:
        return 0;
    }
}

LRESULT ToolbarMessage(ToolbarState& bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    // wParam is an index, a command or a count depending on the message, and it is read as signed
    // for each of them.
    int index = Signed(wParam);
    switch (message) {
    case TB_ADDBITMAP:
        return bar.AddBitmap(index, reinterpret_cast<const TBADDBITMAP*>(lParam));
    // For TB_ADDBUTTONSW, wParam is the number of TBBUTTON entries lParam points to.
    case TB_ADDBUTTONSW:
        return bar.AddButtons(index, reinterpret_cast<const TBBUTTON*>(lParam)) ? TRUE : FALSE;
    case TB_INSERTBUTTONW:
        return bar.InsertButton(index, reinterpret_cast<const TBBUTTON*>(lParam)) ? TRUE : FALSE;
    case TB_DELETEBUTTON:
        return bar.Delete(index) ? TRUE : FALSE;
    case TB_GETBUTTON:
        return bar.GetButton(index, reinterpret_cast<TBBUTTON*>(lParam)) ? TRUE : FALSE;
    case TB_BUTTONCOUNT:
        return bar.Count();
    case TB_COMMANDTOINDEX:
        return bar.IndexOf(index);
    case TB_GETITEMRECT:
        return OnGetItemRect(bar, index, reinterpret_cast<RECT*>(lParam));
    case TB_GETRECT:
        return OnGetRect(bar, index, reinterpret_cast<RECT*>(lParam));
    case TB_BUTTONSTRUCTSIZE:
        return OnStructSize(bar, wParam);
    case TB_SETBUTTONSIZE:
        // Width comes from the low word and height from the high word, both read as signed.
        return bar.SetButtonSize(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))) ? TRUE
                                                                                                          : FALSE;
    case TB_SETBITMAPSIZE:
        return bar.SetBitmapSize(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))) ? TRUE
                                                                                                          : FALSE;
    case TB_GETBUTTONSIZE:
        // Packs the width into the low word and the height into the high word.
        return MAKELONG(static_cast<WORD>(bar.ButtonSize().cx), static_cast<WORD>(bar.ButtonSize().cy));
    case TB_AUTOSIZE:
        RedockBar(bar.hwnd);
        return 0;
    case TB_SETPARENT:
        return OnSetParent(bar, HWND(static_cast<DWORD>(wParam)));
    case TB_SETCMDID:
        return OnSetCommand(bar, index, static_cast<int>(lParam));
    case TB_GETBITMAP:
        return OnGetBitmap(bar, index);
    case TB_CHANGEBITMAP:
        return OnChangeBitmap(bar, index, static_cast<SHORT>(LOWORD(lParam)));
    case TB_SETINDENT:
        return OnSetIndent(bar, index);
    case TB_SETIMAGELIST:
        return static_cast<LRESULT>(bar.SetImageList(HIMAGELIST(static_cast<DWORD>(lParam))).value);
    case TB_GETIMAGELIST:
        // Hands back the list the caller last gave through TB_SETIMAGELIST.
        return static_cast<LRESULT>(bar.givenImages.value);
    case TB_SETTOOLTIPS:
        // wParam counts the strings in the array lParam points to.
        return bar.SetTips(index, reinterpret_cast<const LPWSTR*>(lParam)) ? TRUE : FALSE;
    default:
        return ButtonMessage(bar, message, wParam, lParam);
    }
}

// WM_DESCRIBE: each button's command, the states that differ from a plain enabled button,
// and its tooltip; separators by their place only.
LRESULT OnDescribe(const ToolbarState& bar, ControlDescription* lines)
{
    // Adds a count line, then one line per button; for a checked button with command 40 and a tip
    // this gives "button 1 command=40 checked tip=" followed by the quoted tip.
    if (!lines)
        return FALSE;
    lines->Add("buttons=" + std::to_string(bar.Count()));
    for (int index = 0; index < bar.Count(); ++index) {
        const ToolbarButton& button = bar.buttons[static_cast<size_t>(index)];
        std::string line = "button " + std::to_string(index);
        if (button.IsSeparator()) {
            lines->Add(line + " separator");
            continue;
        }
        line += " command=" + std::to_string(button.command);
        // This table fixes the order of the state words; "disabled" always comes before them,
        // since an enabled button is the plain case and adds no word.
        const std::pair<BYTE, const char*> states[] = {{TBSTATE_CHECKED, " checked"},
                                                       {TBSTATE_PRESSED, " pressed"},
                                                       {TBSTATE_HIDDEN, " hidden"}};
        if (!button.IsEnabled())
            line += " disabled";
        for (const auto& [bit, name] : states)
            line += (button.state & bit) ? name : "";
        if (const std::u16string* tip = bar.TipOf(index))
            line += " tip=" + ControlDescription::Quote(*tip);
        lines->Add(line);
    }
    return TRUE;
}

// WM_LOCATEITEM: the shown button with the command.
LRESULT OnLocateItem(const ToolbarState& bar, int command, RECT* rect)
{
    int index = bar.IndexOf(command);
    // FALSE for a hidden bar, an unknown command, a separator or a hidden button, so only a button
    // that can be seen is located.
    if (!rect || !IsWindowVisible(bar.hwnd) || !bar.IsIndex(index))
        return FALSE;
    const ToolbarButton& button = bar.buttons[static_cast<size_t>(index)];
    if (button.IsSeparator() || button.IsHidden())
        return FALSE;
    *rect = bar.ItemRect(index);
    return TRUE;
}

LRESULT Dispatch(ToolbarState& bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(bar);
    case WM_WINDOWPOSCHANGING:
        return OnWindowPosChanging(bar, reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_SIZE:
        bar.Layout();
        return 0;
    case WM_PAINT:
        return OnPaint(bar);
    case WM_ERASEBKGND:
        // The background is left alone here; ToolbarState::Paint draws it.
        return 1;
    case WM_SETFONT:
        return OnSetFont(bar, HFONT(static_cast<DWORD>(wParam)), LOWORD(lParam) != 0);
    case WM_GETFONT:
        return static_cast<LRESULT>(bar.font.value);
    case WM_LBUTTONDOWN:
    // A double click counts as another press, so quick repeated taps each press the button.
    case WM_LBUTTONDBLCLK:
        bar.OnButtonDown(PointFromLParam(lParam));
        return 0;
    case WM_MOUSEMOVE:
        bar.OnMouseMove(PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        bar.OnButtonUp(PointFromLParam(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        return OnCaptureChanged(bar, HWND(static_cast<DWORD>(lParam)));
    case WM_CONTEXTMENU:
        return bar.OnContextMenu(wParam, lParam);
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        return PassOn(bar, message, wParam, lParam);
    case WM_DESCRIBE:
        return OnDescribe(bar, reinterpret_cast<ControlDescription*>(lParam));
    case WM_LOCATEITEM:
        return OnLocateItem(bar, static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam));
    default:
        // Relies on the TB_ message numbers lying together between TB_ENABLEBUTTON and
        // TB_SETTOOLTIPS.
        if (message >= TB_ENABLEBUTTON && message <= TB_SETTOOLTIPS)
            return ToolbarMessage(bar, message, wParam, lParam);
        return DefWindowProcW(bar.hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state has to exist before any later message, because RunOnState looks it up for each of
    // them; without a CREATESTRUCTW the notify window is null.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        State::Attach(hwnd, hwnd, create ? create->hwndParent : HWND());
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return RunOnState<ToolbarState>(hwnd, message, wParam, lParam, Dispatch);
}

}  // namespace

ToolbarState* ToolbarState::Of(HWND hwnd)
{
    WCHAR name[32] = {};
    // Checks the class first, so a window of any other class gives nullptr instead of having its
    // extra bytes read as a ToolbarState.
    if (!GetClassNameW(hwnd, name, 32) || std::u16string_view(name) != TOOLBARCLASSNAMEW)
        return nullptr;
    return State::Get(hwnd);
}

void ToolbarState::Dock(WINDOWPOS& pos) const
{
    // The bar's height comes from its buttons, and CCS_TOP docks it at the parent's top.
    DockBar(hwnd, pos, Height(), CCS_TOP);
}

void RegisterToolbarClass()
{
    ToolTip::RegisterClass();
    // Reserves the extra window bytes in which ControlState keeps the state.
    RegisterControlClass(TOOLBARCLASSNAMEW, ToolbarProc, CS_GLOBALCLASS, State::kExtraBytes);
}

}  // namespace platform
