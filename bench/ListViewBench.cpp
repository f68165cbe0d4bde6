// The task list's load on the list view: 65,535 owner-drawn items that carry only their
// data, inserted at the top one by one after LVM_SETITEMCOUNT with redrawing off, sorted
// through a comparison callback, and one full screen painted by the parent.
// Targets on the reference machine: insert 20 ms, sort 40 ms, paint 2 ms.
#include "commctrl/CommCtrl.h"
#include "commctrl/ListView.h"
#include "display/Display.h"
#include "user/OwnerDraw.h"
#include "user/User.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// Used as the item count, as the length of both key tables and as the per-iteration item count;
// each item's lParam runs from 0 to kItems - 1 and indexes the tables.
constexpr int kItems = 65535;

// Sort keys indexed by item lParam, each in 0..4999, so with 65,535 items most keys repeat and
// CompareKeys often returns 0.
std::vector<int> gKeys;
// Each entry is in 0..99999; sorting by it before each timed sort puts the list in an order
// unrelated to gKeys, so every timed sort starts from the same unsorted order.
std::vector<int> gScramble;

// The parent paints a row as the task list does: white, a few cells of text, inverted
// when selected.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only WM_DRAWITEM is handled here; every other message goes to DefWindowProcW.
    if (message != WM_DRAWITEM)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    FillRect(draw.hDC, &draw.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT cell = draw.rcItem;
    // The first cell starts 26 pixels into the row and is 40 wide; with rcItem.left at 0 it spans
    // 26..66, and the second cell runs from 68 to the row's right edge.
    cell.left += 26;
    cell.right = cell.left + 40;
    DrawTextW(draw.hDC, u"12/21", -1, &cell, DT_SINGLELINE | DT_NOPREFIX);
    cell.left = cell.right + 2;
    cell.right = draw.rcItem.right;
    DrawTextW(draw.hDC, u"Call the plumber about the sink", -1, &cell, DT_SINGLELINE | DT_NOPREFIX);
    // The inversion runs after both DrawTextW calls, so the whole row, text included, is inverted
    // rather than the text being drawn over an inverted background.
    if (draw.itemState & ODS_SELECTED)
        PatBlt(draw.hDC, draw.rcItem.left, draw.rcItem.top, draw.rcItem.right - draw.rcItem.left,
               draw.rcItem.bottom - draw.rcItem.top, DSTINVERT);
    return TRUE;
}

int CALLBACK CompareKeys(LPARAM a, LPARAM b, LPARAM)
{
    int left = gKeys[static_cast<size_t>(a)];
    int right = gKeys[static_cast<size_t>(b)];
    // Explicit comparisons give -1, 0 or 1 for any pair of int keys.
    return left < right ? -1 : left > right ? 1 : 0;
}

int CALLBACK CompareScrambled(LPARAM a, LPARAM b, LPARAM)
{
    // Subtraction is enough here because both values lie in 0..99999, so the difference stays
    // within ±99,999.
    return gScramble[static_cast<size_t>(a)] - gScramble[static_cast<size_t>(b)];
}

// Built once through Shared, which holds the parent and list windows and fills the key tables, so
// every benchmark in the file works on the same list.
struct Fixture {
    Fixture()
    {
        platform::Display::Instance().Open(240, 320, 1, true);
        InitCommonControls();
        WNDCLASSW parentClass{};
        parentClass.lpfnWndProc = ParentProc;
        parentClass.lpszClassName = u"BenchParent";
        RegisterClassW(&parentClass);
        parent = CreateWindowExW(0, u"BenchParent", u"", WS_VISIBLE, 0, 0, 240, 320, HWND(), HMENU(), HINSTANCE(),
                                 nullptr);
        // LVS_OWNERDRAWFIXED makes the list send WM_DRAWITEM for each row to its parent, which is
        // how ParentProc ends up doing the painting.
        list = CreateWindowExW(0, WC_LISTVIEWW, u"TaskView",
                               WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED, 0, 0, 240,
                               320, parent, HMENU(), HINSTANCE(), nullptr);
        ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
        const int widths[] = {12, 12, 32, 168};
        for (int i = 0; i < 4; ++i) {
            LVCOLUMNW column{};
            column.mask = LVCF_FMT | LVCF_WIDTH;
            column.cx = widths[i];
            ListView_InsertColumn(list, i, &column);
        }
        // Fixed seed, so both tables hold the same values on every run; the uint32 arithmetic
        // wraps modulo 2^32, and each item advances the generator twice, once per table.
        std::uint32_t seed = 12345;
        for (int i = 0; i < kItems; ++i) {
            seed = seed * 1103515245u + 12345u;
            gKeys.push_back(static_cast<int>((seed >> 8) % 5000));
            seed = seed * 1103515245u + 12345u;
            gScramble.push_back(static_cast<int>((seed >> 8) % 100000));
        }
    }

