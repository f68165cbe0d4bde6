// The category check list: rows from the category database, ticks by tap, double tap and
// space, the category string both ways, sorting from the header, fonts and drawing.
#include "editor/CategoryCheckList.h"

#include "app/tests/UiDriver.h"
#include "core/Device.h"
#include "editor/tests/CategoryDatabase.h"
#include "loader/Loader.h"
#include "options/Settings.h"
#include "text/KanjiControls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using categorytest::Category;

// Loads the resource library once per process, through the lambda-initialised static. When
// VARNOCK_BIN_DIR is set, the program directory is set first, so the load resolves from there. If
// the load fails, every later call returns the same null handle, and SetUp's assert stops each
// test.
HMODULE Resources()
{
    static HMODULE module = [] {
        if (const char* bin = std::getenv("VARNOCK_BIN_DIR"))
            platform::SetProgramDirectory(bin);
        return LoadLibraryW(u"VKRESDLL.dll");
    }();
    return module;
}

// The host page: routes the list's notifications and drawing to the check list, as the
// pages that show it do.
CategoryCheckList* gList = nullptr;
// The single-tap setting that HostProc hands to OnClick. Each test that needs it sets it before
// Make, and SetUp puts it back to 0 so no case inherits another's value.
int gSingleTap = 0;

// Forwards drawing and the list's notifications to gList only while a list exists. Once Drop or
// TearDown clears gList, WM_DRAWITEM and WM_NOTIFY fall through to DefWindowProcW, so a list being
// destroyed is never called back.
LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM && gList) {
        gList->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_NOTIFY && gList) {
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
        // Only notifications whose sender is this list are routed. The header's end-of-track
        // notification comes from the header control, not the list, which is why it is checked in
        // the else branch.
        if (header.hwndFrom == gList->Window()) {
            switch (header.code) {
            case NM_CLICK: gList->OnClick(*reinterpret_cast<const NMITEMACTIVATE*>(lParam), gSingleTap); break;
            case NM_DBLCLK: gList->OnDoubleClick(*reinterpret_cast<const NMITEMACTIVATE*>(lParam)); break;
            case LVN_KEYDOWN: gList->OnSpaceKey(*reinterpret_cast<const NMLVKEYDOWN*>(lParam)); break;
            case LVN_COLUMNCLICK: gList->OnColumnClick(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem); break;
            default: break;
            }
        } else if (header.code == HDN_ENDTRACKW) {
            const NMHEADERW& track = *reinterpret_cast<const NMHEADERW*>(lParam);
            // The item pointer of the end-of-track notification can be null, and then there is no
            // width to pass on.
            if (track.pitem)
                gList->OnHeaderEndTrack(track.iItem, track.pitem->cxy);
        }
        // Every WM_NOTIFY returns 0 while a list exists, whether or not it was routed.
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class CategoryCheckListTest : public ::testing::Test {
protected:
    // Common controls are initialised and the KanjiControls binding is made current before any
    // list is created in Make. The host window fills a 240x320 area.
    void SetUp() override
    {
        platform::Input::Reset();
        ASSERT_TRUE(Resources());
        INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&init);
        KanjiControls::SetCurrent(&binding);
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = HostProc;
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = u"CheckListHost";
        RegisterClassW(&windowClass);
        host = CreateWindowExW(0, u"CheckListHost", u"", WS_VISIBLE, 0, 0, 240, 320, HWND(), HMENU(), HINSTANCE(),
                               nullptr);
        frameFont.SetDefault();
        // From this -12 height, TheRowFontGrowsByTheRowSpacing expects a row font of -11 at
        // spacing 0.
        frameFont.logFont.lfHeight = -12;
        gSingleTap = 0;
    }
    void TearDown() override
    {
        // gList is cleared before the host is destroyed, so destroy-time messages do not reach a
        // list a test forgot to drop. Pump then runs those messages before the binding is
        // released.
        gList = nullptr;
        DestroyWindow(host);
        uitest::Pump();
        KanjiControls::SetCurrent(nullptr);
        platform::Input::Reset();
    }

    // A check list over the categories written, created, filled and routed to.
    CategoryCheckList* Make(const std::vector<Category>& categories, int hideTicks = 0)
    {
        // An empty vector writes nothing, so the list reads whatever the current device already
        // holds. LooksRightOnBothScreens relies on this after writing its categories once.
        if (!categories.empty())
            categorytest::WriteCategories(categories);
        // The fixture owns the list through a raw pointer. Each test must call Drop to free it.
        list = new CategoryCheckList(host, HINSTANCE(), Resources(), useKctrl, frameFont, settings, nullptr);
        gList = list;
        // Create is expected to return 1. The list spans 228 by 256 pixels of the host, and
        // hideTicks passes through unchanged.
        EXPECT_EQ(list->Create(RECT{6, 4, 234, 260}, hideTicks), 1);
        list->Fill();
        uitest::Pump();
        return list;
    }
    void Drop()
    {
        // gList is cleared before delete, so HostProc can no longer call into the freed list.
        gList = nullptr;
        delete list;
        list = nullptr;
    }

    // The names in row order.
    std::vector<std::u16string> Rows()
    {
        // Each row's lParam holds a category number, which NameOf turns into a name. The vector
        // therefore follows the list's current sort, not the database order.
        std::vector<std::u16string> names;
        for (int i = 0; i < ListView_GetItemCount(list->Window()); ++i) {
            LVITEMW item{};
            item.mask = LVIF_PARAM;
            item.iItem = i;
            ListView_GetItem(list->Window(), &item);
            names.push_back(list->Categories().NameOf(static_cast<LONG>(item.lParam)).Text());
        }
        return names;
    }
    POINT RowPoint(int row, int x)
    {
        RECT rect{};
        ListView_GetItemRect(list->Window(), row, &rect, LVIR_BOUNDS);
        // Gives x pixels from the row's left edge at its vertical middle. For example, a row from
        // y 20 to 34 gives y 27.
        return POINT{rect.left + x, (rect.top + rect.bottom) / 2};
    }
    std::u16string Ticked() { return list->TickedString().Text(); }

    categorytest::TemporaryDevice device;
    KanjiControls binding;
    int useKctrl = 0;
    FontSpec frameFont{};
    Settings settings;
    HWND host{};
    CategoryCheckList* list = nullptr;
};

