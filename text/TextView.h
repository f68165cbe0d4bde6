// The read-only text view, window class "TextView": a multi-line text without wrapping,
// scrolled by line vertically and by half-width column horizontally, measured and drawn
// through the current Japanese text binding.
#pragma once

#include "app/WString.h"
#include "core/WinTypes.h"
#include "text/FontDescription.h"

int RegisterTextViewClass(HINSTANCE instance);

class TextView {
public:
    // Copies and splits the text and makes this the current text view; no window yet.
    // useKctrl and frameFont are the program's live setting and frame font: the view's
    // metrics and font come from the Japanese library when useKctrl is non-zero, else from
    // the frame font.
    TextView(HINSTANCE instance, HWND parent, const int& useKctrl, const FontSpec& frameFont, const WCHAR* text);
    ~TextView();
    TextView(const TextView&) = delete;
    TextView& operator=(const TextView&) = delete;

    // The rectangle is in the parent's client coordinates; false when there is no window.
    bool CreateViewWindow(const RECT& rect);

    HWND Window() const { return m_hwnd; }
    int LineCount() const { return m_lines ? m_lineCount : 0; }
    const WString& Line(int index) const { return m_lines[index]; }
    int LineHeight() const { return m_lineHeight; }
    int ColumnWidth() const { return m_columnWidth; }
    int MaxWidth() const { return m_maxWidth; }

private:
    friend int RegisterTextViewClass(HINSTANCE instance);
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void SplitText(const WCHAR* text);
    void CreateViewFont();
    void OnCreate(HWND hwnd);
    void OnSize(int width, int height);
    void OnPaint();
    void OnVScroll(WORD request, int position);
    void OnHScroll(WORD request, int position);
    void ScrollBy(int bar, int step);

    HINSTANCE m_hInstance;
    HWND m_hwndParent;
    const int& m_useKctrl;
    const FontSpec& m_frameFont;
    HWND m_hwnd = nullptr;
    WString* m_lines = nullptr;
    int m_lineCount = 1;
    int m_charWidth = 0;
    int m_charHeight = 0;
    int m_columnWidth = 0;
    int m_lineHeight = 1;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_maxWidth = 0;
    int m_topLine = 0;
    int m_maxTop = 0;
    int m_leftColumn = 0;
    int m_maxLeft = 0;
    int m_horizontalPage = 8;
    HFONT m_hFont = nullptr;
};
