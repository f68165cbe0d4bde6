// Text drawing throughput: one list row's worth of text drawn with end ellipsis into a
// memory surface, and text measuring.
#include "gdi/Gdi.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

void BM_DrawTextRow(benchmark::State& state)
{
    // A 240 by 40 surface with every pixel set to 0xFFFFFF, large enough to hold one row.
    std::vector<DWORD> pixels(240 * 40, 0xFFFFFF);
    HBITMAP bitmap = platform::CreateBitmapFromPixels(240, 40, pixels.data());
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    LOGFONTW logFont{};
    logFont.lfHeight = -12;
    const char16_t face[] = u"DejaVu Sans";
    // lfFaceName was zeroed by the value-initialisation above, so copying only the characters
    // leaves it terminated.
    for (int i = 0; face[i]; ++i)
        logFont.lfFaceName[i] = face[i];
    HFONT font = CreateFontIndirectW(&logFont);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    // The rectangle is 148 by 16; DT_END_ELLIPSIS shortens any text that runs past 148 pixels.
    RECT rect{2, 2, 150, 18};
    for (auto _ : state)
        DrawTextW(dc, u"Call the plumber about the kitchen sink", -1, &rect,
                  DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER);
    state.SetItemsProcessed(state.iterations());
    DeleteDC(dc);
    DeleteObject(font);
    DeleteObject(bitmap);
}

void BM_TextExtent(benchmark::State& state)
{
    HDC dc = CreateCompatibleDC(nullptr);
    SIZE size{};
    for (auto _ : state) {
        // 16 is the character count of "Call the plumber", so the whole string is measured.
        GetTextExtentPoint32W(dc, u"Call the plumber", 16, &size);
        benchmark::DoNotOptimize(size);
    }
    DeleteDC(dc);
}

}  // namespace

BENCHMARK(BM_DrawTextRow);
BENCHMARK(BM_TextExtent);
BENCHMARK_MAIN();
