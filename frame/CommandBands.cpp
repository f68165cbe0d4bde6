/*
 * Builds a rebar of three bands from the static kBands table and fills each one: band 0 gets the
 * menu bar, band 1 the toolbar buttons and tooltips, band 2 the view combo. Every lookup goes from
 * a band id to its current index through IndexOf, because the user can reorder the bands.
 * RestoreLayout, SaveLayout and ResetLayout use the same table and its registry value names, and
 * they do nothing useful until Create has made the window.
 */
#include "frame/CommandBands.h"

#include "app/RegKey.h"
#include "app/Screen.h"
#include "commctrl/CommCtrl.h"
#include "commctrl/CommandBar.h"
#include "loader/Resources.h"
#include "options/Settings.h"
#include "registry/Registry.h"
#include "resources/vkres/ResourceIds.h"
#include "user/User.h"
#include "user/controls/ComboBox.h"

#include <iterator>

namespace {

// The control id given to the rebar window when it is created.
constexpr UINT kBandsId = 10;
// The control id of the view combo inside band 2.
constexpr WORD kViewComboId = 1020;
constexpr UINT kBandCount = 3;

// One built-in band: its rebar id, starting style, image index, starting width, and the registry
// value its arrangement is stored under.
struct BuiltInBand {
    UINT id;
    UINT style;
    int image;
    UINT width;
    const WCHAR* valueName;
};

constexpr BuiltInBand kBands[kBandCount] = {
    {0, RBBS_NOGRIPPER, 1, 200, u"CBMenu"},
    {1, RBBS_GRIPPERALWAYS, 2, 200, u"CBButton"},
    {2, RBBS_GRIPPERALWAYS, 3, 100, u"CBButton2"},
};

// The six tooltip texts, in the same order as the six non-separator buttons that AddButtons adds.
constexpr UINT kTipIds[6] = {IDS_TIP_NEW_TASK,        IDS_TIP_DELETE_TASK, IDS_TIP_DUE_BY_TODAY,
                             IDS_TIP_DUE_WITHIN_WEEK, IDS_TIP_DUE_TODAY,   IDS_TIP_CATEGORY};
constexpr UINT kComboTexts[3] = {IDS_COMBO_ALL, IDS_COMBO_ACTIVE, IDS_COMBO_COMPLETED};

// A band's style as the arrangement may set it: the gripper and break bits only, so a
// damaged value cannot hide a band or give it a fixed size.
constexpr UINT kLayoutStyles = RBBS_BREAK | RBBS_NOGRIPPER | RBBS_GRIPPERALWAYS;

// Sets style, image, width and id together, so ResetLayout can use this to undo a restored style
// and width as well as to first add the bands.
REBARBANDINFOW Description(const BuiltInBand& band)
{
    REBARBANDINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_STYLE | RBBIM_IMAGE | RBBIM_SIZE | RBBIM_ID;
    info.fStyle = band.style;
    info.iImage = band.image;
    info.cx = band.width;
    info.wID = band.id;
    return info;
}

TBBUTTON Button(int image, int command)
{
    TBBUTTON button{};
    button.iBitmap = image;
    button.idCommand = command;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = TBSTYLE_BUTTON;
    return button;
}

TBBUTTON Separator()
{
    TBBUTTON button{};
    button.fsState = TBSTATE_INDETERMINATE;
    button.fsStyle = TBSTYLE_SEP;
    return button;
}

}  // namespace

CommandBands::~CommandBands()
{
    if (window && IsWindow(window))
        DestroyWindow(window);
    if (images)
        ImageList_Destroy(images);
}

// Create returns 1 even when the rebar cannot be made, so the frame opens without bands. The other
// methods check window and treat a missing window as having no bands.
int CommandBands::Create(HWND frame, HINSTANCE programInstance, HMODULE resources)
{
    instance = programInstance;
    INITCOMMONCONTROLSEX init{sizeof init, ICC_COOL_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&init);
    // The image list holds 16x16 images, starts with room for 4, and takes its images from one
    // resource bitmap. The bands show the images named by their iImage.
    images = ImageList_Create(16, 16, 0, 4, 0);
    if (images)
        ImageList_Add(images, LoadBitmapW(resources, MAKEINTRESOURCEW(IDB_BAND_IMAGES)), HBITMAP());
    window = CommandBands_Create(resources, frame, kBandsId, RBS_VARHEIGHT | RBS_BANDBORDERS | RBS_SMARTLABELS,
                                 images);
    if (!window)
        return 1;
    REBARBANDINFOW bands[kBandCount];
    for (UINT i = 0; i < kBandCount; ++i)
        bands[i] = Description(kBands[i]);
    CommandBands_AddBands(window, instance, kBandCount, bands);
    // One screen check picks both the menu resource and whether adornments are added.
    bool wide = IsWideScreen();
    if (HWND menuBar = BarOf(0))
        CommandBar_InsertMenubar(menuBar, resources, static_cast<WORD>(wide ? IDR_MENUBAR_WIDE : IDR_MENUBAR_NARROW), 0);
    AddButtons(resources);
    AddViewCombo(resources);
    if (wide)
        CommandBands_AddAdornments(window, instance, 0, nullptr);
    return 1;
}