    // LVM_SETITEMCOUNT is sent first to size the list for all items. Each insert goes to index 0
    // and sets only lParam, so afterwards the item with lParam kItems - 1 is at the top and lParam
    // 0 is at the bottom.
    void Fill(bool redrawOff)
    {
        if (redrawOff)
            SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        ListView_SetItemCount(list, kItems);
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        for (int i = 0; i < kItems; ++i) {
            item.iItem = 0;
            item.lParam = i;
            ListView_InsertItem(list, &item);
        }
        if (redrawOff)
            SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    }

    // Redraw is always off around the delete and is left on afterwards, whatever Fill was given.
    void Empty()
    {
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        ListView_DeleteAllItems(list);
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    }

    HWND parent;
    HWND list;
};

Fixture& Shared()
{
    // Created on first call and never destroyed, so the windows and item contents carry over from
    // one benchmark to the next.
    static Fixture* fixture = new Fixture;
    return *fixture;
}

void BM_InsertAll(benchmark::State& state)
{
    Fixture& fixture = Shared();
    // Arg(1) measures inserting with redraw off, and Arg(0) measures inserting with it on.
    bool redrawOff = state.range(0) != 0;
    for (auto _ : state) {
        // Emptying the list is left out of the timing; only Fill is measured.
        state.PauseTiming();
        fixture.Empty();
        state.ResumeTiming();
        fixture.Fill(redrawOff);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_Sort(benchmark::State& state)
{
    Fixture& fixture = Shared();
    // Refills only when the list does not already hold kItems items, for example after an earlier
    // benchmark has left it full.
    if (ListView_GetItemCount(fixture.list) != kItems) {
        fixture.Empty();
        fixture.Fill(true);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed: this restores the scrambled order, so that each timed sort has real work to do.
        ListView_SortItems(fixture.list, CompareScrambled, 0);
        state.ResumeTiming();
        // The timed part includes switching redraw off and then back on around the sort.
        SendMessageW(fixture.list, WM_SETREDRAW, FALSE, 0);
        ListView_SortItems(fixture.list, CompareKeys, 0);
        SendMessageW(fixture.list, WM_SETREDRAW, TRUE, 0);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_PaintScreen(benchmark::State& state)
{
    Fixture& fixture = Shared();
    if (ListView_GetItemCount(fixture.list) != kItems) {
        fixture.Empty();
        fixture.Fill(true);
    }
    ListView_SetItemState(fixture.list, 3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Scrolls to item 32767, so the painted screen comes from the middle of the list.
    ListView_EnsureVisible(fixture.list, kItems / 2, FALSE);
    // Paints whatever is still invalid from setup before the loop, so the first timed iteration
    // does not pay for it.
    UpdateWindow(fixture.list);
    for (auto _ : state) {
        // Invalidates the whole client area without erasing it; UpdateWindow then paints at once,
        // sending one WM_DRAWITEM to ParentProc for each visible row.
        InvalidateRect(fixture.list, nullptr, FALSE);
        UpdateWindow(fixture.list);
    }
}

}  // namespace

BENCHMARK(BM_InsertAll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintScreen)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