// Sorted by name, these rows show as Errands, Home, Work, which is rows 0, 1 and 2 in the tests
// below.
const std::vector<Category> kThree = {{u"Work", 1}, {u"Home", 2}, {u"Errands", 3}};

}  // namespace

TEST_F(CategoryCheckListTest, AnEmptyDatabaseGivesAnEmptyListAndAnEmptyString)
{
    Make({});
    EXPECT_EQ(ListView_GetItemCount(list->Window()), 0);
    EXPECT_EQ(Ticked(), u"");
    Drop();
}

TEST_F(CategoryCheckListTest, RowsComeSortedByNameWithTheirColumns)
{
    Make(kThree);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Errands", u"Home", u"Work"}));
    EXPECT_EQ(ListView_GetColumnWidth(list->Window(), 0), 12);
    EXPECT_EQ(ListView_GetColumnWidth(list->Window(), 1), 182);
    DWORD style = static_cast<DWORD>(GetWindowLongW(list->Window(), GWL_STYLE));
    EXPECT_TRUE(style & LVS_OWNERDRAWFIXED);
    EXPECT_FALSE(style & LVS_NOCOLUMNHEADER);
    Drop();
}

TEST_F(CategoryCheckListTest, TheTickedStringIsSortedByCodeUnitsAndJoined)
{
    const struct {
        std::vector<Category> categories;
        std::vector<LONG> ticks;
        const char16_t* expected;
    } cases[] = {
        {{{u"Work", 1}, {u"Home", 2}}, {1, 2}, u"Home, Work"},
        {{{u"work", 1}, {u"Work", 2}}, {1, 2}, u"Work, work"},
        {{{u"Work", 1}, {u"Home", 2}}, {}, u""},
        {{{u"B, C", 1}, {u"A", 2}}, {1, 2}, u"A, B, C"},
    };
    for (const auto& each : cases) {
        // Each case gets a new device directory, so its categories do not mix with those of the
        // previous case.
        categorytest::TemporaryDevice fresh;
        Make(each.categories);
        // Ticks are set by category number straight in the category list, bypassing taps.
        for (LONG number : each.ticks)
            list->Categories().SetTicked(number, 1);
        EXPECT_EQ(Ticked(), each.expected);
        Drop();
    }
}

TEST_F(CategoryCheckListTest, TicksFromAStringCutAtEachCommaAndSpace)
{
    const struct {
        const char16_t* given;
        const char16_t* ticked;
    } cases[] = {
        {u"Home, Work", u"Home, Work"},
        {u"Home,Work", u""},
        {u"Home,  Work", u"Home"},
        {u"", u""},
        {u"Nowhere, Errands", u"Errands"},
        {u"work", u""},
    };
    for (const auto& each : cases) {
        categorytest::TemporaryDevice fresh;
        Make(kThree);
        std::u16string given = each.given;
        list->TickFromString(given.c_str());
        EXPECT_EQ(Ticked(), each.ticked) << std::string(given.begin(), given.end());
        // TickFromString gets a copy's buffer. This check shows it does not cut the text in place.
        EXPECT_EQ(given, each.given) << "the caller's string is unchanged";
        Drop();
    }
}

