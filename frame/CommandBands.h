// The frame's command bands: the menu bar, the six toolbar buttons with their tooltips and
// the view combo box, each in its own band; the bands' arrangement kept as "CBMenu",
// "CBButton" and "CBButton2".
#pragma once

#include "commctrl/CommandBands.h"
#include "commctrl/ImageList.h"
#include "core/WinTypes.h"

class CommandBands {
public:
    CommandBands() = default;
    ~CommandBands();
    CommandBands(const CommandBands&) = delete;
    CommandBands& operator=(const CommandBands&) = delete;

    // Builds the bands at the top of frame from the resource library; the wide screen's
    // menu and the adornments on a wide screen. Always 1: a missing part leaves a gap.
    int Create(HWND frame, HINSTANCE instance, HMODULE resources);
    // Takes the saved arrangement when all three values are sound; else the built-in stays.
    void RestoreLayout();
    // Writes the arrangement only when all three bands report theirs.
    void SaveLayout() const;
    void ResetLayout();

    HWND Window() const { return window; }
    HWND ViewCombo() const { return viewCombo; }
    int Height() const;

private:
    int IndexOf(UINT id) const;
    HWND BarOf(UINT id) const;
    void AddButtons(HMODULE resources);
    void AddViewCombo(HMODULE resources);

    HWND window{};
    HWND viewCombo{};
    HIMAGELIST images{};
    HINSTANCE instance{};
    // The tooltips' texts, which the toolbar keeps pointers to.
    WCHAR tips[6][50]{};
};
