// Not supported: keys and the stylus (the view is moved only by its scroll bars),
// WM_SETTEXT and WM_SETFONT (the text and font are the object's, fixed at creation),
// SB_ENDSCROLL, wrapping.
#include "text/TextView.h"

#include "text/KanjiControls.h"
#include "user/User.h"

#include <algorithm>
#include <new>
#include <string>

namespace {

// WindowProc sends every message to this one object, so only the most recently constructed view
// receives messages.
TextView* gCurrentView = nullptr;

constexpr const WCHAR* kClassName = u"TextView";
constexpr DWORD kViewStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL;
static_assert(kViewStyle == 0x50B00000);
// One line per call, with no ampersand prefix processing.
constexpr UINT kLineFormat = DT_SINGLELINE | DT_NOPREFIX;

bool IsLineBreak(const WCHAR* at)
{
    // at[1] is read only after at[0] is a CR, so it is at worst the terminator.
    return at[0] == u'\r' && at[1] == u'\n';
}

// Without a binding the platform draws and every code unit is one column.
int TextColumns(const WCHAR* text)
{
    // With a binding, a wide character counts as two columns and a tab as the binding's tab width.
    if (KanjiControls* binding = KanjiControls::Current())
        return binding->TextColumns(text);
    return static_cast<int>(std::char_traits<char16_t>::length(text));
}

void DrawLine(HDC dc, const WCHAR* text, RECT* rect)
{
    if (KanjiControls* binding = KanjiControls::Current())
        binding->DrawLine(dc, text, -1, rect, kLineFormat);
    else
        DrawTextW(dc, text, -1, rect, kLineFormat);
}

}  // namespace

int RegisterTextViewClass(HINSTANCE instance)
{
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = TextView::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    // 1 when the class is registered, otherwise 0.
    return RegisterClassW(&windowClass) != 0;
}

TextView::TextView(HINSTANCE instance, HWND parent, const int& useKctrl, const FontSpec& frameFont,
                   const WCHAR* text)
    : m_hInstance(instance), m_hwndParent(parent), m_useKctrl(useKctrl), m_frameFont(frameFont)
{
    // Set before any window exists, because WM_CREATE arrives during CreateWindowExW and must find
    // this view.
    gCurrentView = this;
    // A null text gives a view with a single empty line.
    SplitText(text ? text : u"");
}

TextView::~TextView()
{
    if (m_hFont)
        DeleteObject(m_hFont);
    m_hFont = nullptr;
    if (m_hwnd)
        DestroyWindow(m_hwnd);
    m_hwnd = nullptr;
    delete[] m_lines;
    m_lines = nullptr;
    if (gCurrentView == this)
        gCurrentView = nullptr;
}

// Lines end at each CR LF pair; a lone CR is an ordinary character. One spare empty line
// follows the last.
void TextView::SplitText(const WCHAR* text)
{
    // Counting pass: "ab\r\ncd" has one pair and so two lines; the array gets one slot more.
    m_lineCount = 1;
    for (const WCHAR* at = text; *at; ++at) {
        if (IsLineBreak(at)) {
            ++m_lineCount;
            // Skips the LF so that the pair counts once.
            ++at;
        }
    }
    m_lines = new (std::nothrow) WString[m_lineCount + 1];
    if (!m_lines)
        return;
    const WCHAR* start = text;
    int line = 0;
    // Copies the text between start and each pair or the terminator into the next line.
    for (const WCHAR* at = text;; ++at) {
        if (*at && !IsLineBreak(at))
            continue;
        m_lines[line++] = std::u16string(start, at).c_str();
        if (!*at)
            break;
        // at now points at the LF; start is the character after it, and the loop's ++at lands
        // there too.
        start = ++at + 1;
    }
}

bool TextView::CreateViewWindow(const RECT& rect)
{
    // The class's WindowProc handles WM_CREATE and WM_SIZE during this call, through gCurrentView.
    m_hwnd = CreateWindowExW(0, kClassName, u"TextView", kViewStyle, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, m_hwndParent, nullptr, m_hInstance, nullptr);
    if (!m_hwnd)
        return false;
    ShowWindow(m_hwnd, SW_SHOWNORMAL);
    UpdateWindow(m_hwnd);
    return true;
}

void TextView::CreateViewFont()
{
    KanjiControls* binding = KanjiControls::Current();
    // With the binding in use, the font is Tahoma at the binding's height; otherwise it is
    // whatever the frame font's LOGFONT creates.
    if (m_useKctrl && binding)
        m_hFont = CreateFontByPixels(u"Tahoma", binding->FontHeight(), 0);
    else
        m_hFont = CreateFontIndirectW(&m_frameFont.logFont);
}

LRESULT CALLBACK TextView::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TextView* view = gCurrentView;
    if (!view)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        view->OnCreate(hwnd);
        return 0;
    case WM_SIZE:
        view->OnSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT:
        view->OnPaint();
        return 0;
    case WM_VSCROLL:
        // The thumb position is read as signed 16 bits.
        view->OnVScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_HSCROLL:
        view->OnHScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// The frame font's description holds no size until the user has chosen one (height and
