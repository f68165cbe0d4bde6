// The handle tables of the drawing library's objects.
#pragma once

#include "core/HandleTable.h"
#include "gdi/Font.h"
#include "gdi/GdiObjects.h"

namespace platform {

class DeviceContext;

inline const TypedHandles<DeviceContext, HDC> kDcHandles{HandleKind::DeviceContext};
inline const TypedHandles<Font, HFONT> kFontHandles{HandleKind::Font};
inline const TypedHandles<Brush, HBRUSH> kBrushHandles{HandleKind::Brush};
inline const TypedHandles<Pen, HPEN> kPenHandles{HandleKind::Pen};
inline const TypedHandles<Bitmap, HBITMAP> kBitmapHandles{HandleKind::Bitmap};
inline const TypedHandles<Region, HRGN> kRegionHandles{HandleKind::Region};

// The handle's object or null, setting ERROR_INVALID_HANDLE for a handle that is not null
// but names nothing of that kind.
std::shared_ptr<DeviceContext> LookUpDc(HDC hdc);
std::shared_ptr<Font> LookUpFont(HFONT font);
std::shared_ptr<Brush> LookUpBrush(HBRUSH brush);
std::shared_ptr<Pen> LookUpPen(HPEN pen);
std::shared_ptr<Bitmap> LookUpBitmap(HBITMAP bitmap);
std::shared_ptr<Region> LookUpRegion(HRGN region);

}  // namespace platform
