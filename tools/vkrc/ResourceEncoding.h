// Encoders from the resource objects to the platform's binary layouts: the inverse of the
// loader's decoders (platform/loader/ResourceFormat.h describes the layouts).
#pragma once

#include "loader/ResourceObjects.h"
#include "loader/VersionInfo.h"

#include <array>
#include <vector>

namespace vkrc {

using Bytes = std::vector<BYTE>;

Bytes EncodeMenu(const platform::MenuTemplate& menu);
Bytes EncodeAccelerators(const platform::AcceleratorTable& table);
Bytes EncodeStringBlock(const std::array<std::u16string, 16>& strings);
Bytes EncodeBitmap(const platform::ImageResource& image);
Bytes EncodeIconImage(const platform::ImageResource& image);
// An icon group whose images are the RT_ICON resources imageIds, in the order of images.
Bytes EncodeIconGroup(const std::vector<platform::ImageResource>& images, const std::vector<WORD>& imageIds);
Bytes EncodeDialog(const platform::DialogTemplate& dialog);
Bytes EncodeVersionInfo(const platform::VersionResource& version);

// Little-endian writing into a byte vector.
class ByteWriter {
public:
    explicit ByteWriter(Bytes& bytes) : bytes_(bytes) {}
    void Byte(BYTE value) { bytes_.push_back(value); }
    void Word(WORD value);
    void Dword(DWORD value);
    // The text and a terminating NUL.
    void Text(const std::u16string& text);
    // Zero bytes up to the next multiple of alignment.
    void Align(size_t alignment);
    size_t Size() const { return bytes_.size(); }
    void PatchWord(size_t at, WORD value);
    void PatchDword(size_t at, DWORD value);

private:
    Bytes& bytes_;
};

}  // namespace vkrc
