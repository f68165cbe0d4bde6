/*
 * Rebuilds the band set from the resource library: an image list and three bands with ids 0, 1 and
 * 2, then a menu bar in band 0, nine toolbar entries with six tooltips in band 1, and a view combo
 * box with three entries in band 2. ProgramResources loads the library once, and every builder
 * takes its instance from it. AddListAndStatusBar needs the bands already made, because the list
 * starts below their height. DestroyProgramBands takes down all five handles and zeroes the
 * struct, so it can run on a half-made set or run twice.
 */
#include "ProgramBands.h"

#include "commctrl/CommCtrl.h"
#include "commctrl/CommandBands.h"
#include "commctrl/CommandBar.h"
#include "commctrl/ListView.h"
#include "commctrl/StatusBar.h"
#include "core/Device.h"
#include "loader/Loader.h"
#include "loader/Resources.h"
#include "resources/vkres/ResourceIds.h"
#include "user/controls/ComboBox.h"

#include <cstdlib>

namespace bartest {

namespace {

// Child ids given to the bands control and to the view combo box.
constexpr UINT kBandsId = 10;
constexpr WORD kComboId = 1020;

// An enabled push button that shows image from the toolbar bitmap and sends command.
TBBUTTON Button(int image, int command)
{
    TBBUTTON button{};
    button.iBitmap = image;
    button.idCommand = command;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = TBSTYLE_BUTTON;
    return button;
}

// A separator has no image or command, yet it still takes a slot among the toolbar's indexes.
TBBUTTON Separator()
{
    TBBUTTON button{};
    button.fsState = TBSTATE_INDETERMINATE;
    button.fsStyle = TBSTYLE_SEP;
    return button;
}

// Bands are found later by wID through RB_IDTOINDEX; cx is the band's width in pixels.
REBARBANDINFOW Band(UINT id, UINT style, int image, UINT width)
{
    REBARBANDINFOW band{};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_STYLE | RBBIM_IMAGE | RBBIM_SIZE | RBBIM_ID;
    band.fStyle = style;
    band.iImage = image;
    band.cx = width;
    band.wID = id;
    return band;
}

// The tooltip texts live as long as the program, as the program keeps them.
WCHAR gTips[6][50];

}  // namespace

// The static is set on the first call only, so a failed load keeps returning null. When the
// environment variable is set, the program directory is pointed there first, so the library is
// looked for in that directory.
HMODULE ProgramResources()
{
    static HMODULE module = [] {
        if (const char* bin = std::getenv("VARNOCK_BIN_DIR"))
            platform::SetProgramDirectory(bin);
        return LoadLibraryW(u"VKRESDLL.dll");
    }();
    return module;
}

ProgramBands MakeProgramBands(HWND parent, bool wide)
{
    HMODULE resources = ProgramResources();
    HINSTANCE instance = resources;
    INITCOMMONCONTROLSEX init{sizeof init, ICC_COOL_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&init);
    ProgramBands made{};
    // A list of 16 by 16 images; the bitmap is added without a mask, and bands 0 to 2 show its
    // images 1 to 3.
    made.images = ImageList_Create(16, 16, 0, 4, 0);
    ImageList_Add(made.images, LoadBitmapW(instance, MAKEINTRESOURCEW(IDB_BAND_IMAGES)), HBITMAP());
    made.bands = CommandBands_Create(instance, parent, kBandsId, RBS_VARHEIGHT | RBS_BANDBORDERS | RBS_SMARTLABELS,
                                     made.images);
    // Band 0 has no gripper and bands 1 and 2 always show one; their widths are 200, 200 and 100
    // pixels.
    REBARBANDINFOW bands[] = {Band(0, RBBS_NOGRIPPER, 1, 200), Band(1, RBBS_GRIPPERALWAYS, 2, 200),
                              Band(2, RBBS_GRIPPERALWAYS, 3, 100)};
    CommandBands_AddBands(made.bands, instance, 3, bands);

    // RB_IDTOINDEX maps id 0 to the band's position, which is the index CommandBands_GetCommandBar
    // takes.
    HWND menuBar = CommandBands_GetCommandBar(made.bands, static_cast<UINT>(SendMessageW(made.bands, RB_IDTOINDEX, 0, 0)));
    CommandBar_InsertMenubar(menuBar, instance, static_cast<WORD>(wide ? IDR_MENUBAR_WIDE : IDR_MENUBAR_NARROW), 0);

    HWND buttons = CommandBands_GetCommandBar(made.bands, static_cast<UINT>(SendMessageW(made.bands, RB_IDTOINDEX, 1, 0)));
    // Seven 16 by 16 images from IDB_TOOLBAR, of which the buttons below use indexes 0 to 5.
    CommandBar_AddBitmap(buttons, instance, IDB_TOOLBAR, 7, 16, 16);
    TBBUTTON set[] = {Button(0, 40014), Separator(), Button(1, 40019), Separator(), Button(2, 40060),
                      Button(3, 40057), Button(4, 40043), Separator(), Button(5, 40067)};
    CommandBar_AddButtons(buttons, 9, set);
    // One tip for each non-separator button, in order: six tips for the six buttons among the nine
    // entries.
    const UINT tipIds[] = {IDS_TIP_NEW_TASK, IDS_TIP_DELETE_TASK, IDS_TIP_DUE_BY_TODAY, IDS_TIP_DUE_WITHIN_WEEK,
                           IDS_TIP_DUE_TODAY, IDS_TIP_CATEGORY};
    const WCHAR* tips[6];
    // Each tip fits 49 characters plus its terminator; LoadStringW cuts any longer string.
    for (int i = 0; i < 6; ++i) {
        LoadStringW(instance, tipIds[i], gTips[i], 50);
        tips[i] = gTips[i];
    }
    CommandBar_AddToolTips(buttons, 6, tips);

    HWND view = CommandBands_GetCommandBar(made.bands, static_cast<UINT>(SendMessageW(made.bands, RB_IDTOINDEX, 2, 0)));
    // The combo box is as wide as the system scroll bar plus 76 pixels.
    made.combo = CommandBar_InsertComboBox(view, instance, GetSystemMetrics(SM_CXVSCROLL) + 76,
                                           CBS_DROPDOWNLIST | WS_VSCROLL, kComboId, 0);
    const UINT views[] = {IDS_COMBO_ALL, IDS_COMBO_ACTIVE, IDS_COMBO_COMPLETED};
    // Inserting at i keeps the entries in array order, index 0 first, and CB_SETCURSEL then
    // selects that first entry.
    for (int i = 0; i < 3; ++i) {
        WCHAR text[64] = {};
        LoadStringW(instance, views[i], text, 64);
        SendMessageW(made.combo, CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    }
    SendMessageW(made.combo, CB_SETCURSEL, 0, 0);
    // The adornments are added only on the wide screen, so on the narrow one the last band reaches
    // the right edge.
    if (wide)
        CommandBands_AddAdornments(made.bands, instance, 0, nullptr);
    return made;
}

void AddListAndStatusBar(ProgramBands& made, HWND parent)
{
    made.status = CreateStatusWindowW(static_cast<LONG>(WS_CHILD | WS_VISIBLE), u"", parent, 10);
    // The first part ends at x 70; -1 stretches the second part to the right edge.
    const int edges[] = {70, -1};
    SendMessageW(made.status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    SendMessageW(made.status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(u"3 of 12"));
    SendMessageW(made.status, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(u"Active Tasks"));
    // Only the status bar's height is used, so its screen coordinates do not matter. On a 240x320
    // client with bands 26 high and a status bar h high, the list starts at y 26 and is 240 wide
    // and 320-26-h high.
    RECT area{};
    GetClientRect(parent, &area);
    RECT status{};
    GetWindowRect(made.status, &status);
    area.top += static_cast<LONG>(SendMessageW(made.bands, RB_GETBARHEIGHT, 0, 0));
    area.bottom -= status.bottom - status.top;
    made.list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT, area.left, area.top,
                                area.right - area.left, area.bottom - area.top, parent, HMENU(11u), HINSTANCE(),
                                nullptr);
    const WCHAR* titles[] = {u"Subject", u"Due"};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<LPWSTR>(titles[i]);
        // The columns are 140 and 80 pixels wide.
        column.cx = i == 0 ? 140 : 80;
        ListView_InsertColumn(made.list, i, &column);
    }
    const WCHAR* tasks[][2] = {{u"Buy milk", u"2026/12/20"}, {u"Call the bank", u"2026/12/16"},
                               {u"Write the report", u"2026/12/31"}};
    for (int i = 0; i < 3; ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = const_cast<LPWSTR>(tasks[i][0]);
        ListView_InsertItem(made.list, &item);
        // The row's text is set first, then the text of sub-item 1 on the same row.
        ListView_SetItemText(made.list, i, 1, const_cast<LPWSTR>(tasks[i][1]));
    }
}

// The children go first, then the bands, then the image list the bands show. Zeroing the struct
// makes a second call do nothing, since IsWindow is false for a null handle and images is checked.
void DestroyProgramBands(ProgramBands& made)
{
    for (HWND window : {made.list, made.status})
        if (IsWindow(window))
            DestroyWindow(window);
    if (IsWindow(made.bands))
        DestroyWindow(made.bands);
    if (made.images)
        ImageList_Destroy(made.images);
    made = ProgramBands{};
}

}  // namespace bartest