TEST_F(CategoryCheckListTest, TicksFromAStringKeepTicksAlreadySet)
{
    Make(kThree);
    list->TickFromString(u"Work");
    // A second call adds to the ticks rather than replacing them.
    list->TickFromString(u"Home");
    EXPECT_EQ(Ticked(), u"Home, Work");
    Drop();
}

TEST_F(CategoryCheckListTest, TapsTickAsTheSingleTapSettingSays)
{
    const struct {
        const char* name;
        int singleTap;
        int hideTicks;
        bool doubleTap;
        int x;  // from the row's left edge; -1: below the last row
        const char16_t* ticked;
    } cases[] = {
        {"tick box, single tap off", 0, 0, false, 5, u"Errands"},
        {"name, single tap off", 0, 0, false, 60, u""},
        {"name, single tap on", 1, 0, false, 60, u"Errands"},
        {"tick box, single tap on", 1, 0, false, 5, u"Errands"},
        {"double tap on the name", 0, 0, true, 60, u"Errands"},
        {"below the last row", 1, 0, false, -1, u""},
        {"hidden ticks, single tap off", 0, 1, false, 5, u""},
        {"hidden ticks, single tap on", 1, 1, false, 5, u"Errands"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        categorytest::TemporaryDevice fresh;
        gSingleTap = each.singleTap;
        Make(kThree, each.hideTicks);
        // The case for a tap below the rows starts from the middle of the last row (row 2) and
        // moves 40 pixels lower, where no row exists.
        POINT at = each.x < 0 ? RowPoint(2, 60) : RowPoint(0, each.x);
        if (each.x < 0)
            at.y += 40;
        if (each.doubleTap)
            uitest::DoubleTap(list->Window(), at);
        else
            uitest::Tap(list->Window(), at);
        uitest::Pump();
        EXPECT_EQ(Ticked(), each.ticked);
        Drop();
    }
}

TEST_F(CategoryCheckListTest, ADoubleTapTogglesOnceMoreThanItsFirstTap)
{
    gSingleTap = 0;
    Make(kThree);
    // Row 1 is Home. The first tap on its name does nothing while single tap is off, and the
    // double tap's toggle ticks it. If that first tap also toggled, the result would be empty.
    uitest::DoubleTap(list->Window(), RowPoint(1, 60));
    uitest::Pump();
    EXPECT_EQ(Ticked(), u"Home") << "the first tap on a name does nothing, the double tap toggles";
    Drop();
}

TEST_F(CategoryCheckListTest, SpaceTogglesTheSelectedRow)
{
    Make(kThree);
    // The tap on the name only selects Work (row 2), so Space has a selected row to toggle.
    uitest::Tap(list->Window(), RowPoint(2, 60));
    uitest::Key("Space");
    uitest::Pump();
    EXPECT_EQ(Ticked(), u"Work");
    uitest::Key("Space");
    uitest::Pump();
    EXPECT_EQ(Ticked(), u"");
    list->TickSelected();
    list->TickSelected();
    EXPECT_EQ(Ticked(), u"Work") << "TickSelected ticks, never toggles";
    Drop();
}

TEST_F(CategoryCheckListTest, HeaderTapsSortByTheirColumnInTurnsOfDirection)
{
    Make(kThree);
    list->TickFromString(u"Home");
    HWND header = ListView_GetHeader(list->Window());
    RECT nameItem{}, tickItem{};
    // Header item 1 is the name column and item 0 the tick column.
    Header_GetItemRect(header, 1, &nameItem);
    Header_GetItemRect(header, 0, &tickItem);
    const struct {
        RECT* item;
        std::vector<std::u16string> rows;
    } taps[] = {
        {&nameItem, {u"Errands", u"Home", u"Work"}},  // stored direction 2 flips to 1
        {&nameItem, {u"Work", u"Home", u"Errands"}},
        {&tickItem, {u"Home", u"Work", u"Errands"}},  // ticked first
        {&tickItem, {u"Work", u"Errands", u"Home"}},
    };
    for (const auto& tap : taps) {
        uitest::Tap(header, uitest::Centre(*tap.item));
        uitest::Pump();
        std::vector<std::u16string> rows = Rows();
        if (tap.item == &tickItem) {
            // Equal ticks keep no promised order: only where the ticked row stands is checked.
            EXPECT_EQ(rows[tap.rows[0] == u"Home" ? 0 : 2], u"Home");
        } else {
            EXPECT_EQ(rows, tap.rows);
        }
    }
    Drop();
}

TEST_F(CategoryCheckListTest, WithoutTheHeaderSortingStillWorks)
{
    settings.showColumnHeader = 0;
    Make(kThree);
    EXPECT_TRUE(static_cast<DWORD>(GetWindowLongW(list->Window(), GWL_STYLE)) & LVS_NOCOLUMNHEADER);
    // With the header setting off, the style drops the header and the header window is hidden.
    // Sort still works when called directly.
    EXPECT_FALSE(IsWindowVisible(ListView_GetHeader(list->Window())));
    list->Sort(1, 2);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Work", u"Home", u"Errands"}));
    Drop();
}

TEST_F(CategoryCheckListTest, TheRowFontGrowsByTheRowSpacing)
{
    const struct {
        int spacing;
        LONG rowHeight;
    } cases[] = {{0, -11}, {8, -19}};
    for (const auto& each : cases) {
        categorytest::TemporaryDevice fresh;
        settings.interlinearHeight = each.spacing;
        Make(kThree);
        LOGFONTW row{};
        GetObjectW(HFONT(static_cast<DWORD>(SendMessageW(list->Window(), WM_GETFONT, 0, 0))), sizeof row, &row);
        EXPECT_EQ(row.lfHeight, each.rowHeight) << "spacing " << each.spacing;
        Drop();
    }
}

TEST_F(CategoryCheckListTest, TheDefaultFrameFontGivesRowsAsHighAsTheirText)
{
    // The default frame font leaves the height at 0, unlike the -12 that SetUp sets. Rows must
    // still come out at least 10 pixels high.
    frameFont.SetDefault();  // height 0: not chosen yet
    Make(kThree);
    RECT row{};
    ListView_GetItemRect(list->Window(), 0, &row, LVIR_BOUNDS);
    EXPECT_GE(row.bottom - row.top, 10);
    Drop();
}

// Ticked rows show the ticked box, the selected row is inverted, names are inked.
TEST_F(CategoryCheckListTest, DrawsBoxesNamesAndTheSelectedRowInverted)
{
    Make(kThree);
    list->TickFromString(u"Home");
    uitest::Tap(list->Window(), RowPoint(2, 60));
    uitest::Pump();
    UpdateWindow(list->Window());
    // Counts the pixels in a horizontal band of a row whose red byte, the low byte of a COLORREF,
    // is below 0x40.
    auto dark = [&](int row, int fromX, int toX) {
        int count = 0;
        RECT rect{};
        ListView_GetItemRect(list->Window(), row, &rect, LVIR_BOUNDS);
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left + fromX; x < rect.left + toX; ++x)
                if ((uitest::ClientPixel(list->Window(), POINT{x, y}) & 0xFF) < 0x40)
                    ++count;
        return count;
    };
    // Row 1 is Home (ticked) and row 0 is Errands (not ticked). Within the first 12 pixels, a
    // ticked box has more dark pixels than an empty one.
    EXPECT_GT(dark(1, 0, 12), dark(0, 0, 12)) << "the ticked box holds a tick";
    EXPECT_GT(dark(0, 14, 80), 0) << "the name";
    // Row 2, Work, was tapped and so selected. Its inverted band from 100 to 200 is dark, while
    // the same band of an unselected row, row 0, has no dark pixels at all.
    EXPECT_GT(dark(2, 100, 200), 500) << "the selected row, inverted, is dark";
    EXPECT_EQ(dark(0, 100, 200), 0);
    Drop();
}

