// Not supported: label editing, item states kept in the list (the ticks are the category
// list's), a focus rectangle (selection shows as the inverted row), saved column widths.
#include "editor/CategoryCheckList.h"

#include "core/WideText.h"
#include "editor/PageArea.h"
#include "options/Settings.h"
#include "resources/vkres/ResourceIds.h"
#include "text/KanjiControls.h"
#include "user/User.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace {

// CompareItems reads this because ListView_SortItems gives its callback no object; each
// constructor sets it, and the destructor clears it only while it still points at that list.
CategoryCheckList* gCurrentCheckList = nullptr;

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_ALIGNLEFT | LVS_SINGLESEL | LVS_REPORT;
static_assert(kListStyle == 0x50810805);
// Full-row selection lets a tap on any column select the row.
constexpr DWORD kListExStyle = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES;
constexpr UINT kNameFormat = DT_SINGLELINE | DT_NOPREFIX;
constexpr WORD kSpaceKey = 0x20;

// The wait cursor while the list is rebuilt or re-sorted; the old one comes back after.
class WaitCursor {
public:
    // LoadCursorW with a null instance loads the system wait cursor; SetCursor returns the cursor
    // it replaces, which the destructor puts back.
    WaitCursor() : previous_(SetCursor(LoadCursorW(HINSTANCE(), IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }

private:
    HCURSOR previous_;
};

// Uses the kanji control binding whenever one is current, otherwise plain GDI text, with the same
// single-line format either way.
void DrawName(HDC dc, const WCHAR* name, RECT* cell)
{
    if (KanjiControls* binding = KanjiControls::Current())
        binding->DrawLine(dc, name, -1, cell, kNameFormat);
    else
        DrawTextW(dc, name, -1, cell, kNameFormat);
}

}  // namespace

CategoryCheckList::CategoryCheckList(HWND parent, HINSTANCE instance, HINSTANCE resources, const int& useKctrl,
                                     const FontSpec& frameFont, const Settings& settings, CategoryList* categories)
    : m_hwndParent(parent), m_hInstance(instance), m_hResources(resources), m_categories(categories),
      m_useKctrl(useKctrl), m_frameFont(frameFont), m_settings(settings)
{
    // Registered before any sort can run, since CompareItems finds the list only through this
    // pointer.
    gCurrentCheckList = this;
    // With no list given it opens one of its own and deletes it in the destructor; if that
    // allocation fails m_categories stays null and Create returns 0.
    if (!m_categories) {
        m_categories = new (std::nothrow) CategoryList;
        if (m_categories) {
            m_ownsCategories = true;
            m_categories->Open(parent);
        }
    }
    // A bitmap that fails to load stays null, which DrawItem skips and the destructor does not
    // delete.
    m_hbmTicked = LoadBitmapW(resources, MAKEINTRESOURCEW(IDB_COMPLETE));
    m_hbmUnticked = LoadBitmapW(resources, MAKEINTRESOURCEW(IDB_INCOMPLETE));
    // The kanji font height is taken only when the setting is on and a binding exists; otherwise
    // it stays 0.
    if (m_useKctrl && KanjiControls::Current())
        m_kanjiHeight = KanjiControls::Current()->FontHeight();
}

CategoryCheckList::~CategoryCheckList()
{
    // The window goes first, so the list never holds the row font it was given through WM_SETFONT
    // after that font is deleted.
    if (m_hwnd)
        DestroyWindow(m_hwnd);
    m_hwnd = nullptr;
    delete m_columns;
    m_columns = nullptr;
    for (HBITMAP bitmap : {m_hbmTicked, m_hbmUnticked})
        if (bitmap)
            DeleteObject(bitmap);
    DeleteFonts();
    // Only a list this object opened itself is deleted; one passed in belongs to the caller.
    if (m_ownsCategories)
        delete m_categories;
    m_categories = nullptr;
    if (gCurrentCheckList == this)
        gCurrentCheckList = nullptr;
}

int CategoryCheckList::Create(const RECT& rect, int hideTickColumn)
{
    // As a child of m_hwndParent the list sends its notifications and, once owner-drawn, its
    // WM_DRAWITEM to that window.
    m_hwnd = CreateWindowExW(0, WC_LISTVIEWW, u"ListView", kListStyle, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, m_hwndParent, nullptr, m_hInstance, nullptr);
    // A missing category list fails Create even though the window exists; the destructor still
    // destroys it.
    if (!m_hwnd || !m_categories)
        return 0;
    ListView_SetExtendedListViewStyle(m_hwnd, kListExStyle);
    m_columns = new (std::nothrow) CheckListColumns(m_hwnd, m_hResources);
    if (!m_columns)
        return 0;
    m_columns->Insert();
    // The filter passes its single-choice flag here, so single-choice lists show names only.
    if (hideTickColumn)
        m_columns->HideTickColumn();
    // Fonts are made after the window because a frame font without a height is measured on the
    // list's own DC.
    CreateFonts();
    SendMessageW(m_hwnd, WM_SETFONT, static_cast<WPARAM>(m_hRowFont.value), TRUE);
    // LVS_OWNERDRAWFIXED makes the list ask its parent to paint each row through WM_DRAWITEM,
    // which DrawItem answers.
    m_style = static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE)) | LVS_OWNERDRAWFIXED;
    if (m_settings.showColumnHeader)
        m_style &= ~LVS_NOCOLUMNHEADER;
    else
        m_style |= LVS_NOCOLUMNHEADER;
    SetWindowLongW(m_hwnd, GWL_STYLE, static_cast<LONG>(m_style));
    SetFocus(m_hwnd);
    return 1;
}

