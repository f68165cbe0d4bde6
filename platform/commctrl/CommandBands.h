// The command bands control ("ReBarWindow32"): bands in rows at the top of its parent,
// each with a gripper, an image, a label and a child window (normally a command bar, see
// CommandBar.h). The user drags a band's gripper to move its left edge or to take it to
// the row above or below, and taps a gripper to maximise the band (a second tap restores
// it). The parent hears RBN_HEIGHTCHANGE whenever the bands' height changes. Each band's
// arrangement (style with RBBS_BREAK, width, maximised) can be read back as restore
// information and given again with RB_SETBANDINFOW and RB_MAXIMIZEBAND.
#pragma once

#include "commctrl/Adornments.h"
#include "commctrl/Bars.h"
#include "commctrl/ImageList.h"

constexpr const WCHAR* REBARCLASSNAMEW = u"ReBarWindow32";

// Styles.
constexpr DWORD RBS_TOOLTIPS = 0x0100;
constexpr DWORD RBS_VARHEIGHT = 0x0200;
constexpr DWORD RBS_BANDBORDERS = 0x0400;
constexpr DWORD RBS_FIXEDORDER = 0x0800;
// The handheld's: a band at its smallest shows its image, a wider one its label.
constexpr DWORD RBS_SMARTLABELS = 0x1000;
constexpr DWORD RBS_AUTOSIZE = 0x2000;
constexpr DWORD RBS_VERTICALGRIPPER = 0x4000;
constexpr DWORD RBS_DBLCLKTOGGLE = 0x8000;

// Band styles.
constexpr UINT RBBS_BREAK = 0x0001;
constexpr UINT RBBS_FIXEDSIZE = 0x0002;
constexpr UINT RBBS_CHILDEDGE = 0x0004;
constexpr UINT RBBS_HIDDEN = 0x0008;
constexpr UINT RBBS_NOVERT = 0x0010;
constexpr UINT RBBS_FIXEDBMP = 0x0020;
constexpr UINT RBBS_VARIABLEHEIGHT = 0x0040;
constexpr UINT RBBS_GRIPPERALWAYS = 0x0080;
constexpr UINT RBBS_NOGRIPPER = 0x0100;

// Which fields of REBARBANDINFOW count.
constexpr UINT RBBIM_STYLE = 0x0001;
constexpr UINT RBBIM_COLORS = 0x0002;
constexpr UINT RBBIM_TEXT = 0x0004;
constexpr UINT RBBIM_IMAGE = 0x0008;
constexpr UINT RBBIM_CHILD = 0x0010;
constexpr UINT RBBIM_CHILDSIZE = 0x0020;
constexpr UINT RBBIM_SIZE = 0x0040;
constexpr UINT RBBIM_BACKGROUND = 0x0080;
constexpr UINT RBBIM_ID = 0x0100;
constexpr UINT RBBIM_IDEALSIZE = 0x0200;
constexpr UINT RBBIM_LPARAM = 0x0400;

// One band. cbSize must be this build's sizeof(REBARBANDINFOW); cx is the band's whole
// width, its gripper and label included.
struct REBARBANDINFOW {
    UINT cbSize;
    UINT fMask;
    UINT fStyle;
    COLORREF clrFore;
    COLORREF clrBack;
    LPWSTR lpText;
    UINT cch;
    int iImage;
    HWND hwndChild;
    UINT cxMinChild;
    UINT cyMinChild;
    UINT cx;
    HBITMAP hbmBack;
    UINT wID;
    UINT cyChild;
    UINT cyMaxChild;
    UINT cyIntegral;
    UINT cxIdeal;
    LPARAM lParam;
};
using LPREBARBANDINFOW = REBARBANDINFOW*;

// The bar's image list (RB_SETBARINFO, RB_GETBARINFO).
constexpr UINT RBIM_IMAGELIST = 0x0001;
struct REBARINFO {
    UINT cbSize;
    UINT fMask;
    HIMAGELIST himl;
};

// RB_HITTEST.
constexpr UINT RBHT_NOWHERE = 0x0001;
constexpr UINT RBHT_CAPTION = 0x0002;
constexpr UINT RBHT_CLIENT = 0x0003;
constexpr UINT RBHT_GRABBER = 0x0004;
struct RBHITTESTINFO {
    POINT pt;
    UINT flags;
    int iBand;
};

