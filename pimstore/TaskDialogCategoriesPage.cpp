/*
 * Runs the categories page: a single-column report list whose rows show the dialog's category
 * choices by index, with a two-picture image list drawing each row's tick box, plus a name box and
 * an Add button. Taps, double taps and the space key toggle a choice in the dialog's
 * CategoryChoices and redraw that row. Add, and OK with a name still typed, put the name among the
 * choices and show it selected. Every WM_SIZE fits the controls to the page.
 */
#include "pimstore/TaskDialogCategoriesPage.h"

#include "commctrl/ImageList.h"
#include "commctrl/ListView.h"
#include "display/VirtualKeys.h"
#include "pimstore/TaskDialog.h"

#include <string>

namespace pimstore {

namespace {

constexpr DWORD kListStyle =
    WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS;
constexpr int kBoxSize = 13;
// Image indexes: MakeBoxes adds the unticked picture first and the ticked one second.
constexpr int kUnticked = 0;
constexpr int kTicked = 1;
// The name box's limit and Text's buffer share this length, so a typed name is read whole.
constexpr int kLongestName = 255;
constexpr const char16_t* kInvalidName =
    u"A category name needs more than spaces, and may hold neither \", \" nor a tab or line break.";
// The page's margins and the name box's row, in dialog units.
constexpr RECT kUnits{6, 6, 32, 14};

HWND Item(HWND page, int id)
{
    return GetDlgItem(page, id);
}

// The two pictures of the rows' boxes, drawn as the platform draws a check box.
HIMAGELIST MakeBoxes()
{
    // Two images and no growth; a null list is returned unchanged and Init still hands it to the
    // list.
    HIMAGELIST boxes = ImageList_Create(kBoxSize, kBoxSize, ILC_COLOR32, 2, 0);
    if (!boxes)
        return boxes;
    HDC screen = GetDC(HWND());
    HDC memory = CreateCompatibleDC(screen);
    for (UINT state : {0u, static_cast<UINT>(DFCS_CHECKED)}) {
        HBITMAP picture = CreateCompatibleBitmap(screen, kBoxSize, kBoxSize);
        HGDIOBJ old = SelectObject(memory, picture);
        RECT box{0, 0, kBoxSize, kBoxSize};
        FillRect(memory, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawFrameControl(memory, &box, DFC_BUTTON, DFCS_BUTTONCHECK | state);
        // The picture is deselected before ImageList_Add copies it, so it can be deleted right
        // after.
        SelectObject(memory, old);
        ImageList_Add(boxes, picture, HBITMAP());
        DeleteObject(picture);
    }
    DeleteDC(memory);
    ReleaseDC(HWND(), screen);
    return boxes;
}

std::u16string Text(HWND control)
{
    WCHAR text[kLongestName + 1] = {};
    GetWindowTextW(control, text, kLongestName + 1);
    return text;
}

}  // namespace

DialogTemplateWriter TaskDialogCategoriesPage::Template()
{
    DialogTemplateWriter page(WS_CHILD, {0, 0, 128, 140}, u"Categories", 8, u"Tahoma");
    page.Item(WC_LISTVIEWW, u"", IDC_STORE_CATEGORIES, kListStyle, {6, 6, 116, 108})
        .Item(u"EDIT", u"", IDC_STORE_NEW_CATEGORY, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {6, 120, 80, 12})
        .Item(u"BUTTON", u"Add", IDC_STORE_ADD_CATEGORY, WS_TABSTOP | BS_PUSHBUTTON, {90, 119, 32, 14});
    return page;
}

INT_PTR TaskDialogCategoriesPage::Proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Without a dialog the page stays empty, and every later message gets FALSE below.
        if (TaskDialog* dialog = TaskDialog::Attach(page, lParam, TaskDialog::kCategoriesPage))
            Init(*dialog, page);
        return TRUE;
    }
    TaskDialog* dialog = TaskDialog::Of(page);
    if (!dialog)
        return FALSE;
    switch (message) {
    case WM_SIZE:
        LayOut(page);
        return TRUE;
    case WM_COMMAND:
        // Only a click of Add is handled here; other commands get the default handling.
        if (LOWORD(wParam) != IDC_STORE_ADD_CATEGORY || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        AddTyped(*dialog, page);
        return TRUE;
    case WM_NOTIFY:
        // The PSN_APPLY answer travels in DWL_MSGRESULT; this return value only says whether the
        // message was handled.
        return lParam && OnNotify(*dialog, page, *reinterpret_cast<const NMHDR*>(lParam));
    default:
        return FALSE;
    }
}

void TaskDialogCategoriesPage::Init(TaskDialog& dialog, HWND page)
{
    HWND list = Item(page, IDC_STORE_CATEGORIES);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    ListView_SetImageList(list, MakeBoxes(), LVSIL_SMALL);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    ListView_InsertColumn(list, 0, &column);
    CategoryChoices& choices = dialog.Categories();
    // Rows are inserted in the choices' order, so row i shows choice i, which Toggle and OnClick
    // rely on.
    for (size_t i = 0; i < choices.Count(); ++i)
        ShowChoice(dialog, list, static_cast<int>(i), true);
    SendMessageW(Item(page, IDC_STORE_NEW_CATEGORY), EM_LIMITTEXT, kLongestName, 0);
    LayOut(page);
}

// The list takes the page above the name box and the Add button.
void TaskDialogCategoriesPage::LayOut(HWND page)
{
    RECT client{};
    GetClientRect(page, &client);
    RECT units = kUnits;
    MapDialogRect(page, &units);
    int margin = units.left;
    int rowHeight = units.bottom;
    int buttonWidth = units.right;
    // E.g. with a client of 200 by 250 pixels and units that map to margin 9, row 21 and button
    // 48: rowTop is 250 - 9 - 21 = 220, the list is 182 by 202 at (9, 9), the name box is 125 wide
    // from x 9, and Add starts at x 143.
    int rowTop = client.bottom - margin - rowHeight;
    HWND list = Item(page, IDC_STORE_CATEGORIES);
    MoveWindow(list, margin, margin, client.right - 2 * margin, rowTop - 2 * margin, TRUE);
    MoveWindow(Item(page, IDC_STORE_NEW_CATEGORY), margin, rowTop + 1, client.right - 3 * margin - buttonWidth,
               rowHeight - 2, TRUE);
    MoveWindow(Item(page, IDC_STORE_ADD_CATEGORY), client.right - margin - buttonWidth, rowTop, buttonWidth, rowHeight,
               TRUE);
    RECT inside{};
    GetClientRect(list, &inside);
    ListView_SetColumnWidth(list, 0, inside.right);
}

bool TaskDialogCategoriesPage::OnNotify(TaskDialog& dialog, HWND page, const NMHDR& header)
{
    HWND list = Item(page, IDC_STORE_CATEGORIES);
    switch (header.code) {
    case NM_CLICK:
    case NM_DBLCLK:
        if (header.hwndFrom == list)
            OnClick(dialog, list, header, header.code == NM_DBLCLK);
        return false;
    case LVN_KEYDOWN:
        if (header.hwndFrom == list && reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_SPACE)
            Toggle(dialog, list, ListView_GetNextItem(list, -1, LVNI_SELECTED));
        return false;
    case PSN_APPLY: {
        // A name still typed in the box is added first; if it is invalid, PSNRET_INVALID keeps the
        // sheet open on this page instead of asking the dialog to save.
        LRESULT answer = AddTyped(dialog, page) ? dialog.Apply(page, TaskDialog::kCategoriesPage) : PSNRET_INVALID;
        SetWindowLongPtrW(page, DWL_MSGRESULT, answer);
        return true;
    }
    default:
        return false;
    }
}

// A tap on a row's box ticks or unticks it; a double tap does so anywhere else on the row
// (on the box the tap has done it already).
void TaskDialogCategoriesPage::OnClick(TaskDialog& dialog, HWND list, const NMHDR& header, bool doubleTap)
{
    const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
    if (click.iItem < 0)
        return;
    RECT box{};
    ListView_GetItemRect(list, click.iItem, &box, LVIR_ICON);
    // Only x is compared: left of the icon's right edge is the box. A tap on the box toggles (true
    // != false). A double tap on the name toggles once (false != true). A double tap on the box
    // toggles on its first tap only (true == true).
    bool onBox = click.ptAction.x < box.right;
    if (onBox != doubleTap)
        Toggle(dialog, list, click.iItem);
}

void TaskDialogCategoriesPage::Toggle(TaskDialog& dialog, HWND list, int item)
{
    if (item < 0 || static_cast<size_t>(item) >= dialog.Categories().Count())
        return;
    dialog.Categories().Toggle(static_cast<size_t>(item));
    ShowChoice(dialog, list, item, false);
}

// The list's rows are the choices in their order, each with the box of its tick.
void TaskDialogCategoriesPage::ShowChoice(TaskDialog& dialog, HWND list, int item, bool insert)
{
    const CategoryChoices::Choice& choice = dialog.Categories().At(static_cast<size_t>(item));
    LVITEMW row{};
    row.mask = LVIF_TEXT | LVIF_IMAGE;
    row.iItem = item;
    row.pszText = const_cast<LPWSTR>(choice.name.c_str());
    row.iImage = choice.ticked ? kTicked : kUnticked;
    if (insert)
        ListView_InsertItem(list, &row);
    else
        ListView_SetItem(list, &row);
}

bool TaskDialogCategoriesPage::AddTyped(TaskDialog& dialog, HWND page)
{
    HWND box = Item(page, IDC_STORE_NEW_CATEGORY);
    std::u16string name = Text(box);
    // An empty box is not an error: there is nothing to add, and OK goes on.
    if (name.empty())
        return true;
    size_t index = 0;
    // A name of only spaces is refused here, before the choices see it; other rules are left to
    // CategoryChoices::Add, which also gives the row's index.
    CategoryChoices::AddResult result = name.find_first_not_of(u' ') == std::u16string::npos
                                            ? CategoryChoices::AddResult::Invalid
                                            : dialog.Categories().Add(name, &index);
    if (result == CategoryChoices::AddResult::Invalid) {
        dialog.Say(page, kInvalidName, MB_OK | MB_ICONEXCLAMATION);
        SetFocus(box);
        return false;
    }
    HWND list = Item(page, IDC_STORE_CATEGORIES);
    int item = static_cast<int>(index);
    // Added inserts a new row at that index; any other accepted result rewrites the row already
    // there.
    ShowChoice(dialog, list, item, result == CategoryChoices::AddResult::Added);
    // The row is selected and focused, so the space key toggles it at once.
    ListView_SetItemState(list, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, item, FALSE);
    // The box is cleared only after success, so a refused name stays there for the user to change.
    SetWindowTextW(box, u"");
    return true;
}

}  // namespace pimstore
