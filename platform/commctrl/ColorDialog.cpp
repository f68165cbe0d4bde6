// ChooseColorW: the colour dialog, made in code to fit a 240 x 320 screen (and centred on a
// larger one): the basic colours and the custom colours as swatch grids, and, when opened,
// the current colour's preview, its red, green and blue parts in number-only edit boxes,
// and "Add to Custom Colors". The hook (CC_ENABLEHOOK) sees every message first, and
// WM_INITDIALOG with the CHOOSECOLORW once the dialog is set up; a non-zero answer keeps the
// dialog's own handling out.
//
// Not supported: custom templates (CC_ENABLETEMPLATE, CC_ENABLETEMPLATEHANDLE: the call
// fails), the Help button (CC_SHOWHELP), hue, saturation and luminance, CC_SOLIDCOLOR
// (every colour is solid on the screen anyway), the registered messages COLOROKSTRING and
// SETRGBSTRING.
#include "commctrl/ColorDialog.h"

#include "commctrl/ColorSwatches.h"
#include "commctrl/DialogStates.h"
#include "user/DialogRun.h"
#include "user/User.h"
#include "user/controls/Button.h"
#include "user/controls/Edit.h"
#include "user/controls/Static.h"

#include <algorithm>

namespace platform {

namespace {

// The custom grid has 16 cells in two rows of 8, so lpCustColors must hold at least 16 entries.
constexpr int kCustomCount = 16;
constexpr int kColumns = 8;
// The layout, in pixels of the client area.
constexpr int kMargin = 6;
constexpr int kLabelHeight = 13;
constexpr int kCellHeight = 16;
constexpr int kRowHeight = 18;
constexpr int kButtonHeight = 20;
constexpr int kGap = 6;
constexpr int kPreviewWidth = 64;
constexpr int kLabelWidth = 42;
constexpr int kEditWidth = 40;
constexpr int kButtonWidth = 50;
// The dialog, frame included, is at most this wide, and narrower on a narrower screen.
constexpr int kHandheldWidth = 240;

// The platform's 48 basic colours, row by row.
constexpr COLORREF kBasic[] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255), RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0), RGB(255, 255, 0), RGB(128, 255, 0), RGB(0, 255, 64),
    RGB(0, 255, 255), RGB(0, 128, 192), RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64), RGB(255, 128, 64), RGB(0, 255, 0), RGB(0, 128, 128),
    RGB(0, 64, 128), RGB(128, 128, 255), RGB(128, 0, 64), RGB(255, 0, 128),
    RGB(128, 0, 0), RGB(255, 128, 0), RGB(0, 128, 0), RGB(0, 128, 64),
    RGB(0, 0, 255), RGB(0, 0, 160), RGB(128, 0, 128), RGB(128, 0, 255),
    RGB(64, 0, 0), RGB(128, 64, 0), RGB(0, 64, 0), RGB(0, 64, 64),
    RGB(0, 0, 128), RGB(0, 0, 64), RGB(64, 0, 64), RGB(64, 0, 128),
    RGB(0, 0, 0), RGB(128, 128, 0), RGB(128, 128, 64), RGB(128, 128, 128),
    RGB(64, 128, 128), RGB(192, 192, 192), RGB(64, 0, 64), RGB(255, 255, 255),
};
// 48 basic colours in rows of 8 make the 6 rows that LayOut reserves.
constexpr int kBasicCount = static_cast<int>(std::size(kBasic));

// Each ChooseColorW call sets this and CommDlgExtendedError reads it; it is one plain global for
// the whole process.
DWORD gLastError = 0;

class ColorDialog {
public:
    // Without CC_RGBINIT the dialog starts at black. The high byte of rgbResult is masked off so
    // that only red, green and blue are compared with the grids. CC_ANYCOLOR opens the dialog
    // fully, as CC_FULLOPEN does.
    explicit ColorDialog(CHOOSECOLORW& choose)
        : choose_(choose),
          current_((choose.Flags & CC_RGBINIT) ? (choose.rgbResult & 0x00FFFFFF) : RGB(0, 0, 0)),
          full_((choose.Flags & (CC_FULLOPEN | CC_ANYCOLOR)) != 0)
    {
    }

    static INT_PTR Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void OnInitDialog(HWND hwnd);
    HWND Make(const char16_t* className, const char16_t* text, DWORD style, int id, DWORD exStyle = 0);
    void CreateControls();
    void LayOut();
    void Place(int id, int x, int y, int width, int height);
    void SelectInitial();
    void ShowColor();
    void ReadEdits(int changed);
    void AddCustom();
    void Open();
    void OnCommand(int id, WORD code);