// Messages.
constexpr UINT RB_DELETEBAND = WM_USER + 2;
constexpr UINT RB_GETBARINFO = WM_USER + 3;
constexpr UINT RB_SETBARINFO = WM_USER + 4;
constexpr UINT RB_SETPARENT = WM_USER + 7;
constexpr UINT RB_HITTEST = WM_USER + 8;
constexpr UINT RB_GETRECT = WM_USER + 9;
constexpr UINT RB_INSERTBANDW = WM_USER + 10;
constexpr UINT RB_SETBANDINFOW = WM_USER + 11;
constexpr UINT RB_GETBANDCOUNT = WM_USER + 12;
constexpr UINT RB_GETROWCOUNT = WM_USER + 13;
constexpr UINT RB_GETROWHEIGHT = WM_USER + 14;
constexpr UINT RB_IDTOINDEX = WM_USER + 16;
constexpr UINT RB_GETBARHEIGHT = WM_USER + 27;
constexpr UINT RB_GETBANDINFOW = WM_USER + 28;
constexpr UINT RB_MINIMIZEBAND = WM_USER + 30;
constexpr UINT RB_MAXIMIZEBAND = WM_USER + 31;
constexpr UINT RB_GETBANDBORDERS = WM_USER + 34;
constexpr UINT RB_SHOWBAND = WM_USER + 35;
constexpr UINT RB_MOVEBAND = WM_USER + 39;

// Notifications (WM_NOTIFY codes). RBN_BEGINDRAG (non-zero refuses the drag),
// RBN_ENDDRAG and RBN_DELETINGBAND carry NMREBAR; the others a bare NMHDR.
constexpr UINT RBN_FIRST = 0u - 831u;
constexpr UINT RBN_HEIGHTCHANGE = RBN_FIRST - 0;
constexpr UINT RBN_LAYOUTCHANGED = RBN_FIRST - 2;
constexpr UINT RBN_BEGINDRAG = RBN_FIRST - 4;
constexpr UINT RBN_ENDDRAG = RBN_FIRST - 5;
constexpr UINT RBN_DELETINGBAND = RBN_FIRST - 6;
constexpr UINT RBN_DELETEDBAND = RBN_FIRST - 7;

// NMREBAR's mask.
constexpr DWORD RBNM_ID = 0x0001;
constexpr DWORD RBNM_STYLE = 0x0002;
constexpr DWORD RBNM_LPARAM = 0x0004;
struct NMREBAR {
    NMHDR hdr;
    DWORD dwMask;
    UINT uBand;
    UINT fStyle;
    UINT wID;
    LPARAM lParam;
};
using LPNMREBAR = NMREBAR*;

// One band's arrangement, for saving it. cbSize must be this build's sizeof.
struct COMMANDBANDSRESTOREINFO {
    UINT cbSize;
    UINT wID;
    UINT fStyle;
    UINT cxRestored;
    BOOL fMaximized;
};
using LPCOMMANDBANDSRESTOREINFO = COMMANDBANDSRESTOREINFO*;

// Command bands at the top of parent, as wide as it, showing images of the list (which
// stays the caller's: destroy it after the bands).
HWND CommandBands_Create(HINSTANCE instance, HWND parent, UINT id, DWORD styles, HIMAGELIST images);
// Adds the bands; each one without a child (RBBIM_CHILD) gets a new command bar whose
// identifier is the band's and whose commands go to the bands' parent. Nothing is added
// unless every description is sound.
BOOL CommandBands_AddBands(HWND bands, HINSTANCE instance, UINT count, LPREBARBANDINFOW infos);
// The command bar of the band at the index, or null.
HWND CommandBands_GetCommandBar(HWND bands, UINT index);
// The close button (always) and, with CMDBAR_OK or CMDBAR_HELP, those at the right end of
// the first row; they post to the bands' parent. The band description is not used.
BOOL CommandBands_AddAdornments(HWND bands, HINSTANCE instance, DWORD flags, LPREBARBANDINFOW band);
BOOL CommandBands_GetRestoreInformation(HWND bands, UINT index, LPCOMMANDBANDSRESTOREINFO info);
BOOL CommandBands_Show(HWND bands, BOOL show);

inline UINT CommandBands_Height(HWND bands)
{
    return static_cast<UINT>(SendMessageW(bands, RB_GETBARHEIGHT, 0, 0));
}
inline BOOL CommandBands_IsVisible(HWND bands)
{
    return IsWindowVisible(bands);
}

namespace platform {
// Registers the command bands' window class (done by InitCommonControls and, with
// ICC_COOL_CLASSES, InitCommonControlsEx).
void RegisterCommandBandsClass();
// Lays the bands out again when a child changed what it needs (a command bar that got a
// taller combo box); nothing for other windows.
void RelayoutCommandBands(HWND bands);
}  // namespace platform
