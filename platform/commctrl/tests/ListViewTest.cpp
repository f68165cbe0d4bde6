// The list view in report mode: items and their notifications, columns and the header,
// layout and scrolling, the stylus and the keys, owner-drawn rows, sorting and finding.
#include "BarLog.h"
#include "NotifyLog.h"

#include "commctrl/CommCtrl.h"
#include "commctrl/StatusBar.h"
#include "core/WideText.h"
#include "testing/PngFile.h"
#include "user/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using commctrltest::kAny;
using commctrltest::MakeBitmap;
using commctrltest::Note;
using commctrltest::NotifyLog;

namespace {

// kBoth is the pair of states set together to make an item both selected and focused.
constexpr UINT kBoth = LVIS_SELECTED | LVIS_FOCUSED;
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;
// kNavy is the selection pixel expected in a plain list that has the focus.
constexpr DWORD kNavy = 0x000080;

// Builds the expected LVN_ITEMCHANGING note for a state change on one item; Changed below builds
// the LVN_ITEMCHANGED note. Both mark LVIF_STATE as the changed part.
Note Changing(int item, UINT newState, UINT oldState)
{
    return Note{.code = LVN_ITEMCHANGING, .item = item, .newState = newState, .oldState = oldState, .changed = LVIF_STATE};
}

Note Changed(int item, UINT newState, UINT oldState)
{
    return Note{.code = LVN_ITEMCHANGED, .item = item, .newState = newState, .oldState = oldState, .changed = LVIF_STATE};
}

// Builds an expected note with just a code and an item; subItem stays kAny unless given.
Note Told(UINT code, long long item, long long subItem = kAny)
{
    return Note{.code = code, .item = item, .subItem = subItem};
}

class ListViewTest : public ::testing::Test {
protected:
    // Input is reset and pending messages are pumped before the notify parent is made, so nothing
    // from an earlier test reaches the new windows.
    void SetUp() override
    {
        platform::Input::Reset();
        usertest::Pump();
        log.CreateParent();
    }
    void TearDown() override
    {
        // Releasing the capture ends any stylus drag a failing test left open before the log and
        // input are reset.
        ReleaseCapture();
        log.Reset();
        platform::Input::Reset();
    }
    // The list is child control 7 of the log's parent, and the new window is also handed to the
    // log as log.list.
    HWND MakeList(DWORD style = LVS_REPORT | LVS_SINGLESEL, RECT rect = RECT{0, 0, 240, 200})
    {
        list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, log.parent, HMENU(7u), HINSTANCE(),
                               nullptr);
        log.list = list;
        return list;
    }
    void AddColumns(std::initializer_list<int> widths)
    {
        // Columns are inserted after those already in the header, so repeated calls append. Before
        // any header exists the first column goes to index 0.
        int index = ListView_GetHeader(list) ? Header_GetItemCount(ListView_GetHeader(list)) : 0;
        for (int width : widths) {
            LVCOLUMNW column{};
            column.mask = LVCF_WIDTH | LVCF_FMT;
            column.cx = width;
            ListView_InsertColumn(list, index++, &column);
        }
    }
    // Appends items carrying the data 100 + their number.
    void AddItems(int count)
    {
        for (int i = 0; i < count; ++i) {
            LVITEMW item{};
            item.mask = LVIF_PARAM;
            // Each item is inserted at the current count, so it lands at the end and item n
            // carries 100 + n.
            item.iItem = ListView_GetItemCount(list);
            item.lParam = 100 + item.iItem;
            ListView_InsertItem(list, &item);
        }
    }
    // A list of columns 40 and 60 wide holding count items; the notes start empty.
    HWND MakeFilledList(int count, DWORD style = LVS_REPORT | LVS_SINGLESEL, RECT rect = RECT{0, 0, 240, 200})
    {
        MakeList(style, rect);
        AddColumns({40, 60});
        AddItems(count);
        usertest::Pump();
        log.Clear();
        return list;
    }
    // A zero rectangle is returned if ListView_GetItemRect fails.
    RECT ItemRect(int index, int part = LVIR_BOUNDS)
    {
        RECT rect{};
        ListView_GetItemRect(list, index, &rect, part);
        return rect;
    }
    // Measures item 0, so the list needs at least one item.
    int RowHeight() { return ItemRect(0).bottom - ItemRect(0).top; }
    // The top of the first row shown, where the rows begin below the header.
    int RowsTop() { return ItemRect(ListView_GetTopIndex(list)).top; }
    LPARAM ParamAt(int index)
    {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        // -1 marks an index that ListView_GetItem refused.
        return ListView_GetItem(list, &item) ? item.lParam : -1;
    }
    std::vector<LPARAM> Params()
    {
        std::vector<LPARAM> params;
        for (int i = 0; i < ListView_GetItemCount(list); ++i)
            params.push_back(ParamAt(i));
        return params;
    }
    // Searching from -1 finds the first item with the state, or -1 if no item has it.
    int Selected() { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }
    int Focused() { return ListView_GetNextItem(list, -1, LVNI_FOCUSED); }

    NotifyLog log;
    HWND list;
};

TEST_F(ListViewTest, ItemsInsertedAtTheTopComeOutInReverse)
{
    MakeList();
    AddColumns({40});
    // Each item is inserted at index 0 and returns 0, pushing earlier ones down, so the data ends
    // as 3, 2, 1.
    for (int i = 1; i <= 3; ++i) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = 0;
        item.lParam = i;
        EXPECT_EQ(ListView_InsertItem(list, &item), 0);
    }
    EXPECT_EQ(Params(), (std::vector<LPARAM>{3, 2, 1}));
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = 99;
    item.lParam = 4;
    EXPECT_EQ(ListView_InsertItem(list, &item), 3) << "past the end appends";
    // A negative index and a non-zero iSubItem are both refused. That leaves 4 items, and only the
    // four successful inserts appear in the notes.
    item.iItem = -1;
    EXPECT_EQ(ListView_InsertItem(list, &item), -1);
    item.iItem = 0;
    item.iSubItem = 1;
    EXPECT_EQ(ListView_InsertItem(list, &item), -1) << "sub-items are set, not inserted";
    EXPECT_EQ(ListView_GetItemCount(list), 4);
    EXPECT_NOTES(log, (std::vector<Note>{
                          {.code = LVN_INSERTITEM, .item = 0, .param = 1},
                          {.code = LVN_INSERTITEM, .item = 0, .param = 2},
                          {.code = LVN_INSERTITEM, .item = 0, .param = 3},
                          {.code = LVN_INSERTITEM, .item = 3, .param = 4},
                      }));
}

TEST_F(ListViewTest, ItemsAndSubItemsKeepTextAndImage)
{
    MakeFilledList(2);
    WCHAR first[] = u"First";
    WCHAR second[] = u"Second column";
    ListView_SetItemText(list, 0, 0, first);
    ListView_SetItemText(list, 0, 1, second);
    WCHAR buffer[8] = {};
    // The buffer holds 8 characters, so "Second column" comes back as its first 7.
    ListView_GetItemText(list, 0, 0, buffer, 8);
    EXPECT_EQ(std::u16string(buffer), u"First");
    ListView_GetItemText(list, 0, 1, buffer, 8);
    EXPECT_EQ(std::u16string(buffer), u"Second ") << "cut to the buffer";
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = 1;
    // The image is set on sub-item 1 of item 1 and read back from that same sub-item.
    item.iSubItem = 1;
    item.iImage = 4;
    EXPECT_TRUE(ListView_SetItem(list, &item));
    item.iImage = 0;
    EXPECT_TRUE(ListView_GetItem(list, &item));
    EXPECT_EQ(item.iImage, 4);
    item.iSubItem = 2;
    EXPECT_FALSE(ListView_SetItem(list, &item)) << "there is no third column";

    // LPSTR_TEXTCALLBACKW marks item 1's text as kept by the owner. Reading it sends
    // LVN_GETDISPINFOW, and the handler copies "Asked for" into the list's buffer, cut to
    // cchTextMax, so the 8-character buffer gets "Asked f".
    ListView_SetItemText(list, 1, 0, LPSTR_TEXTCALLBACKW);
    log.onNotify = [](const NMHDR& header) {
        if (header.code != LVN_GETDISPINFOW)
            return;
        auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
        if (info.item.mask & LVIF_TEXT)
            CopyText(info.item.pszText, static_cast<size_t>(info.item.cchTextMax), u"Asked for");
    };
    ListView_GetItemText(list, 1, 0, buffer, 8);
    EXPECT_EQ(std::u16string(buffer), u"Asked f") << "the owner gives callback text";
    // Only the sub-item 0 text changes are told. The second-column text and the sub-item image
    // produce no notes.
    EXPECT_NOTES(log, (std::vector<Note>{
                          {.code = LVN_ITEMCHANGING, .item = 0, .changed = LVIF_TEXT},
                          {.code = LVN_ITEMCHANGED, .item = 0, .changed = LVIF_TEXT},
                          {.code = LVN_ITEMCHANGING, .item = 1, .changed = LVIF_TEXT},
                          {.code = LVN_ITEMCHANGED, .item = 1, .changed = LVIF_TEXT},
                          {.code = LVN_GETDISPINFOW},
                      }));
}