// The row font only makes the list's fixed rows taller by the row spacing; names are drawn
// with the text font. A frame font that holds no height yet (the default) is measured from
// the font it creates, so rows keep the height of their text.
void CategoryCheckList::CreateFonts()
{
    DeleteFonts();
    int spacing = m_settings.interlinearHeight;
    // Both fonts follow the kanji font height: height 12 with spacing 4 gives a 12-pixel text font
    // and a row font of 4 + 12 - 4 = 12 pixels.
    if (m_useKctrl) {
        m_hTextFont = CreateFontByPixels(u"Tahoma", m_kanjiHeight, 0);
        m_hRowFont = CreateFontByPixels(u"Tahoma", spacing + m_kanjiHeight - 4, 0);
        return;
    }
    m_hTextFont = CreateFontIndirectW(&m_frameFont.logFont);
    int height = m_frameFont.PixelHeight();
    // Example: tmHeight 16 with internal leading 3 gives a height of 13.
    if (height == 0) {
        HDC dc = GetDC(m_hwnd);
        HGDIOBJ old = SelectObject(dc, m_hTextFont);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(m_hwnd, dc);
        height = metrics.tmHeight - metrics.tmInternalLeading;
    }
    LOGFONTW row = m_frameFont.logFont;
    // A negative lfHeight asks for that character height: height 13 and spacing 4 give 1 - 4 - 13
    // = -16, a row font 16 pixels tall.
    row.lfHeight = 1 - spacing - height;
    m_hRowFont = CreateFontIndirectW(&row);
}

void CategoryCheckList::DeleteFonts()
{
    // Nulling each handle after deletion lets a second call, or the destructor, find nothing left
    // to delete.
    for (HFONT* font : {&m_hRowFont, &m_hTextFont}) {
        if (*font)
            DeleteObject(*font);
        *font = nullptr;
    }
}

