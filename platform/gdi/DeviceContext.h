// The object behind a device context handle: the surface it draws on, its clip and the
// drawing state that SaveDC and RestoreDC keep.
#pragma once

#include "gdi/Canvas.h"
#include "gdi/DrawnText.h"
#include "gdi/Font.h"
#include "gdi/GdiObjects.h"

#include <memory>
#include <vector>

namespace platform {

struct DcState {
    HFONT font;
    std::shared_ptr<Font> fontObject;
    HBRUSH brush;
    std::shared_ptr<Brush> brushObject;
    HPEN pen;
    std::shared_ptr<Pen> penObject;
    HBITMAP bitmap;  // memory contexts only
    std::shared_ptr<Bitmap> bitmapObject;
    COLORREF textColor = 0x000000;
    COLORREF backgroundColor = 0xFFFFFF;
    int backgroundMode = 2;  // OPAQUE
    UINT textAlign = 0;
    int rop2 = 13;  // R2_COPYPEN
    int stretchMode = 1;  // BLACKONWHITE
    POINT viewportOrigin{0, 0};
    POINT windowOrigin{0, 0};
    POINT brushOrigin{0, 0};
    POINT position{0, 0};
    // The program's own clip (IntersectClipRect and friends), in surface coordinates.
    bool hasProgramClip = false;
    ClipRegion programClip;
};

class DeviceContext {
public:
    // A memory context starts with the 1 x 1 monochrome stock bitmap selected.
    static std::shared_ptr<DeviceContext> CreateMemory();
    static std::shared_ptr<DeviceContext> CreateOnSurface(Surface* surface, POINT origin, const RECT& clip);

    bool IsMemory() const { return memory_; }
    Surface* Target() const;
    bool IsMonochrome() const;
    DcState& State() { return state_; }
    const DcState& State() const { return state_; }

    POINT ToDevice(int x, int y) const;
    RECT ToDevice(const RECT& rect) const;
    POINT ToLogical(int x, int y) const;
    // Surface bounds within the window library's clip and the program's clip.
    ClipRegion EffectiveClip() const;
    // Where the program's clip operations start from: the surface within the system clip.
    ClipRegion SystemClip() const;
    Canvas MakeCanvas() const;

    void SetSystemClip(const RECT* rects, int count);
    void SetOrigin(POINT origin) { origin_ = origin; }

    // The window library learns what text its contexts put on the screen through the sink.
    void SetTextSink(DrawnTextSink sink) { textSink_ = std::move(sink); }
    // Passes a drawn text to the sink, unless nothing of it reached the surface. clip: the
    // call's clipping rectangle, null without one.
    void ReportText(std::u16string_view text, const RECT& cell, const RECT* clip, bool line) const;

    int Save();
    bool Restore(int level);

    // Selection of fonts, brushes, pens and bitmaps; returns the previous object of that kind,
    // or null when the handle is not one or cannot be selected here.
    HGDIOBJ Select(HGDIOBJ object);

private:
    DeviceContext() = default;
    void SelectDefaults();

    bool memory_ = false;
    Surface* surface_ = nullptr;  // surface contexts; memory ones use the selected bitmap
    POINT origin_{0, 0};
    bool hasSystemClip_ = false;
    ClipRegion systemClip_;
    DcState state_;
    std::vector<DcState> saved_;
    DrawnTextSink textSink_;
};

}  // namespace platform