void CommandBands::AddButtons(HMODULE resources)
{
    HWND bar = BarOf(1);
    if (!bar)
        return;
    CommandBar_AddBitmap(bar, resources, IDB_TOOLBAR, 7, 16, 16);
    // This array has nine entries: six buttons, with toolbar images 0 to 5, and three separators.
    // Only the buttons take tooltips, which is why AddToolTips passes 6.
    TBBUTTON buttons[] = {Button(0, IDM_NEW_TASK),        Separator(), Button(1, IDM_DELETE_TASK), Separator(),
                          Button(2, IDM_VIEW_DUE_BY_TODAY), Button(3, IDM_VIEW_DUE_WITHIN_WEEK),
                          Button(4, IDM_VIEW_DUE_TODAY),    Separator(), Button(5, IDM_VIEW_ONE_CATEGORY)};
    CommandBar_AddButtons(bar, static_cast<UINT>(std::size(buttons)), buttons);
    const WCHAR* texts[6];
    for (int i = 0; i < 6; ++i) {
        // Each string is cut at 50 characters to fit its row of tips. The texts stay in the member
        // array because the toolbar keeps the pointers after this method returns.
        LoadStringW(resources, kTipIds[i], tips[i], 50);
        texts[i] = tips[i];
    }
    CommandBar_AddToolTips(bar, 6, texts);
}

void CommandBands::AddViewCombo(HMODULE resources)
{
    HWND bar = BarOf(2);
    if (!bar)
        return;
    // The combo is as wide as a vertical scroll bar plus 76 pixels, so its drop-down arrow sits
    // beside room for the text.
    viewCombo = CommandBar_InsertComboBox(bar, instance, GetSystemMetrics(SM_CXVSCROLL) + 76,
                                          CBS_DROPDOWNLIST | WS_VSCROLL, kViewComboId, 0);
    if (!viewCombo)
        return;
    for (int i = 0; i < 3; ++i) {
        WCHAR text[64] = {};
        LoadStringW(resources, kComboTexts[i], text, 64);
        SendMessageW(viewCombo, CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    }
    // The first entry, IDS_COMBO_ALL, is selected at start.
    SendMessageW(viewCombo, CB_SETCURSEL, 0, 0);
}

int CommandBands::IndexOf(UINT id) const
{
    // RB_IDTOINDEX gives -1 for an id the rebar does not have. A missing window gives -1 as well,
    // so callers need only one test.
    return window ? static_cast<int>(SendMessageW(window, RB_IDTOINDEX, id, 0)) : -1;
}

HWND CommandBands::BarOf(UINT id) const
{
    int index = IndexOf(id);
    return index < 0 ? HWND() : CommandBands_GetCommandBar(window, static_cast<UINT>(index));
}

int CommandBands::Height() const
{
    return window ? static_cast<int>(CommandBands_Height(window)) : 0;
}

void CommandBands::RestoreLayout()
{
    if (!window)
        return;
    COMMANDBANDSRESTOREINFO saved[kBandCount]{};
    RegKey key;
    key.Create(HKEY_CURRENT_USER, kSettingsKeyPath);
    bool sound = true;
    // The loop stops at the first value that is missing, has the wrong type or size, carries a
    // wrong cbSize, or names a band id the rebar lacks. In any of those cases nothing is applied,
    // so a restore never mixes saved and built-in bands.
    for (UINT i = 0; i < kBandCount && sound; ++i) {
        DWORD type = 0, size = sizeof saved[i];
        sound = key.ReadValue(kBands[i].valueName, &type, &saved[i], &size) && type == REG_BINARY &&
                size == sizeof saved[i] && saved[i].cbSize == sizeof saved[i] && IndexOf(saved[i].wID) >= 0;
    }
    key.Close();
    if (!sound)
        return;
    for (const COMMANDBANDSRESTOREINFO& band : saved) {
        REBARBANDINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = RBBIM_STYLE | RBBIM_SIZE;
        // Only the break and gripper bits are taken from the saved style. Every other bit comes
        // from zero.
        info.fStyle = band.fStyle & kLayoutStyles;
        info.cx = band.cxRestored;
        SendMessageW(window, RB_SETBANDINFOW, static_cast<WPARAM>(IndexOf(band.wID)), reinterpret_cast<LPARAM>(&info));
    }
    // Maximizing runs as a second pass, after every band has its style and width. This way no
    // width set for a later band can override a maximize.
    for (const COMMANDBANDSRESTOREINFO& band : saved)
        if (band.fMaximized)
            SendMessageW(window, RB_MAXIMIZEBAND, static_cast<WPARAM>(IndexOf(band.wID)), 1);
}

void CommandBands::SaveLayout() const
{
    if (!window || !IsWindow(window))
        return;
    COMMANDBANDSRESTOREINFO info[kBandCount]{};
    // cbSize must be set before each query. If any band has no index or gives no information, the
    // method returns before the key is opened, so the three stored values stay in step.
    for (UINT i = 0; i < kBandCount; ++i) {
        int index = IndexOf(kBands[i].id);
        info[i].cbSize = sizeof info[i];
        if (index < 0 || !CommandBands_GetRestoreInformation(window, static_cast<UINT>(index), &info[i]))
            return;
    }
    RegKey key;
    key.Create(HKEY_CURRENT_USER, kSettingsKeyPath);
    for (UINT i = 0; i < kBandCount; ++i)
        key.WriteValue(kBands[i].valueName, REG_BINARY, &info[i], sizeof info[i]);
    key.Close();
}

void CommandBands::ResetLayout()
{
    // A band that cannot be found is skipped. The others go back to their built-in style, image
    // and width.
    for (const BuiltInBand& band : kBands) {
        int index = IndexOf(band.id);
        if (index < 0)
            continue;
        REBARBANDINFOW info = Description(band);
        SendMessageW(window, RB_SETBANDINFOW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
    }
}
