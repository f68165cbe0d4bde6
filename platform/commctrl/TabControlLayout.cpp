// Where the tab control's tabs lie. Tabs run along the top, each as wide as its image and
// text with the padding (TCM_SETPADDING), at least the minimum width (TCM_SETMINTABWIDTH),
// or all of one width with TCS_FIXEDWIDTH (TCM_SETITEMSIZE). The selected tab stands 2
// pixels higher and wider than the others and opens into the display area below.
//
// Tabs that do not fit on one line scroll: two arrow buttons at the right end move the
// first tab shown. With TCS_MULTILINE they wrap into rows instead, each row stretched to
// the control's width (not with TCS_RAGGEDRIGHT or TCS_FIXEDWIDTH), and the row holding the
// selected tab is moved next to the display area, as on the platform.
//
// Not supported: TCS_BOTTOM, TCS_VERTICAL, TCS_RIGHT, TCS_SCROLLOPPOSITE, TCS_BUTTONS
// (laid out as tabs), TCS_FORCEICONLEFT, TCS_FORCELABELLEFT.
#include "commctrl/TabControlState.h"

#include "commctrl/ImageList.h"
#include "user/TextMeasure.h"

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// How far the selected tab stands out above and beside the others.
constexpr int kLift = 2;
constexpr int kSide = 2;
// The display area's frame and the air inside it.
constexpr int kFrame = 2;
constexpr int kInset = 1;
// Between a tab's image and its text.
constexpr int kImageGap = 3;
// A fixed-width tab's width when TCM_SETITEMSIZE gave none.
constexpr int kDefaultFixedWidth = 96;

}  // namespace

int TabControlState::LineHeight() const
{
    TextMeasure measure(font ? font : HFONT(GetStockObject(SYSTEM_FONT)));
    return std::max<int>(measure.Height(), ImageSizeOf(images).cy);
}

int TabControlState::TabWidth(const TabItem& item, HDC) const
{
    if (Style() & TCS_FIXEDWIDTH)
        return fixedSize.cx > 0 ? fixedSize.cx : kDefaultFixedWidth;
    TextMeasure measure(font ? font : HFONT(GetStockObject(SYSTEM_FONT)));
    int width = 2 * padding.cx + measure.Width(item.text);
    SIZE image = ImageSizeOf(images);
    if (item.image >= 0 && image.cx > 0)
        width += image.cx + (item.text.empty() ? 0 : kImageGap);
    return std::max(width, minWidth >= 0 ? minWidth : 0);
}

// One line from x = kSide, shifted left by the tabs scrolled out of sight.
void TabControlState::LayOutLine(TabLayout& layout, const std::vector<int>& widths, int width)
{
    int height = layout.areaHeight - kLift;
    int total = kSide + std::accumulate(widths.begin(), widths.end(), 0);
    layout.scrolls = total > width - kSide;
    if (layout.scrolls) {
        int arrow = std::max(8, height - 2);
        layout.rightArrow = RECT{width - arrow, kLift, width, kLift + arrow};
        layout.leftArrow = RECT{width - 2 * arrow, kLift, width - arrow, kLift + arrow};
        layout.clipRight = layout.leftArrow.left;
    } else {
        firstVisible = 0;
        layout.clipRight = width;
    }
    int x = kSide;
    for (int i = 0; i < firstVisible && i < Count(); ++i)
        x -= widths[static_cast<size_t>(i)];
    for (int each : widths) {
        layout.rects.push_back(RECT{x, kLift, x + each, kLift + height});
        x += each;
    }
}