    // A reference to the caller's structure: rgbResult and lpCustColors are written straight into
    // it.
    CHOOSECOLORW& choose_;
    // Set only in OnInitDialog; Make, Place and every other member that uses it may run only after
    // that.
    HWND hwnd_;
    COLORREF current_;
    bool full_;
    bool updating_ = false;  // the edit boxes are being filled by the dialog itself
    int customSlot_ = 0;     // where "Add to Custom Colors" puts the colour
};

HWND ColorDialog::Make(const char16_t* className, const char16_t* text, DWORD style, int id, DWORD exStyle)
{
    // Every control starts at 10 x 10 at the origin, and LayOut gives it its real place. The id is
    // passed as the menu handle, which is where child windows take their id.
    HWND control = CreateWindowExW(exStyle | WS_EX_NOPARENTNOTIFY, className, text, WS_CHILD | WS_VISIBLE | style, 0,
                                   0, 10, 10, hwnd_, HMENU(static_cast<DWORD>(id)), HINSTANCE(), nullptr);
    // Each control takes the dialog's font, which DS_SETFONT sets from the template's 8-point
    // Tahoma.
    SendMessageW(control, WM_SETFONT, static_cast<WPARAM>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)), FALSE);
    return control;
}

// Made in Tab order; the labels are numbered from 1000 so that the layout can find them.
void ColorDialog::CreateControls()
{
    Make(u"STATIC", u"Basic colors:", SS_LEFT | SS_NOPREFIX, 1000);
    HWND basic = Make(kColorSwatchesClass, u"", WS_TABSTOP | WS_GROUP, COLOR_BOX1);
    // SWM_SETCELLS takes the number of cells and of columns: 48 cells in 8 columns give 6 rows.
    SendMessageW(basic, SWM_SETCELLS, kBasicCount, kColumns);
    for (int i = 0; i < kBasicCount; ++i)
        SendMessageW(basic, SWM_SETCOLOR, static_cast<WPARAM>(i), static_cast<LPARAM>(kBasic[i]));
    Make(u"STATIC", u"Custom colors:", SS_LEFT | SS_NOPREFIX, 1001);
    HWND custom = Make(kColorSwatchesClass, u"", WS_TABSTOP | WS_GROUP, COLOR_CUSTOM1);
    SendMessageW(custom, SWM_SETCELLS, kCustomCount, kColumns);
    for (int i = 0; i < kCustomCount; ++i)
        SendMessageW(custom, SWM_SETCOLOR, static_cast<WPARAM>(i), static_cast<LPARAM>(choose_.lpCustColors[i] & 0x00FFFFFF));
    Make(u"BUTTON", u"Define Custom Colors >>", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP |
         ((choose_.Flags & CC_PREVENTFULLOPEN) ? WS_DISABLED : 0), COLOR_MIX);
    // The preview is a single disabled cell, shown but never focused or chosen.
    HWND preview = Make(kColorSwatchesClass, u"", WS_DISABLED, COLOR_CURRENT);
    SendMessageW(preview, SWM_SETCELLS, 1, 1);
    const char16_t* labels[] = {u"Red:", u"Green:", u"Blue:"};
    for (int i = 0; i < 3; ++i) {
        Make(u"STATIC", labels[i], SS_RIGHT | SS_NOPREFIX, 1002 + i);
        HWND edit = Make(u"EDIT", u"", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, COLOR_RED + i,
                         WS_EX_CLIENTEDGE);
        // At most three characters, and ES_NUMBER allows only digits, so a box holds 0 to 999;
        // ReadEdits caps the value at 255.
        SendMessageW(edit, EM_LIMITTEXT, 3, 0);
    }
    Make(u"BUTTON", u"Add to Custom Colors", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, COLOR_ADD);
    Make(u"BUTTON", u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK);
    Make(u"BUTTON", u"Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL);
    SendMessageW(hwnd_, DM_SETDEFID, IDOK, 0);
}

void ColorDialog::Place(int id, int x, int y, int width, int height)
{
    HWND control = GetDlgItem(hwnd_, id);
    MoveWindow(control, x, y, width, height, TRUE);
}

// Top to bottom: the basic colours, the custom colours, then either the button that opens
// the dialog or the current colour with its parts and "Add to Custom Colors", then OK and
// Cancel at the bottom right. The dialog is as tall as that and centred on the screen.
void ColorDialog::LayOut()
{
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT window{};
    RECT client{};
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    int frameWidth = (window.right - window.left) - client.right;
    int frameHeight = (window.bottom - window.top) - client.bottom;
    // The client width is 240, or the screen width if that is smaller, less the frame. For
    // example, a 6-pixel frame leaves a 234-pixel client and 222-pixel-wide controls.
    int width = std::min(kHandheldWidth, screenWidth) - frameWidth;
    int inner = width - 2 * kMargin;
    int y = 4;
    Place(1000, kMargin, y, inner, kLabelHeight);
    y += kLabelHeight + 1;
    // Six rows of cells hold the 48 basic colours; two rows below hold the 16 custom ones.
    Place(COLOR_BOX1, kMargin, y, inner, 6 * kCellHeight);
    y += 6 * kCellHeight + 4;
    Place(1001, kMargin, y, inner, kLabelHeight);
    y += kLabelHeight + 1;
    Place(COLOR_CUSTOM1, kMargin, y, inner, 2 * kCellHeight);
    y += 2 * kCellHeight + kGap;
    // Both sets of controls always exist, and only their visibility follows full_, so Open
    // switches between them just by laying out again.
    for (int id : {COLOR_CURRENT, COLOR_RED, COLOR_GREEN, COLOR_BLUE, COLOR_ADD, 1002, 1003, 1004})
        ShowWindow(GetDlgItem(hwnd_, id), full_ ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(hwnd_, COLOR_MIX), full_ ? SW_HIDE : SW_SHOW);
    if (full_) {
        Place(COLOR_CURRENT, kMargin, y, kPreviewWidth, 3 * kRowHeight + 4);
        int labelX = kMargin + kPreviewWidth + 8;
        for (int i = 0; i < 3; ++i) {
            // Rows are 20 pixels apart, and each label sits 3 pixels lower than its edit box.
            int rowY = y + i * (kRowHeight + 2);
            Place(1002 + i, labelX, rowY + 3, kLabelWidth, kLabelHeight);
            Place(COLOR_RED + i, labelX + kLabelWidth + 4, rowY, kEditWidth, kRowHeight);
        }
        y += 3 * (kRowHeight + 2) + kGap;
        Place(COLOR_ADD, kMargin, y, inner, kButtonHeight);
    } else {
        Place(COLOR_MIX, kMargin, y, inner, kButtonHeight);
    }
    y += kButtonHeight + kGap;
    Place(IDCANCEL, width - kMargin - kButtonWidth, y, kButtonWidth, kButtonHeight);
    Place(IDOK, width - kMargin - 2 * kButtonWidth - kGap, y, kButtonWidth, kButtonHeight);
    // The client height works out to 222 when closed and 288 when open, plus the frame, and is
    // never taller than the screen.
    int height = std::min(y + kButtonHeight + kGap + frameHeight, screenHeight);
    int outer = width + frameWidth;
    // Centred on the screen; on a screen 240 pixels wide the dialog starts at x = 0.
    MoveWindow(hwnd_, (screenWidth - outer) / 2, (screenHeight - height) / 2, outer, height, TRUE);
}

// The starting colour is chosen in the grid that holds it, the basic colours first.
void ColorDialog::SelectInitial()
{
    // Matches the masked RGB exactly. A colour found in both grids selects only the basic cell. A
    // custom match also makes that cell the next one "Add to Custom Colors" fills.
    for (int i = 0; i < kBasicCount; ++i) {
        if (kBasic[i] == current_) {
            SendDlgItemMessageW(hwnd_, COLOR_BOX1, SWM_SETSELECTION, static_cast<WPARAM>(i), 0);
            return;
        }
    }
    for (int i = 0; i < kCustomCount; ++i) {
        if ((choose_.lpCustColors[i] & 0x00FFFFFF) == current_) {
            SendDlgItemMessageW(hwnd_, COLOR_CUSTOM1, SWM_SETSELECTION, static_cast<WPARAM>(i), 0);
            customSlot_ = i;
            return;
        }
    }
}

void ColorDialog::ShowColor()
{
    SendDlgItemMessageW(hwnd_, COLOR_CURRENT, SWM_SETCOLOR, 0, static_cast<LPARAM>(current_));
    // updating_ makes OnCommand skip the EN_CHANGE that each SetDlgItemInt sends, so the dialog's
    // own writes are not read back into current_.
    updating_ = true;
    SetDlgItemInt(hwnd_, COLOR_RED, GetRValue(current_), FALSE);
    SetDlgItemInt(hwnd_, COLOR_GREEN, GetGValue(current_), FALSE);
    SetDlgItemInt(hwnd_, COLOR_BLUE, GetBValue(current_), FALSE);
    updating_ = false;
}

// A part above 255 is taken as 255 and shown so; an empty box is 0.
void ColorDialog::ReadEdits(int changed)
{
    UINT parts[3];
    for (int i = 0; i < 3; ++i) {
        BOOL read = FALSE;
        UINT value = GetDlgItemInt(hwnd_, COLOR_RED + i, &read, FALSE);
        // A box that GetDlgItemInt cannot read counts as 0, and a value such as 300 becomes 255.
        parts[i] = read ? std::min<UINT>(value, 255) : 0;
        // Only the box just edited is rewritten to 255, with the caret put after its third
        // character.
        if (read && value > 255 && COLOR_RED + i == changed) {
            updating_ = true;
            SetDlgItemInt(hwnd_, changed, 255, FALSE);
            SendDlgItemMessageW(hwnd_, changed, EM_SETSEL, 3, 3);
            updating_ = false;
        }
    }
    // A typed colour belongs to no cell, so both grids lose their selection.
    current_ = RGB(parts[0], parts[1], parts[2]);
    SendDlgItemMessageW(hwnd_, COLOR_CURRENT, SWM_SETCOLOR, 0, static_cast<LPARAM>(current_));
    SendDlgItemMessageW(hwnd_, COLOR_BOX1, SWM_SETSELECTION, static_cast<WPARAM>(-1), 0);
    SendDlgItemMessageW(hwnd_, COLOR_CUSTOM1, SWM_SETSELECTION, static_cast<WPARAM>(-1), 0);
}

// The colour goes into the chosen custom cell (the caller's array at once), and the next
// cell is the one filled next time.
void ColorDialog::AddCustom()
{
    // Written into the caller's array immediately, so the colour stays there even if the dialog is
    // cancelled.
    choose_.lpCustColors[customSlot_] = current_;
    SendDlgItemMessageW(hwnd_, COLOR_CUSTOM1, SWM_SETCOLOR, static_cast<WPARAM>(customSlot_),
                        static_cast<LPARAM>(current_));
    // Wraps from cell 15 to cell 0.
    customSlot_ = (customSlot_ + 1) % kCustomCount;
}

void ColorDialog::Open()
{
    full_ = true;
    LayOut();
    // With lParam TRUE, WM_NEXTDLGCTL takes wParam as a window handle and moves the focus to the
    // red box.
    SendMessageW(hwnd_, WM_NEXTDLGCTL, static_cast<WPARAM>(GetDlgItem(hwnd_, COLOR_RED).value), TRUE);
}

void ColorDialog::OnCommand(int id, WORD code)
{
    switch (id) {
    case COLOR_BOX1:
        if (code == SWN_SELECT) {
            int chosen = static_cast<int>(SendDlgItemMessageW(hwnd_, COLOR_BOX1, SWM_GETSELECTION, 0, 0));
            // The index is clamped, so an answer outside 0 to 47, such as -1, picks cell 0 instead
            // of reading outside kBasic.
            current_ = kBasic[std::clamp(chosen, 0, kBasicCount - 1)];
            SendDlgItemMessageW(hwnd_, COLOR_CUSTOM1, SWM_SETSELECTION, static_cast<WPARAM>(-1), 0);
            ShowColor();
        }
        break;
    case COLOR_CUSTOM1:
        if (code == SWN_SELECT) {
            // Clamped in the same way to 0 to 15; the chosen cell also becomes the one "Add to
            // Custom Colors" overwrites next.
            customSlot_ = std::clamp(static_cast<int>(SendDlgItemMessageW(hwnd_, COLOR_CUSTOM1, SWM_GETSELECTION, 0, 0)),
                                     0, kCustomCount - 1);
            current_ = choose_.lpCustColors[customSlot_] & 0x00FFFFFF;
            SendDlgItemMessageW(hwnd_, COLOR_BOX1, SWM_SETSELECTION, static_cast<WPARAM>(-1), 0);
            ShowColor();
        }
        break;
    case COLOR_RED:
    case COLOR_GREEN:
    case COLOR_BLUE:
        // Only the user's edits are read; the EN_CHANGE messages raised by ShowColor or by
        // ReadEdits' own rewrite are skipped.
        if (code == EN_CHANGE && !updating_)
            ReadEdits(id);
        break;
    case COLOR_ADD:
        AddCustom();
        break;
    case COLOR_MIX:
        Open();
        break;
    case IDOK:
        // rgbResult is written only on OK. Cancel leaves it as it was, although any custom colours
        // added remain.
        choose_.rgbResult = current_;
        EndDialog(hwnd_, TRUE);
        break;
    case IDCANCEL:
        EndDialog(hwnd_, FALSE);
        break;
    default:
        break;
    }
}

void ColorDialog::OnInitDialog(HWND hwnd)
{
    hwnd_ = hwnd;
    CreateControls();
    // The controls must exist before LayOut places them and before SelectInitial and ShowColor
    // send them messages.
    LayOut();
    SelectInitial();
    ShowColor();
}

INT_PTR ColorDialog::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The lParam of WM_INITDIALOG carries the ColorDialog that ChooseColorW passed to
        // RunModalDialog. It is attached to the window first, so that messages sent during setup
        // find it.
        auto* dialog = reinterpret_cast<ColorDialog*>(lParam);
        DialogStates<ColorDialog>::Attach(hwnd, dialog);
        dialog->OnInitDialog(hwnd);
        if (dialog->choose_.Flags & CC_ENABLEHOOK)
            dialog->choose_.lpfnHook(hwnd, WM_INITDIALOG, wParam, reinterpret_cast<LPARAM>(&dialog->choose_));
        return TRUE;
    }
    ColorDialog* dialog = DialogStates<ColorDialog>::Get(hwnd);
    // Messages with no attached state, such as those before WM_INITDIALOG, get FALSE, which leaves
    // them to default handling.
    if (!dialog)
        return FALSE;
    if (message == WM_DESTROY)
        DialogStates<ColorDialog>::Detach(hwnd);
    if (dialog->choose_.Flags & CC_ENABLEHOOK) {
        // A non-zero answer from the hook is returned as it is and keeps the dialog's own handling
        // out.
        if (UINT_PTR answer = dialog->choose_.lpfnHook(hwnd, message, wParam, lParam))
            return static_cast<INT_PTR>(answer);
    }
    if (message != WM_COMMAND)
        return FALSE;
    // LOWORD is the control id and HIWORD the notification code.
    dialog->OnCommand(LOWORD(wParam), HIWORD(wParam));
    return TRUE;
}

