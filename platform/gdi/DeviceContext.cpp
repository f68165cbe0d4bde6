/*
 * Holds a drawing target and its state. A memory context draws into the surface of its selected
 * bitmap; a surface context draws into a surface given at creation, along with an origin and a
 * system clip. Logical coordinates map to device ones by viewport origin minus window origin plus
 * the context's origin. The clip applied to drawing is the system clip narrowed by the program's
 * clip. Save and Restore copy the whole state onto and off a stack.
 */
#include "gdi/DeviceContext.h"

#include "gdi/GdiHandles.h"
#include "gdi/StockObjects.h"

namespace platform {

std::shared_ptr<DeviceContext> DeviceContext::CreateMemory()
{
    std::shared_ptr<DeviceContext> dc(new DeviceContext);
    dc->memory_ = true;
    // memory_ must be set before the defaults are selected, because the default bitmap goes only
    // into memory contexts.
    dc->SelectDefaults();
    return dc;
}

std::shared_ptr<DeviceContext> DeviceContext::CreateOnSurface(Surface* surface, POINT origin, const RECT& clip)
{
    std::shared_ptr<DeviceContext> dc(new DeviceContext);
    dc->surface_ = surface;
    dc->origin_ = origin;
    // The surface context starts with the one given rectangle as its system clip.
    dc->SetSystemClip(&clip, 1);
    dc->SelectDefaults();
    return dc;
}

void DeviceContext::SelectDefaults()
{
    StockObjects& stock = StockObjects::Instance();
    Select(stock.SystemFont());
    Select(stock.WhiteBrush());
    Select(stock.BlackPen());
    if (memory_)
        Select(stock.DefaultBitmap());
}

Surface* DeviceContext::Target() const
{
    if (!memory_)
        return surface_;
    // A memory context without a selected bitmap has no target, so drawing through it finds no
    // surface.
    return state_.bitmapObject ? state_.bitmapObject->surface.get() : nullptr;
}

bool DeviceContext::IsMonochrome() const
{
    // Surface contexts are never monochrome; a memory context is monochrome only through its
    // bitmap.
    return memory_ && state_.bitmapObject && state_.bitmapObject->IsMonochrome();
}

POINT DeviceContext::ToDevice(int x, int y) const
{
    // The shift is computed in 64 bits and then clamped. For example, viewport (5,0), window (2,0)
    // and origin (100,0) map x = 1 to 104.
    long long shiftX = static_cast<long long>(state_.viewportOrigin.x) - state_.windowOrigin.x + origin_.x;
    long long shiftY = static_cast<long long>(state_.viewportOrigin.y) - state_.windowOrigin.y + origin_.y;
    return POINT{ClampedSum(x, shiftX), ClampedSum(y, shiftY)};
}

RECT DeviceContext::ToDevice(const RECT& rect) const
{
    POINT topLeft = ToDevice(rect.left, rect.top);
    POINT bottomRight = ToDevice(rect.right, rect.bottom);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

POINT DeviceContext::ToLogical(int x, int y) const
{
    // This is the inverse shift of ToDevice; the two round-trip unless clamping has cut a value.
    long long shiftX = static_cast<long long>(state_.windowOrigin.x) - state_.viewportOrigin.x - origin_.x;
    long long shiftY = static_cast<long long>(state_.windowOrigin.y) - state_.viewportOrigin.y - origin_.y;
    return POINT{ClampedSum(x, shiftX), ClampedSum(y, shiftY)};
}

ClipRegion DeviceContext::SystemClip() const
{
    Surface* target = Target();
    // The clip starts from the target's bounds. With no target the clip is empty, so no pixel can
    // be drawn.
    ClipRegion clip(target ? RECT{0, 0, target->Width(), target->Height()} : RECT{0, 0, 0, 0});
    // Without a system clip, only the target bounds limit drawing.
    if (hasSystemClip_)
        clip.Intersect(systemClip_);
    return clip;
}

ClipRegion DeviceContext::EffectiveClip() const
{
    ClipRegion clip = SystemClip();
    if (state_.hasProgramClip)
        clip.Intersect(state_.programClip);
    return clip;
}

Canvas DeviceContext::MakeCanvas() const
{
    return Canvas(Target(), EffectiveClip(), IsMonochrome());
}

void DeviceContext::SetSystemClip(const RECT* rects, int count)
{
    hasSystemClip_ = true;
    systemClip_.Clear();
    // Unite keeps the stored rectangles from overlapping, so overlapping or repeated input is
    // harmless. A null list leaves the clip empty.
    for (int i = 0; rects && i < count; ++i)
        systemClip_.Unite(rects[i]);
}

void DeviceContext::ReportText(std::u16string_view text, const RECT& cell, const RECT* clip, bool line) const
{
    if (!textSink_ || text.empty())
        return;
    RECT visible = clip ? RectIntersection(cell, *clip) : cell;
    // Text outside the effective clip is not reported. A reported event carries the whole cell and
    // the caller's clip, not just the visible part.
    if (RectIsEmpty(visible) || !EffectiveClip().Touches(visible))
        return;
    textSink_(DrawnTextEvent{text, cell, clip ? *clip : cell, clip != nullptr, line});
}

int DeviceContext::Save()
{
    // The whole state is copied, including the shared object pointers, which keeps the selected
    // objects alive while saved.
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

// A positive level goes back to the state of that SaveDC (dropping the later ones); a
// negative one counts back from the latest.
bool DeviceContext::Restore(int level)
{
    int depth = static_cast<int>(saved_.size());
    // With three saves, level -1 restores save 3, and level 2 restores save 2 and drops save 3.
    // Level 0 is rejected.
    int target = level < 0 ? depth + level + 1 : level;
    if (target < 1 || target > depth)
        return false;
    state_ = saved_[target - 1];
    // The restored entry is removed as well, so each save can be restored only once.
    saved_.resize(target - 1);
    return true;
}

HGDIOBJ DeviceContext::Select(HGDIOBJ object)
{
    // The handle is tried as a font, then a brush, a pen and a bitmap. The first table that holds
    // it decides the kind.
    if (auto font = kFontHandles.Get(HFONT(object))) {
        HGDIOBJ previous = state_.font;
        state_.font = HFONT(object);
        state_.fontObject = font;
        return previous;
    }
    if (auto brush = kBrushHandles.Get(HBRUSH(object))) {
        HGDIOBJ previous = state_.brush;
        state_.brush = HBRUSH(object);
        state_.brushObject = brush;
        return previous;
    }
    if (auto pen = kPenHandles.Get(HPEN(object))) {
        HGDIOBJ previous = state_.pen;
        state_.pen = HPEN(object);
        state_.penObject = pen;
        return previous;
    }
    if (auto bitmap = kBitmapHandles.Get(HBITMAP(object))) {
        // Bitmaps go only into memory contexts. A surface context returns null and keeps its
        // surface.
        if (!memory_)
            return HGDIOBJ();
        HGDIOBJ previous = state_.bitmap;
        state_.bitmap = HBITMAP(object);
        state_.bitmapObject = bitmap;
        return previous;
    }
    // A handle found in no table selects nothing and returns null.
    return HGDIOBJ();
}

}  // namespace platform