TEST_F(ListViewTest, BadInputGivesTheFailureResult)
{
    MakeFilledList(3);
    // The cases pass null pointers, indexes outside the 3 items and 2 columns, a backwards redraw
    // range, an image list kind of 9, and no comparison function. Each must give its failure
    // value, change nothing and tell nothing. -2 serves as "before the start" for LVM_SETITEMSTATE
    // because -1 stands for every item there, as SelectionAndFocusChangesAreToldBeforeAndAfter
    // uses it.
    LVITEMW item{};
    item.mask = LVIF_PARAM | LVIF_TEXT;
    RECT rect{};
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    } cases[] = {
        {"insert nothing", LVM_INSERTITEMW, 0, 0, -1},
        {"get nothing", LVM_GETITEMW, 0, 0, FALSE},
        {"set nothing", LVM_SETITEMW, 0, 0, FALSE},
        {"state of nothing", LVM_SETITEMSTATE, 0, 0, FALSE},
        {"state past the end", LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&item), FALSE},
        {"state before the start", LVM_SETITEMSTATE, static_cast<WPARAM>(-2), reinterpret_cast<LPARAM>(&item), FALSE},
        {"read state past the end", LVM_GETITEMSTATE, 3, LVIS_SELECTED, 0},
        {"delete past the end", LVM_DELETEITEM, 3, 0, FALSE},
        {"delete before the start", LVM_DELETEITEM, static_cast<WPARAM>(-1), 0, FALSE},
        {"text into nothing", LVM_GETITEMTEXTW, 0, 0, 0},
        {"text of nothing", LVM_SETITEMTEXTW, 0, 0, FALSE},
        {"find nothing", LVM_FINDITEMW, static_cast<WPARAM>(-1), 0, -1},
        {"rectangle into nothing", LVM_GETITEMRECT, 0, 0, FALSE},
        {"rectangle past the end", LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rect), FALSE},
        {"sub-item rectangle into nothing", LVM_GETSUBITEMRECT, 0, 0, FALSE},
        {"hit test of nothing", LVM_HITTEST, 0, 0, -1},
        {"sub-item hit test of nothing", LVM_SUBITEMHITTEST, 0, 0, -1},
        {"ensure visible past the end", LVM_ENSUREVISIBLE, 3, FALSE, FALSE},
        {"redraw backwards", LVM_REDRAWITEMS, 2, 1, FALSE},
        {"redraw past the end", LVM_REDRAWITEMS, 5, 6, FALSE},
        {"sort without a comparison", LVM_SORTITEMS, 0, 0, FALSE},
        {"insert no column", LVM_INSERTCOLUMNW, 0, 0, -1},
        {"insert a column before the start", LVM_INSERTCOLUMNW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&column), -1},
        {"get no column", LVM_GETCOLUMNW, 0, 0, FALSE},
        {"get a column past the end", LVM_GETCOLUMNW, 2, reinterpret_cast<LPARAM>(&column), FALSE},
        {"set a column past the end", LVM_SETCOLUMNW, 2, reinterpret_cast<LPARAM>(&column), FALSE},
        {"delete a column past the end", LVM_DELETECOLUMN, 2, 0, FALSE},
        {"width of a column past the end", LVM_GETCOLUMNWIDTH, 2, 0, 0},
        {"set the width of a column past the end", LVM_SETCOLUMNWIDTH, 2, 50, FALSE},
        {"order into nothing", LVM_GETCOLUMNORDERARRAY, 2, 0, FALSE},
        {"order from nothing", LVM_SETCOLUMNORDERARRAY, 2, 0, FALSE},
        {"image list of no kind", LVM_SETIMAGELIST, 9, 0, 0},
        {"width of no text", LVM_GETSTRINGWIDTHW, 0, 0, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // SendMessageW is used directly so the raw wParam and lParam reach the list unchanged.
        EXPECT_EQ(SendMessageW(list, each.message, each.wParam, each.lParam), each.expected);
    }
    EXPECT_EQ(ListView_GetItemCount(list), 3);
    EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(list)), 2);
    EXPECT_TRUE(log.notes.empty()) << log.Describe();
}

TEST_F(ListViewTest, SelectionAndFocusChangesAreToldBeforeAndAfter)
{
    MakeFilledList(3);
    LVITEMW state{};
    state.state = kBoth;
    state.stateMask = kBoth;
    // Item 1 is set through a raw LVM_SETITEMSTATE, with the index in wParam, and item 2 through
    // the macro.
    EXPECT_TRUE(SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state)));
    ListView_SetItemState(list, 2, kBoth, kBoth);
    // With LVS_SINGLESEL, selecting item 2 while item 1 holds both states nests item 1's change
    // inside item 2's. LVN_ITEMCHANGING for 2 comes first, then item 1's pair, then
    // LVN_ITEMCHANGED for 2.
    EXPECT_NOTES(log, (std::vector<Note>{
                          Changing(1, kBoth, 0),
                          Changed(1, kBoth, 0),
                          Changing(2, kBoth, 0),
                          Changing(1, 0, kBoth),
                          Changed(1, 0, kBoth),
                          Changed(2, kBoth, 0),
                      }));
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Focused(), 2);
    EXPECT_EQ(ListView_GetSelectedCount(list), 1);

    log.Clear();
    // Answering TRUE to LVN_ITEMCHANGING refuses the change. Only that note appears, and item 2
    // stays selected.
    log.Answer(LVN_ITEMCHANGING, TRUE);
    ListView_SetItemState(list, 0, kBoth, kBoth);
    EXPECT_EQ(Selected(), 2) << "refused";
    EXPECT_NOTES(log, (std::vector<Note>{Changing(0, kBoth, 0)}));

    log.Clear();
    log.Answer(LVN_ITEMCHANGING, 0);
    // Index -1 applies the change to every item. Only item 2 was selected, so only it is told. Its
    // focus stays because LVIS_SELECTED is the only state in the mask.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(Focused(), 2) << "the focus stays";
    // Setting lParam to 101, which item 1 already carries, tells nothing. Changing it to 7 tells
    // LVN_ITEMCHANGING with the old 101 and LVN_ITEMCHANGED with the new 7.
    LVITEMW same{};
    same.mask = LVIF_PARAM;
    same.iItem = 1;
    same.lParam = 101;
    ListView_SetItem(list, &same);
    same.lParam = 7;
    ListView_SetItem(list, &same);
    EXPECT_NOTES(log, (std::vector<Note>{
                          Changing(2, LVIS_FOCUSED, kBoth),
                          Changed(2, LVIS_FOCUSED, kBoth),
                          {.code = LVN_ITEMCHANGING, .item = 1, .changed = LVIF_PARAM, .param = 101},
                          {.code = LVN_ITEMCHANGED, .item = 1, .changed = LVIF_PARAM, .param = 7},
                      }));
}

TEST_F(ListViewTest, AListOfSeveralSelectionsKeepsThemAll)
{
    MakeFilledList(4, LVS_REPORT);
    // Without LVS_SINGLESEL, selecting item 2 keeps item 0 selected. Focusing item 3 takes the
    // focus from item 2 but leaves item 2 selected.
    ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
    ListView_SetItemState(list, 2, kBoth, kBoth);
    EXPECT_EQ(ListView_GetSelectedCount(list), 2);
    EXPECT_EQ(ListView_GetItemState(list, 0, kBoth), LVIS_SELECTED);
    ListView_SetItemState(list, 3, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(ListView_GetItemState(list, 2, kBoth), LVIS_SELECTED) << "one item has the focus";
    EXPECT_EQ(Focused(), 3);
}

TEST_F(ListViewTest, NextItemFindsTheStatesAskedFor)
{
    MakeFilledList(5, LVS_REPORT);
    ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
    // Items 1 and 3 are selected, and item 3 is also focused.
    ListView_SetItemState(list, 3, kBoth, kBoth);
    struct Case {
        int start;
        UINT flags;
        int expected;
    } cases[] = {
        {-1, LVNI_SELECTED, 1},          {1, LVNI_SELECTED, 3},
        {3, LVNI_SELECTED, -1},          {-1, LVNI_FOCUSED, 3},
        {3, LVNI_FOCUSED, -1},           {-1, LVNI_SELECTED | LVNI_FOCUSED, 3},
        {-1, LVNI_ALL, 0},               {2, LVNI_ALL, 3},
        {4, LVNI_ALL, -1},               {4, LVNI_ABOVE | LVNI_SELECTED, 3},
        {3, LVNI_ABOVE | LVNI_SELECTED, 1}, {1, LVNI_ABOVE | LVNI_SELECTED, -1},
        {2, LVNI_BELOW, 3},              {2, LVNI_TORIGHT, -1},
        {9, LVNI_ALL, -1},               {-5, LVNI_ALL, 0},
    };
    // The search starts after the start index, so from 1 the next selected item is 3, and from 3
    // there is none. LVNI_ALL takes the next item of any state; a start of -5 searches from the
    // beginning like -1, while 9 is past the end. LVNI_ABOVE searches upwards, finding 3 from 4
    // and 1 from 3. LVNI_BELOW from 2 gives 3, and LVNI_TORIGHT gives -1 here.
    for (const Case& each : cases) {
        SCOPED_TRACE(::testing::Message() << each.start << " " << each.flags);
        EXPECT_EQ(ListView_GetNextItem(list, each.start, each.flags), each.expected);
    }
}

TEST_F(ListViewTest, FindingByDataOrText)
{
    // The three items carry the data 100, 101 and 102.
    MakeFilledList(3);
    WCHAR apple[] = u"apple";
    WCHAR banana[] = u"Banana";
    WCHAR cherry[] = u"cherry";
    ListView_SetItemText(list, 0, 0, apple);
    ListView_SetItemText(list, 1, 0, banana);
    ListView_SetItemText(list, 2, 0, cherry);
    struct Case {
        const char* name;
        UINT flags;
        LPARAM param;
        const WCHAR* text;
        int start;
        int expected;
    } cases[] = {
        {"data from the start", LVFI_PARAM, 102, nullptr, -1, 2},
        {"data after it", LVFI_PARAM, 102, nullptr, 2, -1},
        {"data around the end", LVFI_PARAM | LVFI_WRAP, 102, nullptr, 2, 2},
        {"data from past the end, around", LVFI_PARAM | LVFI_WRAP, 100, nullptr, 7, 0},
        {"no such data", LVFI_PARAM, 999, nullptr, -1, -1},
        {"text, any case", LVFI_STRING, 0, u"banana", -1, 1},
        {"start of a text", LVFI_PARTIAL, 0, u"CH", -1, 2},
        {"whole text only", LVFI_STRING, 0, u"ch", -1, -1},
        {"data before text", LVFI_PARAM | LVFI_STRING, 100, u"cherry", -1, 0},
        {"neither", 0, 100, u"apple", -1, -1},
    };
    // The start item itself is skipped, so data 102 from item 2 is found only when LVFI_WRAP goes
    // round to item 2 again. From 7, past the end, wrapping finds 100 at 0. Text matching ignores
    // case; LVFI_PARTIAL matches a prefix, while LVFI_STRING needs the whole text. With both
    // LVFI_PARAM and LVFI_STRING the data decides, finding 100 at item 0 although the text names
    // item 2. With neither flag nothing is found.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        LVFINDINFOW find{each.flags, each.text, each.param, POINT{}, 0};
        EXPECT_EQ(ListView_FindItem(list, each.start, &find), each.expected);
    }
}