// Rows filled greedily; stretched to the width when there are several; the selected tab's
// row moved to the bottom, the others following in turn above it.
void TabControlState::LayOutRows(TabLayout& layout, const std::vector<int>& widths, int width)
{
    int height = layout.areaHeight - kLift;
    int room = std::max(1, width - 2 * kSide);
    std::vector<std::vector<int>> rows(1);
    int used = 0;
    for (int i = 0; i < Count(); ++i) {
        int each = widths[static_cast<size_t>(i)];
        if (!rows.back().empty() && used + each > room) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += each;
    }
    layout.rows = static_cast<int>(rows.size());
    layout.areaHeight = kLift + layout.rows * height;
    layout.clipRight = width;
    layout.rects.assign(static_cast<size_t>(Count()), RECT{});
    bool stretch = layout.rows > 1 && !(Style() & (TCS_RAGGEDRIGHT | TCS_FIXEDWIDTH));
    int selectedRow = 0;
    for (int r = 0; r < layout.rows; ++r)
        for (int i : rows[static_cast<size_t>(r)])
            if (i == selected)
                selectedRow = r;
    for (int r = 0; r < layout.rows; ++r) {
        const std::vector<int>& row = rows[static_cast<size_t>(r)];
        int rowWidth = 0;
        for (int i : row)
            rowWidth += widths[static_cast<size_t>(i)];
        int extra = stretch ? std::max(0, room - rowWidth) : 0;
        int visual = (r + layout.rows - 1 - selectedRow) % layout.rows;
        int top = kLift + visual * height;
        int x = kSide;
        for (size_t k = 0; k < row.size(); ++k) {
            int share = extra / static_cast<int>(row.size()) + (k + 1 == row.size() ? extra % static_cast<int>(row.size()) : 0);
            int each = widths[static_cast<size_t>(row[k])] + share;
            layout.rects[static_cast<size_t>(row[k])] = RECT{x, top, x + each, top + height};
            x += each;
        }
    }
}

const TabLayout& TabControlState::Layout()
{
    if (layoutValid_)
        return layout_;
    RECT client{};
    GetClientRect(hwnd, &client);
    TabLayout layout;
    int height = fixedSize.cy > 0 ? fixedSize.cy : LineHeight() + 2 * padding.cy;
    layout.areaHeight = kLift + height;
    std::vector<int> widths;
    for (const TabItem& item : items)
        widths.push_back(TabWidth(item, HDC()));
    if (Style() & TCS_MULTILINE)
        LayOutRows(layout, widths, client.right);
    else
        LayOutLine(layout, widths, client.right);
    layout_ = std::move(layout);
    layoutValid_ = true;
    return layout_;
}

void TabControlState::Invalidate()
{
    layoutValid_ = false;
    Redraw();
}

RECT TabControlState::ItemRect(int index)
{
    const TabLayout& layout = Layout();
    return IsIndex(index) ? layout.rects[static_cast<size_t>(index)] : RECT{};
}

int TabControlState::HitTest(POINT point, UINT* flags)
{
    const TabLayout& layout = Layout();
    if (flags)
        *flags = TCHT_NOWHERE;
    if (point.x >= layout.clipRight)
        return -1;
    for (int i = 0; i < Count(); ++i) {
        const RECT& rect = layout.rects[static_cast<size_t>(i)];
        if (!PtInRect(&rect, point))
            continue;
        if (flags) {
            const TabItem& item = items[static_cast<size_t>(i)];
            SIZE image = ImageSizeOf(images);
            bool onImage = item.image >= 0 && image.cx > 0 && point.x < rect.left + padding.cx + image.cx;
            *flags = onImage ? TCHT_ONITEMICON : TCHT_ONITEMLABEL;
        }
        return i;
    }
    return -1;
}

// The display area lies inside the frame below the tabs.
void TabControlState::AdjustRect(bool larger, RECT& rect)
{
    int top = Layout().areaHeight + kFrame + kInset;
    int side = kFrame + kInset;
    if (larger) {
        rect = RECT{rect.left - side, rect.top - top, rect.right + side, rect.bottom + side};
    } else {
        rect = RECT{rect.left + side, rect.top + top, rect.right - side, rect.bottom - side};
        rect.right = std::max(rect.right, rect.left);
        rect.bottom = std::max(rect.bottom, rect.top);
    }
}

void TabControlState::EnsureVisible(int index)
{
    if ((Style() & TCS_MULTILINE) || !IsIndex(index))
        return;
    if (index < firstVisible) {
        firstVisible = index;
        Invalidate();
    }
    while (firstVisible < index) {
        const TabLayout& layout = Layout();
        if (!layout.scrolls || layout.rects[static_cast<size_t>(index)].right <= layout.clipRight)
            break;
        ++firstVisible;
        Invalidate();
    }
}

bool TabControlState::CanScroll(int step)
{
    const TabLayout& layout = Layout();
    if (!layout.scrolls || Count() == 0)
        return false;
    if (step < 0)
        return firstVisible > 0;
    return layout.rects.back().right > layout.clipRight;
}

void TabControlState::Scroll(int step)
{
    if (!CanScroll(step))
        return;
    firstVisible += step < 0 ? -1 : 1;
    Invalidate();
}

}  // namespace platform