// width 0); the view then measures the font that description creates, so lines are never
// one pixel high and columns never 0 wide.
void TextView::OnCreate(HWND hwnd)
{
    m_hwnd = hwnd;
    CreateViewFont();
    KanjiControls* binding = KanjiControls::Current();
    if (m_useKctrl && binding) {
        // The binding's tab width doubles as the horizontal page.
        m_charWidth = binding->HalfWidthCharWidth();
        m_charHeight = binding->FontHeight();
        m_horizontalPage = binding->TabColumns();
    } else {
        m_charWidth = m_frameFont.Width();
        m_charHeight = m_frameFont.PixelHeight();
        m_horizontalPage = 8;
    }
    if (m_charWidth <= 0 || m_charHeight <= 0) {
        HDC dc = GetDC(hwnd);
        // Measures with the view's own font selected, so the fallback sizes match what OnPaint
        // draws.
        HGDIOBJ old = m_hFont ? SelectObject(dc, m_hFont) : HGDIOBJ();
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        if (old)
            SelectObject(dc, old);
        ReleaseDC(hwnd, dc);
        if (m_charWidth <= 0)
            m_charWidth = metrics.tmAveCharWidth;
        if (m_charHeight <= 0)
            m_charHeight = metrics.tmHeight;
    }
    // One column is one half-width character wide; a line is one pixel taller than the character
    // height, and never less than 1.
    m_columnWidth = m_charWidth;
    m_lineHeight = std::max(1, m_charHeight + 1);
    m_topLine = m_leftColumn = m_maxWidth = 0;
    // The widest line in pixels, such as 40 columns × 7 px = 280, which bounds horizontal
    // scrolling.
    for (int i = 0; i < LineCount(); ++i)
        m_maxWidth = std::max(m_maxWidth, TextColumns(m_lines[i].Text()) * m_columnWidth);
}

void TextView::OnSize(int width, int height)
{
    m_clientWidth = width;
    m_clientHeight = height;
    // Example: a client 100 px high with 14 px lines shows 7 lines, so 20 lines give a largest top
    // line of 13.
    int visibleLines = m_clientHeight / m_lineHeight;
    m_maxTop = std::max(0, LineCount() - visibleLines);
    m_topLine = std::min(m_topLine, m_maxTop);
    SetScrollRange(m_hwnd, SB_VERT, 0, m_maxTop, FALSE);
    SetScrollPos(m_hwnd, SB_VERT, m_topLine, TRUE);
    // Whole columns of overflow, rounded down; a zero column width disables horizontal scrolling.
    m_maxLeft = m_columnWidth ? std::max(0, (m_maxWidth - m_clientWidth) / m_columnWidth) : 0;
    m_leftColumn = std::min(m_leftColumn, m_maxLeft);
    SetScrollRange(m_hwnd, SB_HORZ, 0, m_maxLeft, FALSE);
    SetScrollPos(m_hwnd, SB_HORZ, m_leftColumn, TRUE);
}

// Only lines wholly above the repaint rectangle's lower edge are drawn; the largest top
// line lets the user bring a partly visible last line fully into view.
void TextView::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_hwnd, &paint);
    HGDIOBJ old = m_hFont ? SelectObject(dc, m_hFont) : HGDIOBJ();
    const RECT& area = paint.rcPaint;
    int first = std::max(0, m_topLine + area.top / m_lineHeight);
    int end = std::min(LineCount(), m_topLine + area.bottom / m_lineHeight);
    for (int i = first; i < end; ++i) {
        // Starts left of the client by the scrolled columns, so hidden columns fall outside the
        // window.
        RECT line{-m_leftColumn * m_columnWidth, (i - m_topLine) * m_lineHeight, area.right, 0};
        line.bottom = line.top + m_lineHeight;
        DrawLine(dc, m_lines[i].Text(), &line);
    }
    if (old)
        SelectObject(dc, old);
    EndPaint(m_hwnd, &paint);
}

// The vertical thumb moves the text when it is let go; a page is at least one line.
void TextView::OnVScroll(WORD request, int position)
{
    // A client shorter than one line still pages by one line.
    int page = std::max(1, m_clientHeight / m_lineHeight);
    int step = 0;
    switch (request) {
    case SB_LINEUP: step = -1; break;
    case SB_LINEDOWN: step = 1; break;
    case SB_PAGEUP: step = -page; break;
    case SB_PAGEDOWN: step = page; break;
    // Only the release position moves the text; SB_THUMBTRACK falls through to no step.
    case SB_THUMBPOSITION: step = position - m_topLine; break;
    case SB_TOP: step = -m_topLine; break;
    case SB_BOTTOM: step = m_maxTop - m_topLine; break;
    default: break;
    }
    ScrollBy(SB_VERT, step);
}

// The horizontal thumb moves the text while it is dragged.
void TextView::OnHScroll(WORD request, int position)
{
    int step = 0;
    switch (request) {
    case SB_LINELEFT: step = -1; break;
    case SB_LINERIGHT: step = 1; break;
    case SB_PAGELEFT: step = -m_horizontalPage; break;
    case SB_PAGERIGHT: step = m_horizontalPage; break;
    // Here tracking moves the text during the drag, and the release message is ignored.
    case SB_THUMBTRACK: step = position - m_leftColumn; break;
    default: break;
    }
    ScrollBy(SB_HORZ, step);
}

void TextView::ScrollBy(int bar, int step)
{
    int& position = bar == SB_VERT ? m_topLine : m_leftColumn;
    int maximum = bar == SB_VERT ? m_maxTop : m_maxLeft;
    step = std::clamp(position + step, 0, maximum) - position;
    if (step == 0)
        return;
    position += step;
    if (bar == SB_VERT)
        ScrollWindowEx(m_hwnd, 0, -step * m_lineHeight, nullptr, nullptr, HRGN(), nullptr, SW_INVALIDATE);
    else
        ScrollWindowEx(m_hwnd, -step * m_columnWidth, 0, nullptr, nullptr, HRGN(), nullptr, SW_INVALIDATE);
    SetScrollPos(m_hwnd, bar, position, TRUE);
    // The whole client is repainted after the scroll, not just the exposed strip.
    InvalidateRect(m_hwnd, nullptr, TRUE);
}