// gCompared records every pair the comparison is called with, so the test can check that it
// receives item data and not indexes.
std::vector<std::pair<LPARAM, LPARAM>> gCompared;

// Orders items by a / 10 - b / 10; for 31 and 12 that gives 3 - 1 = 2, so 31 sorts after 12. A
// direction of 2 flips the sign for a descending sort.
int CALLBACK ByTens(LPARAM a, LPARAM b, LPARAM direction)
{
    gCompared.emplace_back(a, b);
    int order = static_cast<int>(a / 10 - b / 10);
    return direction == 2 ? -order : order;
}

TEST_F(ListViewTest, SortingKeepsTheOrderOfEqualItemsAndMovesTheStates)
{
    MakeList();
    AddColumns({40});
    // The tens of these values are 3, 1, 2, 1, 3, 1.
    const LPARAM params[] = {31, 12, 25, 11, 33, 14};
    for (LPARAM param : params) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = ListView_GetItemCount(list);
        item.lParam = param;
        ListView_InsertItem(list, &item);
    }
    ListView_SetItemState(list, 2, kBoth, kBoth);  // the item with 25
    gCompared.clear();
    // Ascending by tens, with equal items kept in insertion order, gives 12, 11, 14, then 25, then
    // 31, 33. The item holding 25 moves from index 2 to 3 and takes its selection and focus along.
    EXPECT_TRUE(ListView_SortItems(list, ByTens, 1));
    EXPECT_EQ(Params(), (std::vector<LPARAM>{12, 11, 14, 25, 31, 33})) << "equal tens keep their order";
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(Focused(), 3);
    // Every argument the comparison saw must be one of the data values.
    for (const auto& [a, b] : gCompared) {
        EXPECT_NE(std::find(std::begin(params), std::end(params), a), std::end(params));
        EXPECT_NE(std::find(std::begin(params), std::end(params), b), std::end(params));
    }
    // Descending puts 31 and 33 first, in their earlier order, then 25, then 12, 11, 14. The
    // selection follows 25 to index 2.
    EXPECT_TRUE(ListView_SortItems(list, ByTens, 2));
    EXPECT_EQ(Params(), (std::vector<LPARAM>{31, 33, 25, 12, 11, 14}));
    EXPECT_EQ(Selected(), 2);
}

// Groups data by a / 7, so items in the same group compare equal and must keep their order.
int CALLBACK BySevens(LPARAM a, LPARAM b, LPARAM)
{
    return static_cast<int>(a / 7 - b / 7);
}

// Items move to their sorted places with their texts and states, whatever the cycles of
// the order are.
TEST_F(ListViewTest, SortingManyItemsMovesEachWithItsTextAndState)
{
    MakeList();
    AddColumns({40});
    std::vector<LPARAM> params;
    for (int i = 0; i < 300; ++i)
        params.push_back((i * 7919) % 1000);
    for (LPARAM param : params) {
        // The text is "t" followed by the data's digits, each ASCII digit widened to char16_t.
        std::u16string text = u"t";
        for (char c : std::to_string(param))
            text += static_cast<char16_t>(c);
        LVITEMW item{};
        item.mask = LVIF_PARAM | LVIF_TEXT;
        item.iItem = ListView_GetItemCount(list);
        item.lParam = param;
        item.pszText = text.data();
        ListView_InsertItem(list, &item);
    }
    ListView_SetItemState(list, 17, kBoth, kBoth);
    // The selected item's data is remembered, since its index changes with the sort.
    LPARAM selected = params[17];
    EXPECT_TRUE(ListView_SortItems(list, BySevens, 0));
    std::vector<LPARAM> expected = params;
    // std::stable_sort with the same grouping gives the expected order, keeping equal groups in
    // insertion order as the list must.
    std::stable_sort(expected.begin(), expected.end(), [](LPARAM a, LPARAM b) { return a / 7 < b / 7; });
    ASSERT_EQ(Params(), expected);
    // Each item's text must match its data, which shows the texts moved with their items.
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        WCHAR buffer[16] = {};
        ListView_GetItemText(list, i, 0, buffer, 16);
        std::u16string text = u"t";
        for (char c : std::to_string(expected[static_cast<size_t>(i)]))
            text += static_cast<char16_t>(c);
        ASSERT_EQ(std::u16string(buffer), text) << "item " << i;
    }
    ASSERT_GE(Selected(), 0);
    // The selected index must hold the data selected before the sort, and the focus must sit on
    // the same item.
    EXPECT_EQ(Params()[static_cast<size_t>(Selected())], selected);
    EXPECT_EQ(Focused(), Selected());
}

TEST_F(ListViewTest, DeletionsAreTold)
{
    MakeFilledList(4);
    // Item 3 is made selected and focused before the deletions.
    ListView_SetItemState(list, 3, kBoth, kBoth);
    log.Clear();
    // Deleting item 1 moves items 2 and 3 up. The focus is now on index 2, and the data reads 100,
    // 102, 103.
    EXPECT_TRUE(ListView_DeleteItem(list, 1));
    EXPECT_EQ(Focused(), 2) << "the focused item moved up";
    EXPECT_EQ(Params(), (std::vector<LPARAM>{100, 102, 103}));
    EXPECT_TRUE(ListView_DeleteAllItems(list));
    EXPECT_EQ(ListView_GetItemCount(list), 0);
    EXPECT_EQ(ListView_GetSelectedCount(list), 0);
    // Deleting all items tells LVN_DELETEALLITEMS first, with item -1. Then it tells one
    // LVN_DELETEITEM per item, from the last index down to 0.
    EXPECT_NOTES(log, (std::vector<Note>{
                          {.code = LVN_DELETEITEM, .item = 1, .param = 101},
                          {.code = LVN_DELETEALLITEMS, .item = -1},
                          {.code = LVN_DELETEITEM, .item = 2, .param = 103},
                          {.code = LVN_DELETEITEM, .item = 1, .param = 102},
                          {.code = LVN_DELETEITEM, .item = 0, .param = 100},
                      }));
    AddItems(2);
    log.Clear();
    // Answering TRUE to LVN_DELETEALLITEMS still deletes everything but leaves out the per-item
    // notes.
    log.Answer(LVN_DELETEALLITEMS, TRUE);
    EXPECT_TRUE(ListView_DeleteAllItems(list));
    EXPECT_NOTES(log, (std::vector<Note>{{.code = LVN_DELETEALLITEMS, .item = -1}})) << "TRUE spares the rest";
    AddItems(2);
    log.Clear();
    // With the answer withdrawn, destroying the window tells of the two remaining items the same
    // way a full deletion does.
    log.Answer(LVN_DELETEALLITEMS, 0);
    DestroyWindow(list);
    EXPECT_NOTES(log, (std::vector<Note>{
                          {.code = LVN_DELETEALLITEMS, .item = -1},
                          {.code = LVN_DELETEITEM, .item = 1, .param = 101},
                          {.code = LVN_DELETEITEM, .item = 0, .param = 100},
                      }))
        << "the owner hears of the items when the list is destroyed";
}

