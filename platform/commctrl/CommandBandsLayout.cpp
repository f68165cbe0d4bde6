// The command bands' layout. Bands keep their order; each goes on the row of the band
// before it unless it has RBBS_BREAK or the row's least widths leave it no room. In a row,
// a maximised band takes all that its neighbours' least widths leave; otherwise each band
// has the width it asked for, the last one takes what is over, and when the row is too
// narrow the bands shrink from the right towards their least widths. A band's least width
// is its header: the gripper and (with RBS_SMARTLABELS) its image, as a minimised band
// shows them. RBS_BANDBORDERS puts an etched line between the bands of a row and between
// rows; the adornments take the right end of the first row. The window keeps itself at the
// top of its parent, as wide as the parent and as high as its rows, and tells the parent
// RBN_HEIGHTCHANGE when that height changes.
#include "commctrl/CommandBandsState.h"
#include "commctrl/ImageList.h"

#include "user/TextMeasure.h"

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

constexpr int kBorder = 2;        // the etched line between bands and between rows
constexpr int kGripperWidth = 11; // two raised lines with room around them
constexpr int kLead = 2;          // before the header's content when there is no gripper
constexpr int kGap = 2;           // after an image or a label
constexpr int kLeastHeight = 20;  // a band without a child is this high
constexpr int kChildEdge = 2;     // above and below the child with RBBS_CHILDEDGE

}  // namespace

bool CommandBandsState::HasGripper(const Band& band) const
{
    if (band.style & (RBBS_NOGRIPPER | RBBS_FIXEDSIZE))
        return false;
    if (band.style & RBBS_GRIPPERALWAYS)
        return true;
    return std::count_if(bands.begin(), bands.end(), [](const Band& each) { return !each.IsHidden(); }) > 1;
}

int CommandBandsState::HeaderWidth(const Band& band, bool minimized) const
{
    bool smart = (Style() & RBS_SMARTLABELS) != 0;
    bool image = images && band.image >= 0 && band.image < ImageList_GetImageCount(images) && (!smart || minimized);
    bool label = !band.text.empty() && (!smart || !minimized);
    int width = HasGripper(band) ? kGripperWidth : (image || label ? kLead : 0);
    if (image)
        width += ImageSizeOf(images).cx + kGap;
    if (label) {
        TextMeasure measure(Font());
        width += measure.Width(band.text) + kGap;
    }
    return width;
}

int CommandBandsState::MinWidth(const Band& band) const
{
    if (band.style & RBBS_FIXEDSIZE)
        return std::max(band.width, HeaderWidth(band, false) + band.minChildWidth);
    return HeaderWidth(band, true) + band.minChildWidth;
}

int CommandBandsState::BandHeight(const Band& band) const
{
    int height = band.child ? band.minChildHeight : 0;
    if (band.style & RBBS_CHILDEDGE)
        height += 2 * kChildEdge;
    height = std::max(height, ImageSizeOf(images).cy + 4);
    return std::max(height, band.child && band.minChildHeight > 0 ? 0 : kLeastHeight);
}

void CommandBandsState::ComputeRows(int width)
{
    rowTops.clear();
    rowHeights.clear();
    int row = -1;
    int used = 0;
    int adornment = adornments.Width(Font());
    for (Band& band : bands) {
        if (band.IsHidden())
            continue;
        int need = MinWidth(band);
        int room = width - (row <= 0 ? adornment : 0);
        if (row < 0 || (band.style & RBBS_BREAK) || used + kBorder + need > room) {
            ++row;
            used = need;
            rowHeights.push_back(0);
        } else {
            used += kBorder + need;
        }
        band.row = row;
        rowHeights.back() = std::max(rowHeights.back(), BandHeight(band));
    }
    int top = 0;
    bool borders = (Style() & RBS_BANDBORDERS) != 0;
    for (int height : rowHeights) {
        rowTops.push_back(top);
        top += height + (borders ? kBorder : 0);
    }
    for (int each = 0; each < static_cast<int>(rowHeights.size()); ++each)
        FitRow(each, width - (each == 0 ? adornment : 0));
}

void CommandBandsState::FitRow(int row, int width)
{
    std::vector<int> members;
    for (int i = 0; i < Count(); ++i)
        if (!bands[static_cast<size_t>(i)].IsHidden() && bands[static_cast<size_t>(i)].row == row)
            members.push_back(i);
    int room = width - kBorder * (static_cast<int>(members.size()) - 1);
    auto band = [&](int index) -> Band& { return bands[static_cast<size_t>(index)]; };
    auto fixed = [&](int index) { return (band(index).style & RBBS_FIXEDSIZE) != 0; };
    auto maximized = std::find_if(members.begin(), members.end(),
                                  [&](int index) { return band(index).maximized && !fixed(index); });
    std::vector<int> widths;
    for (int index : members) {
        bool least = maximized != members.end() && index != *maximized;
        widths.push_back(least ? MinWidth(band(index)) : std::max(band(index).width, MinWidth(band(index))));
    }
    int total = std::accumulate(widths.begin(), widths.end(), 0);
    // What is over goes to the maximised band, else to the last that may grow; what is
    // missing comes from the right.
    for (int i = static_cast<int>(members.size()) - 1; i >= 0 && total != room; --i) {
        int index = members[static_cast<size_t>(i)];
        if (fixed(index))
            continue;
        if (total < room && (maximized == members.end() || index == *maximized)) {
            widths[static_cast<size_t>(i)] += room - total;
            total = room;
        } else if (total > room) {
            int give = std::min(total - room, widths[static_cast<size_t>(i)] - MinWidth(band(index)));
            widths[static_cast<size_t>(i)] -= give;
            total -= give;
        }
    }
    int x = 0;
    int top = rowTops[static_cast<size_t>(row)];
    int height = rowHeights[static_cast<size_t>(row)];
    for (size_t i = 0; i < members.size(); ++i) {
        Band& each = band(members[i]);
        each.rect = RECT{x, top, x + widths[i], top + height};
        each.minimized = widths[i] <= MinWidth(each);
        x += widths[i] + kBorder;
    }
}

