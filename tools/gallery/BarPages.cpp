// The pages of the bars: a toolbar over a status bar with parts, a command bar (menu bar,
// buttons, combo box, adornments) and command bands holding three command bars. Each page
// reports the last command it got, so a script can tell which button a tap reached.
#include "GalleryPage.h"

#include "commctrl/CommandBands.h"
#include "commctrl/CommandBar.h"
#include "commctrl/StatusBar.h"
#include "user/controls/ComboBox.h"

#include <iterator>
#include <span>
#include <string>

namespace gallery {

namespace {

constexpr int kMargin = 6;
constexpr int kImage = 16;
constexpr int kLastCommand = 1100;
constexpr int kSimpleMode = 1101;
constexpr int kToolbar = 1102;
constexpr int kStatusBar = 1103;
constexpr int kCommandBar = 1200;
constexpr int kViewCombo = 1201;
constexpr int kBands = 1300;
constexpr int kBandsHint = 1304;

struct Tool {
    int image;  // -1: a separator
    int command;
    BYTE style;
    const char16_t* name;
};

// The buttons of every bar; the images are drawn by DrawTool.
constexpr Tool kTools[] = {
    {0, 1110, TBSTYLE_BUTTON, u"New task"},     {1, 1111, TBSTYLE_BUTTON, u"Delete task"},
    {-1, 0, TBSTYLE_SEP, nullptr},              {2, 1112, TBSTYLE_CHECK, u"Sort by due date"},
    {-1, 0, TBSTYLE_SEP, nullptr},              {3, 1113, TBSTYLE_CHECKGROUP, u"Due today"},
    {4, 1114, TBSTYLE_CHECKGROUP, u"Due this week"},
};
constexpr int kImageCount = 5;
constexpr int kToolCount = static_cast<int>(std::size(kTools));
// What fits beside a menu bar, a combo box and the close button on a narrow screen.
constexpr int kNarrowToolCount = 2;

void Line(HDC hdc, int x1, int y1, int x2, int y2)
{
    MoveToEx(hdc, x1, y1, nullptr);
    LineTo(hdc, x2, y2);
}

// One 16 x 16 image at x: a page, a cross, a sort arrow, a day, a week.
void DrawTool(HDC hdc, int image, int x)
{
    HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HPEN red = CreatePen(PS_SOLID, 2, RGB(192, 0, 0));
    HGDIOBJ old = SelectObject(hdc, black);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    switch (image) {
    case 0:
        Rectangle(hdc, x + 3, 1, x + 13, 15);
        Line(hdc, x + 5, 5, x + 11, 5);
        Line(hdc, x + 5, 8, x + 11, 8);
        Line(hdc, x + 5, 11, x + 9, 11);
        break;
    case 1:
        SelectObject(hdc, red);
        Line(hdc, x + 3, 3, x + 13, 13);
        Line(hdc, x + 13, 3, x + 3, 13);
        break;
    case 2:
        Line(hdc, x + 5, 2, x + 5, 14);
        Line(hdc, x + 2, 11, x + 5, 14);
        Line(hdc, x + 8, 11, x + 5, 14);
        Line(hdc, x + 9, 4, x + 14, 4);
        Line(hdc, x + 9, 8, x + 13, 8);
        Line(hdc, x + 9, 12, x + 12, 12);
        break;
    default: {
        Rectangle(hdc, x + 1, 2, x + 15, 15);
        RECT top{x + 2, 3, x + 14, 6};
        FillRect(hdc, &top, GetSysColorBrush(COLOR_HIGHLIGHT));
        RECT day{x + 6, 8, x + 10, 12};
        RECT week{x + 3, 8, x + 13, 11};
        FillRect(hdc, image == 3 ? &day : &week, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        break;
    }
    }
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, old);
    DeleteObject(red);
    DeleteObject(black);
}

// The strip of every image on the toolbars' mask colour; the caller deletes it.
HBITMAP MakeToolStrip()
{
    HBITMAP strip = CreateBitmap(kImage * kImageCount, kImage, 1, 32, nullptr);
    HDC hdc = CreateCompatibleDC(HDC());
    HGDIOBJ old = SelectObject(hdc, strip);
    RECT all{0, 0, kImage * kImageCount, kImage};
    HBRUSH mask = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(hdc, &all, mask);
    DeleteObject(mask);
    for (int image = 0; image < kImageCount; ++image)
        DrawTool(hdc, image, image * kImage);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return strip;
}

// Gives a toolbar (or command bar) the strip and the first count buttons with their
// tooltips.
void AddTools(HWND bar, int count = kToolCount)
{
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    HBITMAP strip = MakeToolStrip();
    TBADDBITMAP images{HINSTANCE(), static_cast<UINT_PTR>(strip.value)};
    SendMessageW(bar, TB_ADDBITMAP, kImageCount, reinterpret_cast<LPARAM>(&images));
    DeleteObject(strip);
    std::vector<TBBUTTON> buttons;
    std::vector<const WCHAR*> tips;
    for (const Tool& tool : std::span(kTools, static_cast<size_t>(count))) {
        TBBUTTON button{};
        button.iBitmap = tool.image < 0 ? 0 : tool.image;
        button.idCommand = tool.command;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = tool.style;
        buttons.push_back(button);
        if (tool.name)
            tips.push_back(tool.name);
    }
    if (count > 5)
        buttons[5].fsState |= TBSTATE_CHECKED;
    SendMessageW(bar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    SendMessageW(bar, TB_SETTOOLTIPS, tips.size(), reinterpret_cast<LPARAM>(tips.data()));
}

void Report(HWND page, const char16_t* name)
{
    SetDlgItemTextW(page, kLastCommand, (std::u16string(u"Last command: ") + name).c_str());
}

// Every tool's command, the adornments' OK and close, and the menu's commands report their
// names on the page's label.
void ReportCommands(PageBuilder& page)
{
    for (const Tool& tool : kTools) {
        if (!tool.name)
            continue;
        page.OnCommand(tool.command, [name = tool.name](HWND window, WPARAM, LPARAM) -> LRESULT {
            Report(window, name);
            return 0;
        });
    }
    page.OnCommand(IDOK, [](HWND window, WPARAM, LPARAM) -> LRESULT {
        Report(window, u"OK");
        return 0;
    });
    // The close adornment closes the window it serves; the page only says so.
    page.OnMessage(WM_CLOSE, [](HWND window, WPARAM, LPARAM) -> LRESULT {
        Report(window, u"Close");
        return 0;
    });
    for (const MenuCommand& command : MenuCommands()) {
        page.OnCommand(command.id, [name = command.name](HWND window, WPARAM, LPARAM) -> LRESULT {
            Report(window, name);
            return 0;
        });
    }
}

HWND LastCommandLabel(PageBuilder& page, int y)
{
    return page.Label(u"Last command: none", kMargin, y, page.Width() - kMargin, kLastCommand);
}

void BuildToolbar(PageBuilder& page)
{
    HWND bar = page.Make(TOOLBARCLASSNAMEW, u"", TBSTYLE_FLAT, RECT{0, 0, page.Width(), 0}, kToolbar);
    AddTools(bar);
    RECT barRect{};
    GetWindowRect(bar, &barRect);
    int y = barRect.bottom - barRect.top + 8;
    LastCommandLabel(page, y);
    y += LineHeight() + 10;
    page.Make(u"BUTTON", u"Simple status bar", BS_AUTOCHECKBOX | WS_TABSTOP,
              RECT{kMargin, y, page.Width() - kMargin, y + FieldHeight()}, kSimpleMode);

    HWND status = CreateStatusWindowW(static_cast<LONG>(WS_CHILD | WS_VISIBLE), u"", page.Page(), kStatusBar);
    int third = page.Width() / 3;
    const int edges[] = {third, 2 * third, -1};
    SendMessageW(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    const char16_t* texts[] = {u"12 tasks", u"3 due today", u"Work"};
    for (int part = 0; part < 3; ++part)
        SendMessageW(status, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(texts[part]));
    SendMessageW(status, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(u"Synchronizing tasks..."));
    ReportCommands(page);
    page.OnCommand(kSimpleMode, [](HWND window, WPARAM, LPARAM) -> LRESULT {
        BOOL simple = IsDlgButtonChecked(window, kSimpleMode) == BST_CHECKED;
        SendDlgItemMessageW(window, kStatusBar, SB_SIMPLE, simple, 0);
        return 0;
    });
}

// The views a bar's combo box offers.
void FillViews(HWND combo)
{
    for (const char16_t* view : {u"All Tasks", u"Active Tasks", u"Completed"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(view));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

// The menu stays the page's: the bars only show it.
void KeepMenu(PageBuilder& page, HMENU menu)
{
    page.OnMessage(WM_DESTROY, [menu](HWND, WPARAM, LPARAM) -> LRESULT {
        DestroyMenu(menu);
        return 0;
    });
}

void BuildCommandBar(PageBuilder& page)
{
    HWND bar = CommandBar_Create(HINSTANCE(), page.Page(), kCommandBar);
    HMENU menu = MakeBarMenu();
    CommandBar_InsertMenubarEx(bar, HINSTANCE(), reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(menu.value)), 0);
    AddTools(bar, page.Wide() ? kToolCount : kNarrowToolCount);
    HWND combo = CommandBar_InsertComboBox(bar, HINSTANCE(), page.Wide() ? 120 : 64, CBS_DROPDOWNLIST | WS_VSCROLL,
                                           kViewCombo, 99);
    FillViews(combo);
    // On a narrow screen the field is cut to fit left of the close button; its list is not.
    SendMessageW(combo, CB_SETDROPPEDWIDTH, 90, 0);
    CommandBar_AddAdornments(bar, page.Wide() ? CMDBAR_OK : 0, 0);
    LastCommandLabel(page, CommandBar_Height(bar) + 8);
    ReportCommands(page);
    KeepMenu(page, menu);
}

REBARBANDINFOW Band(UINT id, UINT style, UINT width)
{
    REBARBANDINFOW band{};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_STYLE | RBBIM_SIZE | RBBIM_ID;
    band.fStyle = style;
    band.cx = width;
    band.wID = id;
    return band;
}

// The labels follow the bands' height.
void PlaceUnderBands(HWND page)
{
    int y = static_cast<int>(CommandBands_Height(GetDlgItem(page, kBands))) + 8;
    for (int id : {kLastCommand, kBandsHint}) {
        HWND label = GetDlgItem(page, id);
        RECT rect{};
        GetWindowRect(label, &rect);
        SetWindowPos(label, HWND(), kMargin, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        y += rect.bottom - rect.top + 8;
    }
}

void BuildCommandBands(PageBuilder& page)
{
    HWND bands = CommandBands_Create(HINSTANCE(), page.Page(), kBands, RBS_VARHEIGHT | RBS_BANDBORDERS, HIMAGELIST());
    // On a narrow screen the view's band starts a row of its own.
    UINT third = static_cast<UINT>(page.Width() / 3);
    UINT viewBreak = page.Wide() ? 0 : RBBS_BREAK;
    REBARBANDINFOW infos[] = {Band(1301, RBBS_NOGRIPPER, page.Wide() ? third : 120),
                              Band(1302, RBBS_GRIPPERALWAYS, page.Wide() ? third : 120),
                              Band(1303, RBBS_GRIPPERALWAYS | viewBreak, third)};
    CommandBands_AddBands(bands, HINSTANCE(), 3, infos);
    HMENU menu = MakeBarMenu();
    CommandBar_InsertMenubarEx(CommandBands_GetCommandBar(bands, 0), HINSTANCE(),
                               reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(menu.value)), 0);
    AddTools(CommandBands_GetCommandBar(bands, 1));
    HWND combo = CommandBar_InsertComboBox(CommandBands_GetCommandBar(bands, 2), HINSTANCE(), 90,
                                           CBS_DROPDOWNLIST | WS_VSCROLL, kViewCombo, 0);
    FillViews(combo);
    if (page.Wide())
        CommandBands_AddAdornments(bands, HINSTANCE(), CMDBAR_OK, nullptr);
    LastCommandLabel(page, 0);
    page.Make(u"STATIC", u"Tap a gripper to maximise its band; drag it to move the band.", SS_LEFT,
              RECT{kMargin, 0, page.Width() - kMargin, 3 * LineHeight()}, kBandsHint);
    PlaceUnderBands(page.Page());
    ReportCommands(page);
    KeepMenu(page, menu);
    page.OnNotify(kBands, [](HWND window, WPARAM, LPARAM lParam) -> LRESULT {
        if (reinterpret_cast<NMHDR*>(lParam)->code == RBN_HEIGHTCHANGE)
            PlaceUnderBands(window);
        return 0;
    });
}

}  // namespace

void AddBarPages(std::vector<PageSpec>& pages)
{
    pages.push_back({u"Toolbar", BuildToolbar});
    pages.push_back({u"Command bar", BuildCommandBar});
    pages.push_back({u"Command bands", BuildCommandBands});
}

}  // namespace gallery