TEST_F(ListViewTest, ColumnsAreTheHeadersItemsAndCarryTheirSubItems)
{
    MakeList();
    // With no columns, deleting column 0 fails every time.
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(ListView_DeleteColumn(list, 0)) << "nothing to delete yet";
    // The header exists before any column is inserted, and it is a child of the list.
    HWND header = ListView_GetHeader(list);
    ASSERT_TRUE(header);
    EXPECT_EQ(GetParent(header), list);
    WCHAR title[] = u"Subject";
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_RIGHT;
    column.cx = 80;
    column.pszText = title;
    EXPECT_EQ(ListView_InsertColumn(list, 0, &column), 0);
    // Index 5, with one column present, appends the new column as column 1.
    EXPECT_EQ(ListView_InsertColumn(list, 5, &column), 1) << "past the end appends";
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_IMAGE;
    column.cx = 12;
    column.iImage = 2;
    EXPECT_EQ(ListView_InsertColumn(list, 2, &column), 2);
    EXPECT_EQ(Header_GetItemCount(header), 3);

    WCHAR text[16] = {};
    LVCOLUMNW got{};
    got.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM | LVCF_ORDER;
    got.pszText = text;
    got.cchTextMax = 16;
    // Column 1 returns the format, width and title it was given, with iSubItem and iOrder both 1.
    ASSERT_TRUE(ListView_GetColumn(list, 1, &got));
    EXPECT_EQ(got.fmt, LVCFMT_RIGHT);
    EXPECT_EQ(got.cx, 80);
    EXPECT_EQ(std::u16string(text), u"Subject");
    EXPECT_EQ(got.iSubItem, 1);
    EXPECT_EQ(got.iOrder, 1);
    // Column 0 was inserted with LVCFMT_RIGHT but reads back LVCFMT_LEFT.
    ListView_GetColumn(list, 0, &got);
    EXPECT_EQ(got.fmt, LVCFMT_LEFT) << "the first column is always left-aligned";
    HDITEMW headerItem{};
    headerItem.mask = HDI_FORMAT | HDI_IMAGE;
    // The column image reaches the header item as HDF_IMAGE with the same image index.
    Header_GetItem(header, 2, &headerItem);
    EXPECT_TRUE(headerItem.fmt & HDF_IMAGE) << "a column image shows in the header";
    EXPECT_EQ(headerItem.iImage, 2);

    AddItems(1);
    WCHAR second[] = u"second";
    WCHAR third[] = u"third";
    ListView_SetItemText(list, 0, 1, second);
    ListView_SetItemText(list, 0, 2, third);
    // Deleting column 1 also removes its sub-item text "second", so "third" shifts down to
    // sub-item 1.
    EXPECT_TRUE(ListView_DeleteColumn(list, 1));
    ListView_GetItemText(list, 0, 1, text, 16);
    EXPECT_EQ(std::u16string(text), u"third") << "the sub-items moved with their column";
    EXPECT_TRUE(ListView_SetColumnWidth(list, 1, 33));
    EXPECT_EQ(ListView_GetColumnWidth(list, 1), 33);
    // LVSCW_AUTOSIZE fits the column to its contents. The check allows the width of "third" in the
    // system font plus up to 10 pixels.
    EXPECT_TRUE(ListView_SetColumnWidth(list, 1, LVSCW_AUTOSIZE));
    HDC hdc = GetDC(list);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SIZE size{};
    GetTextExtentPoint32W(hdc, u"third", 5, &size);
    SelectObject(hdc, old);
    ReleaseDC(list, hdc);
    EXPECT_GE(ListView_GetColumnWidth(list, 1), size.cx);
    EXPECT_LE(ListView_GetColumnWidth(list, 1), size.cx + 10);
}

TEST_F(ListViewTest, RowsAreAsTallAsTheFont)
{
    MakeFilledList(10);
    // The heights of the system font and of a 20-pixel font are measured in the list's DC. Each
    // row is expected to be that height plus one.
    HDC hdc = GetDC(list);
    LOGFONTW big{};
    big.lfHeight = -20;
    HFONT font = CreateFontIndirectW(&big);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRICW small{};
    GetTextMetricsW(hdc, &small);
    SelectObject(hdc, font);
    TEXTMETRICW large{};
    GetTextMetricsW(hdc, &large);
    SelectObject(hdc, old);
    ReleaseDC(list, hdc);
    EXPECT_EQ(RowHeight(), small.tmHeight + 1) << "the UI font without WM_SETFONT";
    int headerWas = RowsTop();
    // The font handle travels in WPARAM, and TRUE asks for a redraw.
    SendMessageW(list, WM_SETFONT, static_cast<WPARAM>(font.value), TRUE);
    EXPECT_EQ(RowHeight(), large.tmHeight + 1);
    EXPECT_GT(RowsTop(), headerWas) << "the header grows with the font";
    EXPECT_EQ(SendMessageW(list, WM_GETFONT, 0, 0), static_cast<LRESULT>(font.value));
    // The page count is the number of rows that fit whole below the header. For example, a RowsTop
    // of 20 and a row height of 15 give (200 - 20) / 15 = 12.
    EXPECT_EQ(ListView_GetCountPerPage(list), (200 - RowsTop()) / RowHeight());
    ItemRect(1);
    EXPECT_EQ(ItemRect(1).top, RowsTop() + RowHeight());
    // The list is destroyed before the font it was given is deleted.
    DestroyWindow(list);
    DeleteObject(font);
}

TEST_F(ListViewTest, AnOwnerDrawnListAsksItsParentForTheRowHeight)
{
    // measuredHeight is set before the list exists, so it is already in place when the owner-drawn
    // list asks its parent for the row height.
    log.measuredHeight = 23;
    MakeFilledList(3, LVS_REPORT | LVS_OWNERDRAWFIXED);
    EXPECT_EQ(RowHeight(), 23);
}

TEST_F(ListViewTest, TheHeaderComesAndGoesWithItsStyle)
{
    MakeFilledList(3);
    HWND header = ListView_GetHeader(list);
    int top = RowsTop();
    EXPECT_GT(top, 0);
    EXPECT_TRUE(IsWindowVisible(header));
    // Setting LVS_NOCOLUMNHEADER on the live window hides the header and moves the rows up to 0.
    // Clearing it brings both back.
    SetWindowLongW(list, GWL_STYLE, GetWindowLongW(list, GWL_STYLE) | LVS_NOCOLUMNHEADER);
    EXPECT_EQ(RowsTop(), 0);
    EXPECT_FALSE(IsWindowVisible(header));
    SetWindowLongW(list, GWL_STYLE, GetWindowLongW(list, GWL_STYLE) & ~LVS_NOCOLUMNHEADER);
    EXPECT_EQ(RowsTop(), top);
    EXPECT_TRUE(IsWindowVisible(header));
}

TEST_F(ListViewTest, EnsureVisibleScrollsByWholeRows)
{
    MakeFilledList(50);
    // With 50 items the list scrolls. Item perPage is the first item not wholly shown.
    int perPage = ListView_GetCountPerPage(list);
    int rowsHeight = 200 - RowsTop();
    // A whole number of rows would leave no partly visible item, and the next two checks would
    // lose their meaning.
    ASSERT_GT(rowsHeight % RowHeight(), 0) << "the fixture wants a partly visible last row";
    // TRUE accepts a partly visible item, so nothing scrolls. FALSE needs the item whole, so the
    // list scrolls one row.
    EXPECT_TRUE(ListView_EnsureVisible(list, perPage, TRUE));
    EXPECT_EQ(ListView_GetTopIndex(list), 0) << "partly visible is enough when asked";
    EXPECT_TRUE(ListView_EnsureVisible(list, perPage, FALSE));
    EXPECT_EQ(ListView_GetTopIndex(list), 1) << "a partly visible item is not visible";
    // For an item below the page, the list scrolls just enough to show it as the last whole row.
    // With a perPage of 12, item 30 gives top 19, showing rows 19 to 30.
    EXPECT_TRUE(ListView_EnsureVisible(list, 30, FALSE));
    EXPECT_EQ(ListView_GetTopIndex(list), 30 - perPage + 1);
    // An item above the page is brought to the top.
    EXPECT_TRUE(ListView_EnsureVisible(list, 3, TRUE));
    EXPECT_EQ(ListView_GetTopIndex(list), 3);
    // The last item puts the top at 50 - perPage, the furthest the list scrolls.
    EXPECT_TRUE(ListView_EnsureVisible(list, 49, FALSE));
    EXPECT_EQ(ListView_GetTopIndex(list), 50 - perPage);
    // The vertical bar counts in rows: range up to 49, page size perPage, and position equal to
    // the top index.
    SCROLLINFO bar{sizeof bar, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &bar));
    EXPECT_EQ(bar.nMax, 49);
    EXPECT_EQ(static_cast<int>(bar.nPage), perPage);
    EXPECT_EQ(bar.nPos, 50 - perPage);
}

TEST_F(ListViewTest, ScrollRoundsToWholeRows)
{
    MakeFilledList(50);
    int height = RowHeight();
    struct Case {
        int dy;
        int top;
    } cases[] = {{height, 1}, {height / 2 + height % 2, 2}, {height / 2 - 1, 2}, {-3 * height, 0}, {1000 * height, -1}};
    // last is the highest top index, the one that leaves the final page full.
    int last = 50 - ListView_GetCountPerPage(list);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.dy);
        EXPECT_TRUE(ListView_Scroll(list, 0, each.dy));
        EXPECT_EQ(ListView_GetTopIndex(list), each.top < 0 ? last : each.top);
    }
}

