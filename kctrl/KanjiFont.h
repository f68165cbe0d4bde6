// The library's font: a Japanese-capable face found through fontconfig, drawn on a grid of
// half-width cells (a full-width character takes two).
#pragma once

#include "core/WinTypes.h"

#include <string>

class KanjiFont {
public:
    // Finds a face that covers kana and kanji. False when the device has none.
    bool Open(int pixelHeight);
    void Close();
    bool IsOpen() const { return font_ != nullptr; }

    HFONT Font() const { return font_; }
    int Height() const { return height_; }
    int HalfWidth() const { return halfWidth_; }
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int columns) { tabWidth_ = columns > 0 ? columns : tabWidth_; }
    const std::u16string& Face() const { return face_; }

    // Draws (or with DT_CALCRECT measures) one line on the cell grid.
    int DrawText(HDC dc, const WCHAR* text, int count, RECT* rect, UINT format) const;

private:
    int Columns(const WCHAR* text, int count) const;

    HFONT font_ = nullptr;
    std::u16string face_;
    int height_ = 0;
    int halfWidth_ = 0;
    int tabWidth_ = 8;
};

// True when the 16-bit code occupies one cell.
bool IsHankaku(WCHAR ch);