TEST_F(CategoryCheckListTest, LooksRightOnBothScreens)
{
    // These are written once, before the loop. Each screen's Make({}) then reads the same seven
    // rows, one of them holding ", ".
    categorytest::WriteCategories({{u"Business", 1}, {u"Holiday", 2}, {u"Personal", 3}, {u"Errands", 4},
                                   {u"Gifts", 5}, {u"Ideas", 6}, {u"Key customer, north", 7}});
    const struct {
        int width, height;
        const char* file;
    } screens[] = {{240, 320, "checklist-240x320.png"}, {640, 480, "checklist-640x480.png"}};
    for (const auto& screen : screens) {
        uitest::ResizeScreen(screen.width, screen.height);
        MoveWindow(host, 0, 0, screen.width, screen.height, TRUE);
        settings.interlinearHeight = 2;
        Make({});
        // The list fills the resized host, keeping the 6 and 4 pixel margins and leaving 60 pixels
        // at the bottom.
        MoveWindow(list->Window(), 6, 4, screen.width - 12, screen.height - 60, TRUE);
        list->TickFromString(u"Holiday, Ideas");
        // Column 0 with direction 2 puts ticked rows first, as the file name says. Row 3 is then
        // tapped so a selected row shows too.
        list->Sort(0, 2);
        uitest::Tap(list->Window(), RowPoint(3, 60));
        uitest::Pump();
        uitest::Screenshot(std::string("ticked-first-") + screen.file);
        list->Sort(1, 1);
        uitest::Pump();
        uitest::Screenshot(std::string("by-name-") + screen.file);
        Drop();
    }
    // The default 240x320 screen is restored for the tests that follow.
    uitest::ResizeScreen(240, 320);
    uitest::Pump();
}
