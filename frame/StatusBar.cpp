/*
 * Builds one status window for a parent: a child with id 10, split into a 70-pixel counts part and
 * a part that reaches the right edge. SetFont makes a new font and deletes the one it replaces,
 * and the destructor destroys the window and the last font. If the window could not be made, every
 * method does nothing and Height reports 0, which also holds while the bar is hidden.
 */
#include "frame/StatusBar.h"

#include "commctrl/StatusBar.h"
#include "gdi/Gdi.h"
#include "text/FontDescription.h"
#include "text/KanjiControls.h"
#include "user/User.h"

namespace {

constexpr UINT kStatusId = 10;
constexpr int kCountsPartWidth = 70;

}  // namespace

StatusBar::StatusBar(HWND parentWindow, int& useKctrlSwitch, FrameSettings& settings)
    : window(), parent(parentWindow), useKctrl(useKctrlSwitch), frameSettings(settings), font()
{
    window = CreateStatusWindowW(static_cast<LONG>(WS_CHILD | WS_VISIBLE), u"", parent, kStatusId);
    if (!window)
        return;
    SetFont();
    // Each entry is a part's right edge; -1 runs the last part to the window's edge.
    const int edges[] = {kCountsPartWidth, -1};
    SendMessageW(window, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
}

StatusBar::~StatusBar()
{
    if (window && IsWindow(window))
        DestroyWindow(window);
    if (font)
        DeleteObject(font);
}

void StatusBar::SetFont()
{
    if (!window)
        return;
    if (font)
        DeleteObject(font);
    font = HFONT();
    KanjiControls* kanji = KanjiControls::Current();
    if (useKctrl && kanji)
        font = CreateFontByPixels(u"Tahoma", kanji->FontHeight(), 0);
    else
        font = CreateFontIndirectW(&frameSettings.frameFont.logFont);
    // The control does not own the font, so it stays in font until it is replaced or destroyed;
    // TRUE makes the control redraw with it.
    SendMessageW(window, WM_SETFONT, static_cast<WPARAM>(font.value), TRUE);
}

void StatusBar::SetText(int part, const WCHAR* text)
{
    if (window && (part == 0 || part == 1))
        SendMessageW(window, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
}

void StatusBar::Redock()
{
    if (!window)
        return;
    RECT rect{};
    GetWindowRect(window, &rect);
    MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

int StatusBar::Height() const
{
    if (!window || !IsWindowVisible(window))
        return 0;
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}
