// WM_DESCRIBE: what each common control tells the window-tree dump beyond its text.
#include "DateControlTest.h"

#include "commctrl/Header.h"
#include "commctrl/ListView.h"
#include "commctrl/MonthCal.h"
#include "commctrl/StatusBar.h"
#include "commctrl/TabControl.h"
#include "commctrl/Toolbar.h"
#include "user/ControlDescription.h"

#include <functional>

namespace commctrltest {
namespace {

// Makes Create public so the free helper and the case lambdas can build controls. SetUp registers
// the bar classes, which the status bar and toolbar cases need.
class DescribeTest : public DateControlTest {
public:
    using DateControlTest::Create;

    void SetUp() override
    {
        DateControlTest::SetUp();
        INITCOMMONCONTROLSEX bars{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
        // An ASSERT in SetUp stops the test before any case runs if the registration fails.
        ASSERT_TRUE(InitCommonControlsEx(&bars));
    }
};

struct DescribeCase {
    const char* name;
    std::function<HWND(DescribeTest&)> make;
    // The lines DescribeWindow must give for the control, in order.
    std::vector<std::string> lines;
};

HWND ListWithColumns(DescribeTest& test)
{
    // The two columns are 100 and 60 pixels wide (100 - 40 * i), and Subject comes first.
    HWND list = test.Create(WC_LISTVIEWW, LVS_REPORT, RECT{0, 0, 240, 200});
    const char16_t* titles[] = {u"Subject", u"Due"};
    for (int i = 0; i < 2; ++i) {
        // The brace fields run mask, format, width, text, text size, subitem, image and order, and
        // only the text and width are used.
        LVCOLUMNW column{LVCF_TEXT | LVCF_WIDTH, 0, 100 - 40 * i, const_cast<WCHAR*>(titles[i]), 0, 0, 0, 0};
        ListView_InsertColumn(list, i, &column);
    }
    return list;
}

TEST_F(DescribeTest, ControlsDescribeTheirItemsColumnsAndDates)
{
    const DescribeCase cases[] = {
        {"list view with reordered columns and two selected rows",
         [](DescribeTest& test) {
             HWND list = ListWithColumns(test);
             for (int i = 0; i < 30; ++i) {
                 LVITEMW item{};
                 item.mask = LVIF_PARAM;
                 item.iItem = i;
                 ListView_InsertItem(list, &item);
             }
             // Swapping the display order makes column 0 report order=1 and column 1 report
             // order=0, while the columns keep their indexes.
             int order[] = {1, 0};
             SendMessageW(list, LVM_SETCOLUMNORDERARRAY, 2, reinterpret_cast<LPARAM>(order));
             ListView_SetItemState(list, 3, LVIS_SELECTED, LVIS_SELECTED);
             ListView_SetItemState(list, 25, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
             // Scrolling row 25 into view moves the reported top row. Row 25 is both selected and
             // focused, while row 3 is only selected.
             ListView_EnsureVisible(list, 25, FALSE);
             return list;
         },
         {"items=30 top=15 selected=3,25 focused=25", "column 0 \"Subject\" width=100 order=1",
          "column 1 \"Due\" width=60 order=0"}},
        {"empty list view", [](DescribeTest& test) { return ListWithColumns(test); },
         {"items=0 top=0 selected=none focused=-1", "column 0 \"Subject\" width=100 order=0",
          "column 1 \"Due\" width=60 order=1"}},
        {"header",
         [](DescribeTest& test) {
             HWND header = test.Create(WC_HEADERW, 0, RECT{0, 0, 240, 20});
             HDITEMW item{};
             item.mask = HDI_TEXT | HDI_WIDTH;
             item.cxy = 80;
             item.pszText = const_cast<WCHAR*>(u"Due");
             Header_InsertItem(header, 0, &item);
             return header;
         },
         {"items=1", "item 0 \"Due\" width=80 order=0"}},
        {"month calendar",
         [](DescribeTest& test) {
             HWND calendar = test.Create(MONTHCAL_CLASSW, 0, RECT{0, 0, 200, 180});
             // The selection decides the month shown, and the clock, not the selection, gives
             // today's date.
             SYSTEMTIME day = Date(2027, 1, 5);
             SendMessageW(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
             return calendar;
         },
         {"selected=2027-01-05 today=2026-12-16 shown=2027-01"}},
        {"date-time picker",
         [](DescribeTest& test) {
             HWND picker = test.Create(DATETIMEPICK_CLASSW, 0, RECT{0, 0, 120, 22});
             // The picker was never dropped down, so it reports dropped=no.
             SYSTEMTIME day = Date(2026, 12, 20, 8, 5, 0);
             SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));
             return picker;
         },
         {"date=2026-12-20 08:05:00 dropped=no"}},
        {"date-time picker without a date",
         [](DescribeTest& test) {
             HWND picker = test.Create(DATETIMEPICK_CLASSW, DTS_SHOWNONE, RECT{0, 0, 120, 22});
             SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0);
             return picker;
         },
         {"date=none dropped=no"}},
        {"status bar with parts and an owner-drawn part",
         [](DescribeTest& test) {
             HWND bar = test.Create(STATUSCLASSNAMEW, 0, RECT{0, 0, 240, 20});
             // The last edge of -1 runs the part to the bar's right end and is reported as -1.
             int edges[] = {80, 160, -1};
             SendMessageW(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
             SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(u"12 tasks"));
             // An owner-drawn part is described as owner-drawn instead of by text, and 7 is its
             // item data rather than a string. Part 2 was never set and reports empty text.
             SendMessageW(bar, SB_SETTEXTW, 1 | SBT_OWNERDRAW, 7);
             return bar;
         },
         {"parts=3", "pane 0 right=80 \"12 tasks\"", "pane 1 right=160 owner-drawn", "pane 2 right=-1 \"\""}},
        {"status bar in simple mode",
         [](DescribeTest& test) {
             HWND bar = test.Create(STATUSCLASSNAMEW, 0, RECT{0, 0, 240, 20});
             SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(u"Ready"));
             // In simple mode the parts keep their text, and the simple text set through
             // SB_SIMPLEID is reported on its own line.
             SendMessageW(bar, SB_SIMPLE, TRUE, 0);
             SendMessageW(bar, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(u"Syncing"));
             return bar;
         },
         {"parts=1 simple", "pane 0 right=-1 \"Ready\"", "simple right=-1 \"Syncing\""}},
        {"tab control",
         [](DescribeTest& test) {
             HWND tabs = test.Create(WC_TABCONTROLW, 0, RECT{0, 0, 240, 60});
             const char16_t* names[] = {u"General", u"Notes"};
             for (int i = 0; i < 2; ++i) {
                 TCITEMW item{};
                 item.mask = TCIF_TEXT;
                 item.pszText = const_cast<LPWSTR>(names[i]);
                 SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
             }
             SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
             return tabs;
         },
         {"items=2 selected=1 rows=1", "item 0 \"General\"", "item 1 \"Notes\""}},
        {"toolbar with states, a separator and tooltips",
         [](DescribeTest& test) {
             HWND bar = test.Create(TOOLBARCLASSNAMEW, 0, RECT{0, 0, 240, 24});
             SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
             // The first button is checked. The third has no TBSTATE_ENABLED and so reads as
             // disabled.
             TBBUTTON buttons[] = {{0, 301, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECK, {}, 0, 0},
                                   {0, 0, 0, TBSTYLE_SEP, {}, 0, 0},
                                   {1, 302, 0, TBSTYLE_BUTTON, {}, 0, 0}};
             SendMessageW(bar, TB_ADDBUTTONSW, 3, reinterpret_cast<LPARAM>(buttons));
             LPWSTR tips[] = {const_cast<LPWSTR>(u"Sort"), const_cast<LPWSTR>(u"New")};
             // The two tips go to the buttons that are not separators, in order: Sort to 301 and
             // New to 302.
             SendMessageW(bar, TB_SETTOOLTIPS, 2, reinterpret_cast<LPARAM>(tips));
             return bar;
         },
         {"buttons=3", "button 0 command=301 checked tip=\"Sort\"", "button 1 separator",
          "button 2 command=302 disabled tip=\"New\""}},
    };
    for (const DescribeCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND control = c.make(*this);
        EXPECT_EQ(platform::DescribeWindow(control), c.lines);
        // WM_DESCRIBE sent directly with no description to fill (lParam 0) must return 0.
        EXPECT_EQ(SendMessageW(control, WM_DESCRIBE, 0, 0), 0) << "no description to fill";
        DestroyWindow(control);
    }
}

}  // namespace
}  // namespace commctrltest
