// The command bands' bands: their descriptions as REBARBANDINFOW gives and takes them,
// inserting, deleting, moving, showing, maximising and minimising, and their restore
// information. A band's child is made a child of the bands and hidden again when it leaves
// its band; it is never destroyed by the bands.
#include "commctrl/CommandBandsState.h"

#include "core/WideText.h"

#include <algorithm>

namespace platform {

namespace {

// Widths and heights come as UINT; none beyond this keeps the sums of a row in range.
constexpr UINT kLargestSize = 0x7FFF;

// Clamps a caller's UINT width or height to at most kLargestSize, so a value such as 0xFFFFFFFF
// becomes 0x7FFF instead of turning into a negative int.
int Size(UINT value)
{
    return static_cast<int>(std::min(value, kLargestSize));
}

// A band's child becomes the bands' child: the bands themselves or a window they are inside
// cannot be one.
bool CanBeChild(HWND bands, HWND child)
{
    return child != bands && !IsChild(child, bands);
}

// Hides a child that leaves its band. A null handle, or one that is no longer a window, is
// skipped, so a child destroyed elsewhere is not touched.
void LeaveBand(HWND child)
{
    if (IsWindow(child))
        ShowWindow(child, SW_HIDE);
}

}  // namespace

// Linear search that returns the first band with the identifier, or -1 when none has it; with
// duplicate identifiers the later bands are never found.
int CommandBandsState::IndexOf(UINT id) const
{
    for (size_t i = 0; i < bands.size(); ++i)
        if (bands[i].id == id)
            return static_cast<int>(i);
    return -1;
}

bool CommandBandsState::Insert(int index, const REBARBANDINFOW* info)
{
    if (!info || info->cbSize != sizeof(REBARBANDINFOW))
        return false;
    // An out-of-range index, -1 included, appends the band: with 3 bands, index 7 becomes 3.
    if (index < 0 || index > Count())
        index = Count();
    // A default band is put in place first so that SetInfo can check and fill it at its final
    // index; when SetInfo refuses it, the erase leaves the list as it was.
    bands.insert(bands.begin() + index, Band{});
    if (!SetInfo(index, info)) {
        bands.erase(bands.begin() + index);
        return false;
    }
    return true;
}

bool CommandBandsState::SetInfo(int index, const REBARBANDINFOW* info)
{
    if (!info || info->cbSize != sizeof(REBARBANDINFOW) || !IsIndex(index))
        return false;
    Band& band = bands[static_cast<size_t>(index)];
    UINT mask = info->fMask;
    if (mask & RBBIM_STYLE)
        band.style = info->fStyle;
    if (mask & RBBIM_COLORS) {
        band.fore = info->clrFore;
        band.back = info->clrBack;
    }
    if (mask & RBBIM_TEXT)
        band.text = info->lpText ? info->lpText : u"";
    if (mask & RBBIM_IMAGE)
        band.image = info->iImage;
    // A child that is the bands themselves, or a window containing them, fails the whole call
    // before any child is swapped.
    if ((mask & RBBIM_CHILD) && IsWindow(info->hwndChild) && !CanBeChild(hwnd, info->hwndChild))
        return false;
    // Only a different child is swapped: the old one is hidden, a handle that is not a window
    // becomes null, and a new child is reparented into the bands.
    if ((mask & RBBIM_CHILD) && info->hwndChild != band.child) {
        LeaveBand(band.child);
        band.child = IsWindow(info->hwndChild) ? info->hwndChild : HWND();
        if (band.child && GetParent(band.child) != hwnd)
            SetParent(band.child, hwnd);
    }
    if (mask & RBBIM_CHILDSIZE) {
        band.minChildWidth = Size(info->cxMinChild);
        band.minChildHeight = Size(info->cyMinChild);
    }
    // Giving a width ends maximising, so the asked-for width counts in the next layout.
    if (mask & RBBIM_SIZE) {
        band.width = Size(info->cx);
        band.maximized = false;
    }
    if (mask & RBBIM_BACKGROUND)
        band.background = info->hbmBack;
    if (mask & RBBIM_ID)
        band.id = info->wID;
    if (mask & RBBIM_IDEALSIZE)
        band.idealWidth = Size(info->cxIdeal);
    if (mask & RBBIM_LPARAM)
        band.param = info->lParam;
    // A band hidden through its style hides its child even when the child did not change.
    if (band.IsHidden())
        LeaveBand(band.child);
    Layout();
    return true;
}

bool CommandBandsState::GetInfo(int index, REBARBANDINFOW* info) const
{
    if (!info || info->cbSize != sizeof(REBARBANDINFOW) || !IsIndex(index))
        return false;
    const Band& band = bands[static_cast<size_t>(index)];
    UINT mask = info->fMask;
    if (mask & RBBIM_STYLE)
        info->fStyle = band.style;
    if (mask & RBBIM_COLORS) {
        info->clrFore = band.fore;
        info->clrBack = band.back;
    }
    // Text is copied only when the caller gives a buffer with a non-zero length; otherwise lpText
    // is left alone.
    if ((mask & RBBIM_TEXT) && info->lpText && info->cch > 0)
        CopyText(info->lpText, info->cch, band.text.c_str());
    if (mask & RBBIM_IMAGE)
        info->iImage = band.image;
    if (mask & RBBIM_CHILD)
        info->hwndChild = band.child;
    if (mask & RBBIM_CHILDSIZE) {
        info->cxMinChild = static_cast<UINT>(band.minChildWidth);
        info->cyMinChild = static_cast<UINT>(band.minChildHeight);
    }
    if (mask & RBBIM_SIZE)
        info->cx = static_cast<UINT>(band.width);
    if (mask & RBBIM_BACKGROUND)
        info->hbmBack = band.background;
    if (mask & RBBIM_ID)
        info->wID = band.id;
    if (mask & RBBIM_IDEALSIZE)
        info->cxIdeal = static_cast<UINT>(band.idealWidth);
    if (mask & RBBIM_LPARAM)
        info->lParam = band.param;
    return true;
}

bool CommandBandsState::Delete(int index)
{
    if (!IsIndex(index))
        return false;
    // The parent's handler may destroy the bands or delete bands, so both the destroyed flag and
    // the index are checked again before anything is erased.
    Notify(RBN_DELETINGBAND, index);
    if (destroyed || !IsIndex(index))
        return false;
    // Deleting the pressed or dragged band ends that input and gives up the capture. A later
    // active band moves down one index so it still names the same band.
    if (active == index) {
        mode = Mode::None;
        active = -1;
        if (GetCapture() == hwnd)
            ReleaseCapture();
    } else if (active > index) {
        --active;
    }
    // The child is read before the erase so that it can be hidden afterwards; the bands never
    // destroy it.
    HWND child = bands[static_cast<size_t>(index)].child;
    bands.erase(bands.begin() + index);
    LeaveBand(child);
    // The deleted band has no index any more, so this notification carries -1.
    Notify(RBN_DELETEDBAND, -1);
    if (!destroyed)
        Layout();
    return true;
}

bool CommandBandsState::Move(int from, int to)
{
    if (!IsIndex(from) || !IsIndex(to))
        return false;
    // A copy is taken because the erase invalidates references into the vector. With bands A B C,
    // moving 0 to 2 erases A (giving B C) and inserts it at 2, giving B C A.
    Band band = bands[static_cast<size_t>(from)];
    bands.erase(bands.begin() + from);
    bands.insert(bands.begin() + to, band);
    Layout();
    return true;
}

bool CommandBandsState::Show(int index, bool show)
{
    if (!IsIndex(index))
        return false;
    Band& band = bands[static_cast<size_t>(index)];
    band.style = show ? (band.style & ~RBBS_HIDDEN) : (band.style | RBBS_HIDDEN);
    if (!show)
        LeaveBand(band.child);
    Layout();
    return true;
}

// The band takes what its row can give: its neighbours shrink to their least. With ideal
// and an ideal width, it takes that width (its child's ideal beside its header) instead.
void CommandBandsState::Maximize(int index, bool ideal)
{
    if (!IsIndex(index))
        return;
    Band& band = bands[static_cast<size_t>(index)];
    // The ideal case gives a width instead of maximising: a header of 30 and an idealWidth of 100
    // make a width of 130.
    if (ideal && band.idealWidth > 0) {
        band.width = HeaderWidth(band, false) + band.idealWidth;
        band.maximized = false;
        Layout();
        return;
    }
    // Clearing the row's other maximised flags leaves this band as the row's one maximised band;
    // its width is kept as its restored width.
    for (Band& each : bands)
        if (each.row == band.row)
            each.maximized = false;
    band.maximized = true;
    Layout();
}

void CommandBandsState::Minimize(int index)
{
    if (!IsIndex(index))
        return;
    Band& band = bands[static_cast<size_t>(index)];
    band.maximized = false;
    // A minimised band asks for only its least width, its header plus its least child width.
    band.width = MinWidth(band);
    Layout();
}

// A maximised band's restored width is the one it had before.
bool CommandBandsState::RestoreInfo(int index, COMMANDBANDSRESTOREINFO* info) const
{
    if (!info || info->cbSize != sizeof(COMMANDBANDSRESTOREINFO) || !IsIndex(index))
        return false;
    const Band& band = bands[static_cast<size_t>(index)];
    info->wID = band.id;
    info->fStyle = band.style;
    info->cxRestored = static_cast<UINT>(band.width);
    info->fMaximized = band.maximized ? TRUE : FALSE;
    return true;
}

bool CommandBandsState::SetBarInfo(const REBARINFO* info)
{
    if (!info || info->cbSize != sizeof(REBARINFO))
        return false;
    if (info->fMask & RBIM_IMAGELIST) {
        // Only the handle is kept; the list stays the caller's. Layout follows because header
        // widths and band heights depend on the image size.
        images = info->himl;
        Layout();
    }
    return true;
}

bool CommandBandsState::GetBarInfo(REBARINFO* info) const
{
    if (!info || info->cbSize != sizeof(REBARINFO))
        return false;
    if (info->fMask & RBIM_IMAGELIST)
        info->himl = images;
    return true;
}

}  // namespace platform