void CommandBandsState::Layout()
{
    if (layingOut || destroyed)
        return;
    layingOut = true;
    RECT client;
    GetClientRect(hwnd, &client);
    ComputeRows(client.right);
    for (int attempt = 0; attempt < 3 && !(Style() & CCS_NORESIZE); ++attempt) {
        RECT parent{};
        GetClientRect(GetParent(hwnd), &parent);
        bool docked = (Style() & CCS_NOPARENTALIGN) || client.right == parent.right - parent.left;
        if (client.bottom == BarHeight() && docked)
            break;
        RedockBar(hwnd);
        if (destroyed)
            return;
        GetClientRect(hwnd, &client);
        ComputeRows(client.right);
    }
    PlaceChildren();
    layingOut = false;
    if (destroyed)
        return;
    Redraw();
    int height = BarHeight();
    if (height != reportedHeight) {
        reportedHeight = height;
        Notify(RBN_HEIGHTCHANGE, -1);
    }
}

void CommandBandsState::PlaceChildren()
{
    for (int i = 0; i < Count() && !destroyed; ++i)
        PlaceChild(i);
    if (destroyed)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    int rowBottom = rowHeights.empty() ? client.bottom : rowHeights.front();
    adornments.Place(RECT{client.right - adornments.Width(Font()), 0, client.right, rowBottom}, Font());
}

// A child fills its band beside the header, as high as its least height (else the row),
// centred in the row; a minimised band without a least child width hides it.
void CommandBandsState::PlaceChild(int index)
{
    const Band& band = bands[static_cast<size_t>(index)];
    if (!IsWindow(band.child) || band.IsHidden())
        return;
    RECT rect = ChildRect(index);
    if (rect.right <= rect.left) {
        ShowWindow(band.child, SW_HIDE);
        return;
    }
    SetWindowPos(band.child, HWND(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

RECT CommandBandsState::ChildRect(int index) const
{
    const Band& band = bands[static_cast<size_t>(index)];
    int left = band.rect.left + HeaderWidth(band, band.minimized);
    int height = band.rect.bottom - band.rect.top;
    if (band.style & RBBS_CHILDEDGE)
        height -= 2 * kChildEdge;
    if (band.minChildHeight > 0)
        height = std::min(height, band.minChildHeight);
    int top = (band.rect.top + band.rect.bottom - height) / 2;
    return RECT{left, top, std::max(left, static_cast<int>(band.rect.right)), top + height};
}

RECT CommandBandsState::HeaderRect(int index) const
{
    const Band& band = bands[static_cast<size_t>(index)];
    return RECT{band.rect.left, band.rect.top, band.rect.left + HeaderWidth(band, band.minimized), band.rect.bottom};
}

RECT CommandBandsState::GripperRect(int index) const
{
    const Band& band = bands[static_cast<size_t>(index)];
    if (!HasGripper(band))
        return RECT{};
    return RECT{band.rect.left, band.rect.top, band.rect.left + kGripperWidth, band.rect.bottom};
}

int CommandBandsState::HitTest(POINT point, UINT* flags) const
{
    for (int i = 0; i < Count(); ++i) {
        const Band& band = bands[static_cast<size_t>(i)];
        if (band.IsHidden() || !PtInRect(&band.rect, point))
            continue;
        RECT gripper = GripperRect(i);
        RECT header = HeaderRect(i);
        if (flags)
            *flags = PtInRect(&gripper, point) ? RBHT_GRABBER : PtInRect(&header, point) ? RBHT_CAPTION : RBHT_CLIENT;
        return i;
    }
    if (flags)
        *flags = RBHT_NOWHERE;
    return -1;
}

int CommandBandsState::BarHeight() const
{
    if (rowHeights.empty())
        return 0;
    return rowTops.back() + rowHeights.back();
}

int CommandBandsState::RowCount() const
{
    return static_cast<int>(rowHeights.size());
}

int CommandBandsState::RowHeight(int row) const
{
    return row >= 0 && row < RowCount() ? rowHeights[static_cast<size_t>(row)] : 0;
}

std::pair<int, int> CommandBandsState::RowSpan(int row) const
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < Count(); ++i) {
        const Band& band = bands[static_cast<size_t>(i)];
        if (band.IsHidden() || band.row != row)
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    return {first, last};
}

void CommandBandsState::Dock(WINDOWPOS& pos) const
{
    DockBar(hwnd, pos, BarHeight(), CCS_TOP);
}

}  // namespace platform