DialogTemplate ColorTemplate()
{
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dialog.caption = u"Color";
    dialog.pointSize = 8;
    dialog.faceName = u"Tahoma";
    return dialog;
}

bool Fail(DWORD error)
{
    gLastError = error;
    return false;
}

bool Check(const CHOOSECOLORW* choose)
{
    if (!choose)
        return Fail(CDERR_INITIALIZATION);
    if (choose->lStructSize != sizeof(CHOOSECOLORW))
        return Fail(CDERR_STRUCTSIZE);
    if (!choose->lpCustColors)
        return Fail(CDERR_INITIALIZATION);
    if ((choose->Flags & CC_ENABLEHOOK) && !choose->lpfnHook)
        return Fail(CDERR_NOHOOK);
    if (choose->Flags & (CC_ENABLETEMPLATE | CC_ENABLETEMPLATEHANDLE))
        return Fail(CDERR_NOTEMPLATE);
    return true;
}

}  // namespace

}  // namespace platform

BOOL ChooseColorW(LPCHOOSECOLORW choose)
{
    // Cleared on each call, so after OK or Cancel CommDlgExtendedError reports 0.
    platform::gLastError = 0;
    if (!platform::Check(choose))
        return FALSE;
    platform::RegisterColorSwatchesClass();
    // The dialog object lives in this stack frame for the whole modal run; DialogStates is told to
    // forget it before the frame ends.
    platform::ColorDialog dialog(*choose);
    INT_PTR result = platform::RunModalDialog(platform::ColorTemplate(), HINSTANCE(), choose->hwndOwner,
                                              platform::ColorDialog::Proc, reinterpret_cast<LPARAM>(&dialog));
    platform::DialogStates<platform::ColorDialog>::Forget(&dialog);
    if (result < 0)
        platform::gLastError = CDERR_INITIALIZATION;
    return result > 0 ? TRUE : FALSE;
}

DWORD CommDlgExtendedError()
{
    return platform::gLastError;
}