TEST_F(ListViewTest, TheScrollBarScrollsByStylus)
{
    MakeFilledList(50);
    RECT client;
    GetClientRect(list, &client);
    // The vertical bar takes room from the client area, so the client's right edge is under 240.
    EXPECT_LT(client.right, 240) << "the vertical bar takes its room";
    // 234,194 is at the bottom of the bar, on its down arrow, scrolling one row. 234,150 is on the
    // track below the thumb, scrolling one page.
    commctrltest::Tap(234, 194);
    EXPECT_EQ(ListView_GetTopIndex(list), 1) << "the down arrow";
    commctrltest::Tap(234, 150);
    EXPECT_EQ(ListView_GetTopIndex(list), 1 + ListView_GetCountPerPage(list)) << "the track below the thumb";
    // SB_TOP and SB_BOTTOM go to index 0 and to the last top.
    SendMessageW(list, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(ListView_GetTopIndex(list), 0);
    SendMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(ListView_GetTopIndex(list), 50 - ListView_GetCountPerPage(list));
}

// Describes one hit-test point: x, its row, and the item, sub-item and flags that
// LVM_SUBITEMHITTEST must give.
struct HitCase {
    const char* name;
    int x;
    int row;  // the row under the point, from the top (-1: above the rows)
    int item, subItem;
    UINT flags;
    int plainItem;  // what LVM_HITTEST finds
};

TEST_F(ListViewTest, HitTestsFindItemsAndColumns)
{
    // The columns span x 0–40 and 40–100. Without full-row select, a point in the second column is
    // found by the sub-item hit test but not by the plain one. Points right of 100 or below the
    // three rows hit nothing, and a point on the header is above the rows.
    const HitCase plain[] = {
        {"first column", 10, 1, 1, 0, LVHT_ONITEMLABEL, 1},
        {"second column", 60, 0, 0, 1, LVHT_ONITEMLABEL, -1},
        {"right of the columns", 150, 0, -1, -1, LVHT_NOWHERE, -1},
        {"below the items", 10, 5, -1, -1, LVHT_NOWHERE, -1},
        {"on the header", 10, -1, -1, -1, LVHT_ABOVE, -1},
    };
    // With LVS_EX_FULLROWSELECT the plain hit test also finds the row from the second column. A
    // point right of the columns on a row hits it as a label, with sub-item -1.
    const HitCase wholeRows[] = {
        {"second column", 60, 0, 0, 1, LVHT_ONITEMLABEL, 0},
        {"right of the columns", 150, 2, 2, -1, LVHT_ONITEMLABEL, 2},
        {"below the items", 150, 5, -1, -1, LVHT_NOWHERE, -1},
    };
    // Each style gets its own list, destroyed after its cases.
    for (DWORD extended : {DWORD(0), LVS_EX_FULLROWSELECT}) {
        MakeFilledList(3);
        ListView_SetExtendedListViewStyle(list, extended);
        for (const HitCase& each : extended ? std::vector<HitCase>(std::begin(wholeRows), std::end(wholeRows))
                                            : std::vector<HitCase>(std::begin(plain), std::end(plain))) {
            SCOPED_TRACE(each.name);
            // The point is 2 pixels into its row, or 2 pixels above the first row for -1, which
            // lands on the header.
            int y = each.row < 0 ? RowsTop() - 2 : RowsTop() + each.row * RowHeight() + 2;
            LVHITTESTINFO hit{POINT{each.x, y}, 0, 0, 0};
            EXPECT_EQ(ListView_SubItemHitTest(list, &hit), each.item);
            EXPECT_EQ(hit.iItem, each.item);
            EXPECT_EQ(hit.iSubItem, each.subItem);
            EXPECT_EQ(hit.flags, each.flags);
            EXPECT_EQ(ListView_HitTest(list, &hit), each.plainItem);
        }
        DestroyWindow(list);
    }
}

TEST_F(ListViewTest, ItemRectanglesFollowTheColumns)
{
    MakeFilledList(3);
    // top is where the second row begins.
    int top = RowsTop() + RowHeight();
    RECT rect = ItemRect(1);
    EXPECT_EQ(rect.left, 0);
    // The bounds span both columns, 40 + 60 = 100, while the label covers only column 0.
    EXPECT_EQ(rect.right, 100) << "the columns' span";
    EXPECT_EQ(rect.top, top);
    rect = ItemRect(1, LVIR_LABEL);
    EXPECT_EQ(rect.right, 40) << "the first column";
    RECT sub{};
    ASSERT_TRUE(ListView_GetSubItemRect(list, 1, 1, LVIR_BOUNDS, &sub));
    EXPECT_EQ(sub.left, 40);
    EXPECT_EQ(sub.right, 100);
    ASSERT_TRUE(ListView_GetSubItemRect(list, 1, 0, LVIR_BOUNDS, &sub));
    EXPECT_EQ(sub.right, 100) << "sub-item 0 answers with the whole row";
    EXPECT_FALSE(ListView_GetSubItemRect(list, 1, 2, LVIR_BOUNDS, &sub));
    EXPECT_FALSE(ListView_GetItemRect(list, 1, &sub, 7)) << "no such part";
    // With the order 1, 0 the 60-wide column 1 shows first at 0–60, and column 0's label starts at
    // 60.
    int order[] = {1, 0};
    EXPECT_TRUE(ListView_SetColumnOrderArray(list, 2, order));
    ListView_GetSubItemRect(list, 1, 1, LVIR_BOUNDS, &sub);
    EXPECT_EQ(sub.left, 0) << "the second column shows first";
    EXPECT_EQ(ItemRect(1, LVIR_LABEL).left, 60);
    // An order naming column 1 twice is refused.
    int bad[] = {1, 1};
    EXPECT_FALSE(ListView_SetColumnOrderArray(list, 2, bad));
}

TEST_F(ListViewTest, TheStylusSelectsAndTells)
{
    MakeFilledList(3, LVS_REPORT | LVS_SINGLESEL);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    // Only these codes are recorded; the list's other notifications stay out of the notes.
    log.Only({LVN_ITEMCHANGING, LVN_ITEMCHANGED, NM_CLICK, NM_DBLCLK, NM_RCLICK, LVN_ITEMACTIVATE, LVN_BEGINDRAG});
    // The y values are 3 pixels into rows 0, 1 and 2.
    int y0 = RowsTop() + 3;
    int y1 = y0 + RowHeight();
    int y2 = y1 + RowHeight();
    // x 50 is in the second column. With full-row select that tap selects row 1, and NM_CLICK
    // carries sub-item 1, the data 101 and the point. The second tap moves the selection to row 2.
    // The third tap, three rows below the last item, clears the selection but keeps item 2's
    // focus, and tells NM_CLICK with item -1.
    commctrltest::Tap(50, y1);
    commctrltest::Tap(10, y2);
    commctrltest::Tap(10, y2 + 3 * RowHeight());
    EXPECT_NOTES(log, (std::vector<Note>{
                          Changing(1, kBoth, 0),
                          Changed(1, kBoth, 0),
                          {.code = NM_CLICK, .item = 1, .subItem = 1, .param = 101, .x = 50, .y = y1, .keys = 0},
                          Changing(2, kBoth, 0),
                          Changing(1, 0, kBoth),
                          Changed(1, 0, kBoth),
                          Changed(2, kBoth, 0),
                          {.code = NM_CLICK, .item = 2, .subItem = 0, .x = 10, .y = y2},
                          Changing(2, LVIS_FOCUSED, kBoth),
                          Changed(2, LVIS_FOCUSED, kBoth),
                          {.code = NM_CLICK, .item = -1, .x = 10, .y = y2 + 3 * RowHeight()},
                      }));
    EXPECT_EQ(GetFocus(), list) << "a tap gives the list the focus";

    log.Clear();
    // On the double tap, item 0 gains both states while item 2 loses its focus. NM_CLICK,
    // NM_DBLCLK and LVN_ITEMACTIVATE then follow.
    commctrltest::DoubleTap(10, y0);
    EXPECT_NOTES(log, (std::vector<Note>{
                          Changing(0, kBoth, 0),
                          Changing(2, 0, LVIS_FOCUSED),
                          Changed(2, 0, LVIS_FOCUSED),
                          Changed(0, kBoth, 0),
                          Told(NM_CLICK, 0),
                          Told(NM_DBLCLK, 0, 0),
                          Told(LVN_ITEMACTIVATE, 0, 0),
                      }));

    log.Clear();
    // A hold on row 2's second column selects the row and tells NM_RCLICK with sub-item 1 in place
    // of a click.
    commctrltest::Hold(70, y2);
    EXPECT_NOTES(log, (std::vector<Note>{
                          Changing(2, kBoth, 0),
                          Changing(0, 0, kBoth),
                          Changed(0, 0, kBoth),
                          Changed(2, kBoth, 0),
                          {.code = NM_RCLICK, .item = 2, .subItem = 1, .x = 70, .y = y2},
                      }))
        << "no NM_CLICK after a hold";

    log.Clear();
    // The drag starts on row 1, which is selected before LVN_BEGINDRAG is told with the starting
    // point.
    commctrltest::Drag(POINT{10, y1}, POINT{10, y2 + 6}, 2);
    EXPECT_NOTES(log, (std::vector<Note>{
                          Changing(1, kBoth, 0),
                          Changing(2, 0, kBoth),
                          Changed(2, 0, kBoth),
                          Changed(1, kBoth, 0),
                          {.code = LVN_BEGINDRAG, .item = 1, .x = 10, .y = y1},
                      }))
        << "no NM_CLICK after a drag";
}

TEST_F(ListViewTest, AnUnansweredHoldGoesOnAsAContextMenu)
{
    MakeFilledList(3);
    // The recorder is cleared before each hold, so only what that hold produced is counted.
    auto& recorder = usertest::MessageRecorder::Instance();
    recorder.Clear();
    commctrltest::Hold(10, RowsTop() + 2);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].message, WM_CONTEXTMENU);
    recorder.Clear();
    // Answering TRUE to NM_RCLICK stops the WM_CONTEXTMENU.
    log.Answer(NM_RCLICK, TRUE);
    commctrltest::Hold(10, RowsTop() + 2);
    EXPECT_TRUE(recorder.Messages().empty()) << "answered: the parent has dealt with it";
}