// One row per category, its data the category's number.
void CategoryCheckList::Fill()
{
    if (!m_hwnd || !m_columns)
        return;
    WaitCursor wait;
    // Redrawing stays off while rows are removed, inserted and sorted, so the list repaints once
    // at the end.
    SendMessageW(m_hwnd, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(m_hwnd);
    int count = m_categories->RecordCount();
    // The loop stops at RecordCount or at the end of the loaded entries, whichever comes first.
    ListView_SetItemCount(m_hwnd, count);
    m_categories->First();
    for (int added = 0; added < count && m_categories->HasCurrent(); ++added) {
        // Rows carry no text, only the number; DrawItem and Compare look each name up in the
        // category list.
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.lParam = m_categories->CurrentNumber();
        ListView_InsertItem(m_hwnd, &item);
        m_categories->Next();
    }
    // New rows end in case-insensitive name order, with the name column marked as sorted.
    Sort(kCheckColumnName, kCheckSortAscending);
    SendMessageW(m_hwnd, WM_SETREDRAW, TRUE, 0);
}

LONG CategoryCheckList::NumberOfItem(int item)
{
    LVITEMW read{};
    read.mask = LVIF_PARAM;
    read.iItem = item;
    // An index the list does not hold yields -1.
    if (!ListView_GetItem(m_hwnd, &read))
        return -1;
    return static_cast<LONG>(read.lParam);
}

void CategoryCheckList::RedrawItem(int item)
{
    ListView_RedrawItems(m_hwnd, item, item);
}

int CategoryCheckList::ToggleItem(int item)
{
    // A negative index, as ListView_GetNextItem gives with nothing selected, toggles nothing and
    // reports 0.
    if (item < 0 || !m_hwnd)
        return 0;
    LONG number = NumberOfItem(item);
    // The tick lives only in the category list; the redraw repaints the row's box from it.
    m_categories->SetTicked(number, m_categories->IsTicked(number) ? 0 : 1);
    RedrawItem(item);
    return 1;
}

// Without single tap only a tap on the tick box toggles; with it a tap anywhere on the row.
int CategoryCheckList::OnClick(const NMITEMACTIVATE& click, int singleTap)
{
    if (click.iItem < 0 || !m_columns)
        return 0;
    if (!singleTap) {
        // The column is found by sub-item index; a tap on any other column, or one that is not
        // found, changes nothing.
        const CheckListColumn* column = m_columns->BySubItem(click.iSubItem);
        if (!column || column->type != kCheckColumnTick)
            return 0;
    }
    return ToggleItem(click.iItem);
}

int CategoryCheckList::OnDoubleClick(const NMITEMACTIVATE& click)
{
    return ToggleItem(click.iItem);
}

int CategoryCheckList::OnSpaceKey(const NMLVKEYDOWN& key)
{
    if (key.wVKey != kSpaceKey || !m_hwnd)
        return 0;
    // With nothing selected the index is -1 and ToggleItem returns 0.
    return ToggleItem(ListView_GetNextItem(m_hwnd, -1, LVNI_SELECTED));
}

void CategoryCheckList::OnColumnClick(int subItem)
{
    CheckListColumn* column = m_columns ? m_columns->BySubItem(subItem) : nullptr;
    if (!column)
        return;
    // Each header click reverses that column's own stored direction before sorting by it.
    column->direction = column->direction == kCheckSortAscending ? kCheckSortDescending : kCheckSortAscending;
    Sort(subItem, column->direction);
}

void CategoryCheckList::OnHeaderEndTrack(int item, int width)
{
    // Keeping the dragged width lets DrawItem's cells stay lined up with the header.
    if (CheckListColumn* column = m_columns ? m_columns->BySubItem(item) : nullptr)
        column->column.cx = width;
}

int CategoryCheckList::OnPageMessage(HWND page, UINT message, LPARAM lParam, int singleTap, int* rowTapped)
{
    *rowTapped = 0;
    if (message == WM_SIZE) {
        FitToPage(page, m_hwnd);
        return 1;
    }
    if (message == WM_DRAWITEM) {
        // A WM_DRAWITEM without a structure is still reported as handled.
        if (lParam)
            DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return 1;
    }
    if (message != WM_NOTIFY || !lParam)
        return 0;
    const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
    // Header notifications come from the list's header control, not the list, so they are tested
    // before the check on hwndFrom below; an end-track from any window other than the list lands
    // here.
    if (header.code == HDN_ENDTRACKW && header.hwndFrom != m_hwnd) {
        const NMHEADERW* track = reinterpret_cast<const NMHEADERW*>(lParam);
        if (track->pitem)
            OnHeaderEndTrack(track->iItem, track->pitem->cxy);
        return 1;
    }
    // Returning 0 leaves notifications from other controls to the page.
    if (header.hwndFrom != m_hwnd)
        return 0;
    const NMITEMACTIVATE* tap = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
    switch (header.code) {
    case LVN_KEYDOWN:
        OnSpaceKey(*reinterpret_cast<const NMLVKEYDOWN*>(lParam));
        break;
    case LVN_COLUMNCLICK:
        OnColumnClick(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        break;
    case NM_DBLCLK:
        OnDoubleClick(*tap);
        *rowTapped = tap->iItem >= 0;
        break;
    case NM_CLICK:
        OnClick(*tap, singleTap);
        *rowTapped = singleTap && tap->iItem >= 0;
        break;
    default:
        break;
    }
    return 1;
}

// Cells follow the columns' own widths, inset by half the row spacing at top and bottom;
// the selected row is shown inverted.
void CategoryCheckList::DrawItem(const DRAWITEMSTRUCT& draw)
{
    if (draw.CtlType != ODT_LISTVIEW || !m_columns)
        return;
    HDC dc = draw.hDC;
    // Without the kanji controls the text font is selected for the row and the previous font is
    // restored at the end; with them the DC's font is left as it is.
    HGDIOBJ old = !m_useKctrl && m_hTextFont ? SelectObject(dc, m_hTextFont) : HGDIOBJ();
    // Clearing to white first means the inversion below always starts from the same colours.
    FillRect(dc, &draw.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    LONG number = static_cast<LONG>(draw.itemData);
    // Half the spacing, rounded down, with negative spacing taken as 0: spacing 5 gives an inset
    // of 2.
    int inset = static_cast<int>(static_cast<unsigned>(std::max(0, m_settings.interlinearHeight)) / 2);
    int left = draw.rcItem.left;
    // Two columns are drawn in display order, each cell starting where the previous one ends.
    for (int position = 0; position < 2; ++position) {
        const CheckListColumn& column = m_columns->AtPosition(position);
        RECT cell{left, draw.rcItem.top + inset, left + column.column.cx, draw.rcItem.bottom - inset};
        left = cell.right;
        if (column.type == kCheckColumnTick) {
            HBITMAP box = m_categories->IsTicked(number) ? m_hbmTicked : m_hbmUnticked;
            if (box)
                DrawBitmap(dc, box, cell, SRCCOPY);
        } else if (column.type == kCheckColumnName) {
            // The 2-pixel left margin is added only when the cell is wider than 4 pixels.
            if (cell.left < cell.right - 4)
                cell.left += 2;
            DrawName(dc, m_categories->NameOf(number).Text(), &cell);
        }
    }
    // The whole row, tick box included, is inverted after drawing.
    if (draw.itemState & ODS_SELECTED)
        PatBlt(dc, draw.rcItem.left, draw.rcItem.top, draw.rcItem.right - draw.rcItem.left,
               draw.rcItem.bottom - draw.rcItem.top, DSTINVERT);
    if (old)
        SelectObject(dc, old);
}

void CategoryCheckList::Sort(int subItem, int direction)
{
    CheckListColumn* column = m_columns ? m_columns->BySubItem(subItem) : nullptr;
    if (!column)
        return;
    WaitCursor wait;
    SendMessageW(m_hwnd, WM_SETREDRAW, FALSE, 0);
    // Type and direction travel to CompareItems as the low and high words of one value.
    m_columns->MarkSorted(subItem, direction);
    ListView_SortItems(m_hwnd, CompareItems, MAKELONG(column->type, direction));
    SendMessageW(m_hwnd, WM_SETREDRAW, TRUE, 0);
}

int CALLBACK CategoryCheckList::CompareItems(LPARAM a, LPARAM b, LPARAM sortValue)
{
    // ListView_SortItems passes each row's lParam, its category number, as a and b.
    CategoryCheckList* list = gCurrentCheckList;
    if (!list)
        return 0;
    int result = list->Compare(static_cast<LONG>(a), static_cast<LONG>(b), LOWORD(sortValue));
    // Descending only negates: a ticked against an unticked row gives 1, negated to -1, so ticked
    // rows come first.
    return HIWORD(sortValue) == kCheckSortDescending ? -result : result;
}

// Unticked rows before ticked ones; names as the task list's text columns compare.
int CategoryCheckList::Compare(LONG a, LONG b, int type)
{
    if (type == kCheckColumnTick) {
        int tickedA = m_categories->IsTicked(a) ? 1 : 0;
        int tickedB = m_categories->IsTicked(b) ? 1 : 0;
        return tickedA - tickedB;
    }
    if (type == kCheckColumnName) {
        // The first name stays valid across the second lookup, since lookups only move the cursor
        // and never free entries.
        const WString& nameA = m_categories->NameOf(a);
        return _wcsicmp(nameA.Text(), m_categories->NameOf(b).Text());
    }
    return 0;
}

void CategoryCheckList::TickSelected()
{
    int item = m_hwnd ? ListView_GetNextItem(m_hwnd, -1, LVNI_SELECTED) : -1;
    if (item < 0)
        return;
    // Sets rather than toggles, so a row already ticked stays ticked.
    m_categories->SetTicked(NumberOfItem(item), 1);
    RedrawItem(item);
}

// Pieces are cut at each ", " exactly and looked up as they stand; ticks already set stay.
void CategoryCheckList::TickFromString(const WCHAR* categories)
{
    if (!categories || !*categories || !m_categories)
        return;
    // Example: "Home, Work" gives "Home" then "Work"; "Home,Work" stays one piece, and a trailing
    // ", " leaves an empty last piece that is looked up like any other.
    std::u16string text(categories);
    size_t start = 0;
    for (;;) {
        size_t end = text.find(u", ", start);
        std::u16string piece = text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        LONG number = m_categories->NumberOf(WString(piece.c_str()));
        if (number != -1) {
            m_categories->SetTicked(number, 1);
            LVFINDINFOW find{};
            // The row is found by category number, not position, since sorting moves rows.
            find.flags = LVFI_PARAM;
            find.lParam = number;
            int item = m_hwnd ? ListView_FindItem(m_hwnd, -1, &find) : -1;
            if (item >= 0)
                RedrawItem(item);
        }
        if (end == std::u16string::npos)
            break;
        start = end + 2;
    }
}

// The ticked names in code-unit order.
std::vector<WString> CategoryCheckList::TickedNames()
{
    std::vector<WString> names;
    if (m_categories) {
        // The walk leaves the cursor past the end, so the next lookup by number scans from the
        // head.
        m_categories->First();
        for (; m_categories->HasCurrent(); m_categories->Next())
            if (m_categories->CurrentTicked())
                names.push_back(m_categories->CurrentName());
    }
    // Sorting makes the result independent of the order in which entries were loaded.
    std::sort(names.begin(), names.end(),
              [](const WString& a, const WString& b) { return WString::Compare(a, b) < 0; });
    return names;
}

WString CategoryCheckList::TickedString()
{
    std::vector<WString> names = TickedNames();
    WString joined;
    for (size_t i = 0; i < names.size(); ++i) {
        // Example: Home and Work give "Home, Work"; no names give an empty string. A name holding
        // ", " is split apart again by TickFromString.
        if (i)
            joined.Append(WString(u", "));
        joined.Append(names[i]);
    }
    return joined;
}
