// Decoders from the platform's binary resource layouts to the objects of ResourceObjects.h.
// Each checks every read against the size and returns false for data that does not fit.
#pragma once

#include "loader/ResourceObjects.h"

#include <array>

namespace platform {

bool DecodeMenuTemplate(const void* bytes, size_t size, MenuTemplate& menu);
bool DecodeAcceleratorTable(const void* bytes, size_t size, AcceleratorTable& table);
// One RT_STRING block: the 16 strings it holds, empty where none is defined.
bool DecodeStringBlock(const void* bytes, size_t size, std::array<std::u16string, 16>& strings);
bool DecodeBitmap(const void* bytes, size_t size, ImageResource& image);
bool DecodeIconImage(const void* bytes, size_t size, ImageResource& image);
// An icon group: the RT_ICON identifiers of its images, in order.
bool DecodeIconGroup(const void* bytes, size_t size, std::vector<WORD>& imageIds);

}  // namespace platform