TEST_F(ListViewTest, TheAltKeyRidesAlongWithATap)
{
    MakeFilledList(3);
    log.Only({NM_CLICK});
    // Alt is injected as held down before the tap and released after it, so NM_CLICK carries
    // LVKF_ALT.
    platform::InputEvent alt;
    alt.type = platform::InputEvent::Type::KeyDown;
    alt.key = VK_MENU;
    platform::Display::Instance().Inject(alt);
    commctrltest::Tap(10, RowsTop() + 2);
    alt.type = platform::InputEvent::Type::KeyUp;
    platform::Display::Instance().Inject(alt);
    usertest::Pump();
    EXPECT_NOTES(log, (std::vector<Note>{{.code = NM_CLICK, .item = 0, .keys = LVKF_ALT}}));
}

// Describes one key press: the focus and top index set before the key, the key itself, and the
// focus and top expected after it.
struct KeyCase {
    const char* name;
    int focus;  // -1: none
    int top;
    UINT key;
    int newFocus;
    int newTop;  // -1: the top that shows the last item at the bottom
};

TEST_F(ListViewTest, KeysMoveTheSelectionAndScrollItIntoView)
{
    MakeFilledList(30);
    int page = ListView_GetCountPerPage(list);
    // Down at the bottom of the page scrolls one row. Page down from the top stops at the last
    // whole row without scrolling. From there it moves page - 1 further, to 2 * page - 2, and
    // scrolls so that item is the last whole row, top page - 1. Page up mirrors this upwards. Down
    // with no focus goes to item 0, and a letter moves nothing.
    const KeyCase cases[] = {
        {"down", 0, 0, VK_DOWN, 1, 0},
        {"up at the top", 0, 0, VK_UP, 0, 0},
        {"down at the bottom of the page", page - 1, 0, VK_DOWN, page, 1},
        {"end", 3, 0, VK_END, 29, -1},
        {"home", 20, 10, VK_HOME, 0, 0},
        {"page down to the bottom of the page", 0, 0, VK_NEXT, page - 1, 0},
        {"page down from the bottom of the page", page - 1, 0, VK_NEXT, 2 * page - 2, page - 1},
        {"page up to the top of the page", 8, 5, VK_PRIOR, 5, 5},
        {"page up from the top of the page", 12, 12, VK_PRIOR, 12 - page + 1, 12 - page + 1},
        {"down without a focus", -1, 0, VK_DOWN, 0, 0},
        {"a letter moves nothing", 4, 0, 'A', 4, 0},
    };
    // The list needs the keyboard focus for the keys to reach it.
    SetFocus(list);
    for (const KeyCase& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case starts with no selection, then selects and focuses the given item, or takes
        // the focus from whichever item has it.
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
        if (each.focus >= 0)
            ListView_SetItemState(list, each.focus, kBoth, kBoth);
        else
            ListView_SetItemState(list, Focused(), 0, LVIS_FOCUSED);
        // The list scrolls by whole rows from the current top to the top asked for, and the assert
        // checks it got there.
        ListView_Scroll(list, 0, (each.top - ListView_GetTopIndex(list)) * RowHeight());
        ASSERT_EQ(ListView_GetTopIndex(list), each.top);
        log.Clear();
        commctrltest::PressKey(each.key);
        EXPECT_EQ(Focused(), each.newFocus);
        EXPECT_EQ(Selected(), each.newFocus);
        EXPECT_EQ(ListView_GetTopIndex(list), each.newTop < 0 ? 30 - page : each.newTop);
        // Every key, even one that moves nothing, tells LVN_KEYDOWN before anything else.
        ASSERT_FALSE(log.notes.empty());
        EXPECT_EQ(log.notes.front().code, LVN_KEYDOWN) << "the parent hears of the key first";
        EXPECT_EQ(log.notes.front().key, static_cast<long long>(each.key));
    }
    // Enter on the focused item 2 tells NM_RETURN and then activates the item.
    ListView_SetItemState(list, 2, kBoth, kBoth);
    log.Clear();
    commctrltest::PressKey(VK_RETURN);
    EXPECT_NOTES(log, (std::vector<Note>{
                          {.code = LVN_KEYDOWN, .key = VK_RETURN},
                          {.code = NM_RETURN},
                          Told(LVN_ITEMACTIVATE, 2),
                      }));
}

// The parent paints each owner-drawn row white and inverts the selected one.
void PaintRow(const DRAWITEMSTRUCT& draw)
{
    FillRect(draw.hDC, &draw.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // DSTINVERT turns the white row black, which the pixel checks below look for.
    if (draw.itemState & ODS_SELECTED)
        PatBlt(draw.hDC, draw.rcItem.left, draw.rcItem.top, draw.rcItem.right - draw.rcItem.left,
               draw.rcItem.bottom - draw.rcItem.top, DSTINVERT);
}

// While a header divider is dragged the rows keep being drawn: each step of the drag
// repaints them in the new column widths, and a sibling beneath stays painted.
TEST_F(ListViewTest, OwnerDrawnRowsKeepPaintingWhileADividerIsDragged)
{
    // Each row is painted white with a black mark from its left + 2 to left + 20. So x 10 on a row
    // reads black whenever the row was drawn.
    auto paintText = [](const DRAWITEMSTRUCT& draw) {
        FillRect(draw.hDC, &draw.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT mark{draw.rcItem.left + 2, draw.rcItem.top + 2, draw.rcItem.left + 20, draw.rcItem.bottom - 2};
        FillRect(draw.hDC, &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    };
    log.onDrawItem = paintText;
    MakeList(LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    AddColumns({100, 125});
    AddItems(20);
    // The status bar is a sibling under the same parent. Its pixel must stay non-white while the
    // list repaints.
    HWND status = CreateWindowExW(0, STATUSCLASSNAMEW, u"3 tasks", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, log.parent,
                                  HMENU(8u), HINSTANCE(), nullptr);
    usertest::Pump();
    RECT header{};
    GetWindowRect(ListView_GetHeader(list), &header);
    // The divider lies at the right edge of column 0, 100 pixels in, at the header's middle in the
    // screen coordinates GetWindowRect gives.
    POINT divider{ListView_GetColumnWidth(list, 0), (header.top + header.bottom) / 2};
    RECT bar{};
    GetWindowRect(status, &bar);
    int rowY = RowsTop() + RowHeight() / 2;
    bartest::Press(divider);
    for (int step = 1; step <= 3; ++step) {
        // log.drawn is cleared each step, so a non-empty list proves the rows were drawn again for
        // that step.
        log.drawn.clear();
        bartest::MoveTo(POINT{divider.x + 10 * step, divider.y});
        usertest::Pump();
        EXPECT_FALSE(log.drawn.empty()) << "step " << step << ": the rows are drawn again";
        EXPECT_EQ(commctrltest::ScreenPixel(10, rowY), kBlack) << "step " << step << ": the row's mark";
        EXPECT_NE(commctrltest::ScreenPixel(bar.left + 10, (bar.top + bar.bottom) / 2), kWhite)
            << "step " << step << ": the status bar";
    }
    bartest::Release(POINT{divider.x + 30, divider.y});
    usertest::Pump();
    // Released 30 pixels to the right, column 0 ends 100 + 30 = 130 wide.
    EXPECT_EQ(ListView_GetColumnWidth(list, 0), divider.x + 30);
    // And while a column is dragged to another place.
    POINT item{20, divider.y};
    // Pressing at x 20 on column 0's header item and moving 25 pixels per step drags the column
    // itself.
    bartest::Press(item);
    for (int step = 1; step <= 3; ++step) {
        bartest::MoveTo(POINT{item.x + 25 * step, item.y});
        usertest::Pump();
        EXPECT_EQ(commctrltest::ScreenPixel(10, rowY), kBlack) << "drag step " << step << ": the row's mark";
        EXPECT_NE(commctrltest::ScreenPixel(bar.left + 10, (bar.top + bar.bottom) / 2), kWhite)
            << "drag step " << step << ": the status bar";
    }
    bartest::Release(POINT{item.x + 75, item.y});
    usertest::Pump();
}

TEST_F(ListViewTest, OwnerDrawnRowsAreDrawnByTheParentOnlyWhereSeen)
{
    log.onDrawItem = PaintRow;
    MakeFilledList(40, LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED);
    ListView_SetItemState(list, 2, kBoth, kBoth);
    log.drawn.clear();
    InvalidateRect(list, nullptr, TRUE);
    usertest::Pump();
    // visible counts rows that show at all, whole or partly. For example, a RowsTop of 20 and a
    // height of 14 give (180 + 13) / 14 = 13 rows.
    int visible = (200 - RowsTop() + RowHeight() - 1) / RowHeight();
    RECT client;
    GetClientRect(list, &client);
    // A full repaint draws only the visible rows, in order from row 0.
    ASSERT_EQ(static_cast<int>(log.drawn.size()), visible) << "the rows in sight, the last partly";
    for (size_t i = 0; i < log.drawn.size(); ++i) {
        const auto& drawn = log.drawn[i];
        EXPECT_EQ(drawn.itemID, i);
        EXPECT_EQ(drawn.itemData, 100 + i);
        EXPECT_EQ(drawn.rcItem.left, 0);
        EXPECT_EQ(drawn.rcItem.right, client.right) << "across the whole width";
        EXPECT_EQ(drawn.rcItem.top, RowsTop() + static_cast<int>(i) * RowHeight());
        // Without the keyboard focus only item 2 is drawn as selected, and no row gets ODS_FOCUS.
        EXPECT_EQ(drawn.itemState, i == 2 ? static_cast<UINT>(ODS_SELECTED) : 0u) << "no focus look without the focus";
    }
    // Once the list has the focus, item 2 is drawn again with ODS_SELECTED and ODS_FOCUS.
    SetFocus(list);
    log.drawn.clear();
    usertest::Pump();
    ASSERT_FALSE(log.drawn.empty());
    bool focusDrawn = false;
    for (const auto& drawn : log.drawn)
        focusDrawn |= drawn.itemID == 2 && drawn.itemState == (ODS_SELECTED | ODS_FOCUS);
    EXPECT_TRUE(focusDrawn);

    // x 200 is past the columns' 100 pixels. The selected row 2 is still black there because each
    // row is drawn and inverted across the whole width, while row 3 stays white.
    int y = RowsTop() + 2 * RowHeight() + 2;
    EXPECT_EQ(commctrltest::ScreenPixel(200, y), kBlack) << "the selected row, inverted beyond the last column";
    EXPECT_EQ(commctrltest::ScreenPixel(200, y + RowHeight()), kWhite);

    log.drawn.clear();
    // Redrawing item 5 alone produces exactly one WM_DRAWITEM.
    ListView_RedrawItems(list, 5, 5);
    usertest::Pump();
    ASSERT_EQ(log.drawn.size(), 1u);
    EXPECT_EQ(log.drawn[0].itemID, 5u);

    log.drawn.clear();
    // While WM_SETREDRAW is FALSE, neither new items nor a state change draws anything. Turning it
    // back on redraws every visible row.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    AddItems(3);
    ListView_SetItemState(list, 0, kBoth, kBoth);
    usertest::Pump();
    EXPECT_TRUE(log.drawn.empty()) << "nothing drawn while redrawing is off";
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    usertest::Pump();
    EXPECT_EQ(static_cast<int>(log.drawn.size()), visible);
}

TEST_F(ListViewTest, PlainRowsShowTextImagesAndTheSelection)
{
    MakeFilledList(3, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    // The image list gets two 8x8 images cut from the 16-pixel strip.
    HIMAGELIST small = ImageList_Create(8, 8, ILC_COLOR, 2, 0);
    HBITMAP strip = MakeBitmap(16, 8, [](int x, int) { return x < 8 ? 0xFF0000 : 0x00FF00; });
    ImageList_Add(small, strip, HBITMAP());
    DeleteObject(strip);
    ListView_SetImageList(list, small, LVSIL_SMALL);
    // LVS_EX_SUBITEMIMAGES lets sub-item 1 of item 1 show image 1.
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES);
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = 1;
    item.iSubItem = 1;
    item.iImage = 1;
    ListView_SetItem(list, &item);
    WCHAR text[] = u"WWWW";
    ListView_SetItemText(list, 0, 0, text);
    usertest::Pump();
    using commctrltest::ScreenPixel;
    int y0 = RowsTop() + RowHeight() / 2;
    int y1 = y0 + RowHeight();
    // x 4 falls in item 0's image; the item was inserted with only LVIF_PARAM yet shows image 0. x
    // 44 is in row 1's second column, inside the sub-item's image.
    EXPECT_EQ(ScreenPixel(4, y0), 0xFF0000) << "item images show image 0 unless told otherwise";
    EXPECT_EQ(ScreenPixel(44, y1), 0x00FF00) << "the sub-item's image";
    // Any pixel between x 12 and 39 whose low byte is under 0x40 counts as the text "WWWW" having
    // been drawn.
    bool textDrawn = false;
    for (int x = 12; x < 40; ++x)
        textDrawn |= (ScreenPixel(x, y0) & 0xFF) < 0x40;
    EXPECT_TRUE(textDrawn);

    // With LVS_SHOWSELALWAYS a selected row stays marked while the list lacks the focus.
    ListView_SetItemState(list, 1, kBoth, kBoth);
    usertest::Pump();
    EXPECT_EQ(ScreenPixel(80, y1), 0xC0C0C0) << "without the focus, the face colour (LVS_SHOWSELALWAYS)";
    SetFocus(list);
    usertest::Pump();
    // x 80 is inside the columns (0–100), and 150 is past them.
    EXPECT_EQ(ScreenPixel(80, y1), kNavy) << "with the focus, the selection colour across the columns";
    EXPECT_EQ(ScreenPixel(150, y1), kWhite) << "not beyond them";
    EXPECT_NE(ScreenPixel(44, y1), 0x00FF00) << "a selected image is blended";
    DestroyWindow(list);
    // Destroying the list destroys the image list it was given, so its count reads 0, as a
    // destroyed list's does in ImageListTest.
    EXPECT_EQ(ImageList_GetImageCount(small), 0) << "the list took its image list along";
}

TEST_F(ListViewTest, SharedImageListsOutliveTheList)
{
    MakeFilledList(1, LVS_REPORT | LVS_SHAREIMAGELISTS);
    HIMAGELIST small = ImageList_Create(8, 8, ILC_COLOR, 1, 0);
    ImageList_SetImageCount(small, 1);
    // The first call returns the previous image list, which is none, so it reads as false.
    EXPECT_FALSE(ListView_SetImageList(list, small, LVSIL_SMALL));
    EXPECT_EQ(ListView_SetImageList(list, small, LVSIL_SMALL), small) << "the previous list comes back";
    // With LVS_SHAREIMAGELISTS the image list outlives the list with its image intact, and the
    // test must destroy it.
    DestroyWindow(list);
    EXPECT_EQ(ImageList_GetImageCount(small), 1);
    ImageList_Destroy(small);
}

TEST_F(ListViewTest, TheHeaderSpeaksThroughTheList)
{
    MakeFilledList(3);
    RECT first = ItemRect(0);
    // headerY lies halfway between the list's top and the first row, on the header.
    int headerY = first.top / 2;
    // x 70 is on column 1 (40–100). The list tells LVN_COLUMNCLICK from itself, and the header's
    // HDN_ITEMCLICKW is also passed on.
    commctrltest::Tap(70, headerY);
    EXPECT_NOTES(log, (std::vector<Note>{
                          {.code = LVN_COLUMNCLICK, .from = 'L', .item = -1, .subItem = 1},
                          {.code = HDN_ITEMCLICKW, .from = 'H', .item = 1},
                      }));

    log.Clear();
    log.Only({HDN_BEGINTRACKW, HDN_ENDTRACKW, HDN_BEGINDRAG, HDN_ENDDRAG});
    // Dragging from x 39, column 0's divider, to 59 widens column 0 from 40 to 60, and each row's
    // label follows.
    commctrltest::Drag(POINT{39, headerY}, POINT{59, headerY}, 2);
    EXPECT_EQ(ListView_GetColumnWidth(list, 0), 60);
    EXPECT_EQ(ItemRect(0, LVIR_LABEL).right, 60) << "the rows follow the header";
    // With HDN_ENDTRACKW refused, the drag to 89 is told with width 90, but the column stays 60.
    log.Answer(HDN_ENDTRACKW, TRUE);
    commctrltest::Drag(POINT{59, headerY}, POINT{89, headerY}, 2);
    EXPECT_EQ(ListView_GetColumnWidth(list, 0), 60) << "refused at the end: back as it was";
    EXPECT_NOTES(log, (std::vector<Note>{
                          {.code = HDN_BEGINTRACKW, .from = 'H', .item = 0, .width = 40},
                          {.code = HDN_ENDTRACKW, .from = 'H', .item = 0, .width = 60},
                          {.code = HDN_BEGINTRACKW, .from = 'H', .item = 0, .width = 60},
                          {.code = HDN_ENDTRACKW, .from = 'H', .item = 0, .width = 90},
                      }));

    log.Clear();
    // Dragging column 0's header item from x 20 to 110 does nothing without LVS_EX_HEADERDRAGDROP.
    // With it, column 0 moves behind column 1, whose 60 pixels put column 0's label at x 60.
    commctrltest::Drag(POINT{20, headerY}, POINT{110, headerY}, 3);
    int order[2] = {};
    ListView_GetColumnOrderArray(list, 2, order);
    EXPECT_EQ(order[0], 0) << "no dragging without LVS_EX_HEADERDRAGDROP";
    EXPECT_TRUE(log.notes.empty()) << log.Describe();
    ListView_SetExtendedListViewStyle(list, LVS_EX_HEADERDRAGDROP);
    commctrltest::Drag(POINT{20, headerY}, POINT{110, headerY}, 3);
    ListView_GetColumnOrderArray(list, 2, order);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 0);
    EXPECT_NOTES(log, (std::vector<Note>{
                          {.code = HDN_BEGINDRAG, .from = 'H', .item = 0},
                          {.code = HDN_ENDDRAG, .from = 'H', .item = 0, .order = 1},
                      }));
    EXPECT_EQ(ItemRect(0, LVIR_LABEL).left, 60) << "the first column now shows second";
}

TEST_F(ListViewTest, AListDestroyedByItsParentMidwayStopsCleanly)
{
    // Each code makes the parent destroy the list from inside its handler, in the middle of the
    // work that sent it.
    const UINT codes[] = {NM_CLICK, LVN_KEYDOWN, LVN_ITEMCHANGING, LVN_DELETEITEM};
    for (UINT code : codes) {
        SCOPED_TRACE(commctrltest::CodeName(code));
        MakeFilledList(5);
        SetFocus(list);
        // The IsWindow check keeps the handler from destroying the list a second time if the code
        // comes again.
        log.onNotify = [this, code](const NMHDR& header) {
            if (header.code == code && IsWindow(list))
                DestroyWindow(list);
        };
        // A tap raises both NM_CLICK and LVN_ITEMCHANGING, a down arrow raises LVN_KEYDOWN, and
        // deleting all items raises LVN_DELETEITEM.
        if (code == NM_CLICK || code == LVN_ITEMCHANGING)
            commctrltest::Tap(10, RowsTop() + 2);
        else if (code == LVN_KEYDOWN)
            commctrltest::PressKey(VK_DOWN);
        else
            ListView_DeleteAllItems(list);
        // The list must be gone once the call returns, and the handler is cleared before the next
        // code makes a new list.
        EXPECT_FALSE(IsWindow(list));
        log.onNotify = nullptr;
    }
}

// The task list's own look: an owner-drawn list under a header with image columns and a
// sort arrow. Also written as PNGs at both screen sizes when VARNOCK_TEST_DIR is set.
TEST_F(ListViewTest, AnOwnerDrawnListWithItsHeaderLooksRight)
{
    HWND list = MakeList(LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED, RECT{0, 0, 240, 320});
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_SUBITEMIMAGES);
    // In the 36-pixel strip, image 0 is a black square from 2 to 9 within its 12 pixels. Image 1
    // has a 2-pixel-wide stroke at columns 5 and 6 over rows 1 to 7, plus rows 9 and 10. Image 2
    // is plain.
    HIMAGELIST headerImages = ImageList_Create(12, 12, ILC_COLOR, 3, 0);
    HBITMAP strip = MakeBitmap(36, 12, [](int x, int y) -> DWORD {
        int cx = x % 12;
        bool mark = cx >= 5 && cx < 7 && ((y >= 1 && y < 8) || (y >= 9 && y < 11));
        if (x < 12)
            return (cx >= 2 && cx < 10 && y >= 2 && y < 10) ? 0x000000 : 0xC0C0C0;
        if (x < 24)
            return mark ? 0xFF0000 : 0xC0C0C0;
        return 0xC0C0C0;
    });
    ImageList_Add(headerImages, strip, HBITMAP());
    DeleteObject(strip);
    ListView_SetImageList(list, headerImages, LVSIL_HEADER);
    // Columns 0 and 1 are 12 wide with images, column 2 "Due" is 40 and column 3 "Subject" is 150,
    // so column 3 spans x 64 to 214.
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_IMAGE;
    column.cx = 12;
    column.iImage = 0;
    ListView_InsertColumn(list, 0, &column);
    column.iImage = 1;
    ListView_InsertColumn(list, 1, &column);
    WCHAR due[] = u"Due";
    WCHAR subject[] = u"Subject";
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.cx = 40;
    column.pszText = due;
    ListView_InsertColumn(list, 2, &column);
    column.cx = 150;
    column.pszText = subject;
    ListView_InsertColumn(list, 3, &column);
    // Row y of the arrow covers x from y to 6 - y: 7 pixels in the top row, then 5, 3 and 1.
    HBITMAP arrow = MakeBitmap(7, 4, [](int x, int y) -> DWORD { return x >= y && x < 7 - y ? 0x000000 : 0xC0C0C0; });
    HDITEMW sorted{};
    sorted.mask = HDI_FORMAT | HDI_BITMAP;
    sorted.fmt = HDF_STRING | HDF_BITMAP | HDF_BITMAP_ON_RIGHT;
    sorted.hbm = arrow;
    Header_SetItem(ListView_GetHeader(list), 3, &sorted);
    // Each item is inserted at the top with data 29 - i, so item k ends up with data k.
    for (int i = 0; i < 30; ++i) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = 0;
        item.lParam = 29 - i;
        ListView_InsertItem(list, &item);
    }
    const char16_t* subjects[] = {u"Buy milk", u"Call the plumber about the kitchen sink", u"Write report",
                                  u"Book flights", u"Renew passport", u"Water the plants"};
    // The parent lays out each row's cells in the current column order from their widths. Column 0
    // gets a box frame, column 2 a fixed date text, and column 3 a subject chosen by the item's
    // data modulo 6. A selected row is inverted last, over its contents.
    log.onDrawItem = [&](const DRAWITEMSTRUCT& draw) {
        FillRect(draw.hDC, &draw.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        int x = draw.rcItem.left;
        int order[4];
        ListView_GetColumnOrderArray(list, 4, order);
        for (int each : order) {
            int width = ListView_GetColumnWidth(list, each);
            RECT cell{x, draw.rcItem.top, x + width, draw.rcItem.bottom};
            x += width;
            if (each == 0) {
                RECT box{cell.left + 2, cell.top + 3, cell.left + 10, cell.top + 11};
                FrameRect(draw.hDC, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            } else if (each >= 2) {
                cell.left += 2;
                DrawTextW(draw.hDC, each == 2 ? u"12/21" : subjects[draw.itemData % 6], -1, &cell,
                          DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            }
        }
        if (draw.itemState & ODS_SELECTED)
            PatBlt(draw.hDC, draw.rcItem.left, draw.rcItem.top, draw.rcItem.right - draw.rcItem.left,
                   draw.rcItem.bottom - draw.rcItem.top, DSTINVERT);
    };
    ListView_SetItemState(list, 2, kBoth, kBoth);
    usertest::Pump();
    using commctrltest::ScreenPixel;
    // headerMiddle is halfway down the header.
    int headerMiddle = RowsTop() / 2;
    // x 4 is inside column 0's header image, and x 17 inside column 1's (12–24).
    EXPECT_EQ(ScreenPixel(4, headerMiddle), kBlack) << "the completion column's image";
    EXPECT_EQ(ScreenPixel(17, headerMiddle - 4), 0xFF0000) << "the importance column's image";
    // The scan from x 64 to 213 in column 3 counts the longest run of black pixels. A run of 7
    // means the arrow's widest row is drawn there, right of the title.
    int arrowRow = 0;
    int longest = 0;
    for (int x = 64; x < 214; ++x) {
        arrowRow = ScreenPixel(x, headerMiddle - 2) == kBlack ? arrowRow + 1 : 0;
        longest = std::max(longest, arrowRow);
    }
    EXPECT_EQ(longest, 7) << "the sort arrow's widest row, right of the title";
    int selectedY = RowsTop() + 2 * RowHeight() + RowHeight() / 2;
    // x 225 is past the columns' 214 pixels, where only the inverted selection can make the row
    // black.
    EXPECT_EQ(ScreenPixel(225, selectedY), kBlack) << "the selected row inverted";
    EXPECT_EQ(ScreenPixel(225, selectedY + RowHeight()), kWhite);

    // The PNGs are written only when the variable is set. The screen is saved at 240x320, the
    // display is resized to 640x480 with the list filling it and saved again, and the display is
    // then set back to 240 by 320.
    const char* dir = std::getenv("VARNOCK_TEST_DIR");
    if (dir) {
        std::string error;
        EXPECT_TRUE(platform::WritePng(platform::Display::Instance().Screen(),
                                       std::string(dir) + "/listview-240x320.png", error))
            << error;
        platform::InputEvent resize;
        resize.type = platform::InputEvent::Type::Resize;
        resize.width = 640;
        resize.height = 480;
        platform::Display::Instance().Inject(resize);
        usertest::Pump();
        MoveWindow(list, 0, 0, 640, 480, TRUE);
        usertest::Pump();
        EXPECT_TRUE(platform::WritePng(platform::Display::Instance().Screen(),
                                       std::string(dir) + "/listview-640x480.png", error))
            << error;
        resize.width = 240;
        resize.height = 320;
        platform::Display::Instance().Inject(resize);
        usertest::Pump();
    }
    DeleteObject(arrow);
}

}  // namespace
