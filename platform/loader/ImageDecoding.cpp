// Decoding of pictures: bitmaps, icon images and icon groups.
#include "loader/ByteReader.h"
#include "loader/ResourceDecoding.h"
#include "loader/ResourceFormat.h"

#include <cstdlib>

namespace platform {

namespace {

// The header fields the decoders check or use; the others are skipped.
struct InfoHeader {
    LONG width = 0;
    LONG height = 0;
    WORD bitCount = 0;
    DWORD compression = 0;
};

// Reads a BITMAPINFOHEADER and leaves the reader at the pixels.
bool ReadInfoHeader(ByteReader& reader, InfoHeader& header)
{
    DWORD headerSize = reader.Dword();
    header.width = reader.Long();
    header.height = reader.Long();
    WORD planes = reader.Word();
    header.bitCount = reader.Word();
    header.compression = reader.Dword();
    // Seek counts from the start of the data, so the header must begin the buffer; a header larger
    // than the fields read is skipped whole.
    if (reader.Failed() || headerSize < resfmt::kBitmapInfoHeaderSize || headerSize > reader.Size())
        return false;
    reader.Seek(headerSize);
    // Only one plane of 32-bit uncompressed pixels is accepted.
    return reader.Ok() && planes == 1 && header.bitCount == 32 && header.compression == 0;
}

bool ValidSide(LONG side)
{
    return side > 0 && side <= resfmt::kMaxImageSide;
}

void StartImage(ImageResource& image, int width, int height)
{
    image.width = width;
    image.height = height;
    // Both buffers get width times height entries, with the multiply done in size_t.
    image.pixels.assign(static_cast<size_t>(width) * height, 0);
    image.mask.assign(static_cast<size_t>(width) * height, 0);
}

// Reads 32-bit BGRA rows, bottom-up unless topDown; alpha 0 marks a transparent pixel.
bool ReadPixels(ByteReader& reader, ImageResource& image, bool topDown)
{
    size_t rowBytes = static_cast<size_t>(image.width) * 4;
    // Dividing instead of multiplying keeps large sizes from overflowing; example: width 2 gives
    // 8-byte rows, so height 3 needs 24 bytes.
    if (reader.Remaining() / rowBytes < static_cast<size_t>(image.height))
        return false;
    for (int row = 0; row < image.height; ++row) {
        // Bottom-up with height 3: the first row read lands on y = 2.
        int y = topDown ? row : image.height - 1 - row;
        for (int x = 0; x < image.width; ++x) {
            DWORD bgra = reader.Dword();
            size_t at = static_cast<size_t>(y) * image.width + x;
            image.pixels[at] = bgra & 0x00FFFFFF;
            image.mask[at] = (bgra >> 24) == 0 ? 1 : 0;
        }
    }
    return reader.Ok();
}

// Reads the 1-bit AND mask of an icon image, rows bottom-up and padded to 4 bytes.
bool ReadAndMask(ByteReader& reader, ImageResource& image)
{
    // Each row is rounded up to whole 32-bit words: width 20 takes 4 bytes, width 33 takes 8.
    size_t rowBytes = (static_cast<size_t>(image.width) + 31) / 32 * 4;
    if (reader.Remaining() / rowBytes < static_cast<size_t>(image.height))
        return false;
    for (int row = 0; row < image.height; ++row) {
        int y = image.height - 1 - row;
        // Bits are read straight from the buffer; the check above makes sure every row lies inside
        // it.
        const BYTE* bits = reader.Data() + reader.Position();
        for (int x = 0; x < image.width; ++x)
            image.mask[static_cast<size_t>(y) * image.width + x] = (bits[x / 8] >> (7 - x % 8)) & 1;
        reader.Skip(rowBytes);
    }
    return reader.Ok();
}

}  // namespace

bool DecodeBitmap(const void* bytes, size_t size, ImageResource& image)
{
    image = ImageResource();
    ByteReader reader(bytes, size);
    InfoHeader header;
    // A negative height marks top-down rows and zero is rejected; both sides must be in the
    // allowed range.
    if (!ReadInfoHeader(reader, header) || !ValidSide(header.width) || header.height == 0 ||
        !ValidSide(std::labs(header.height)))
        return false;
    StartImage(image, header.width, std::abs(header.height));
    if (!ReadPixels(reader, image, header.height < 0)) {
        image = ImageResource();
        return false;
    }
    return true;
}

bool DecodeIconImage(const void* bytes, size_t size, ImageResource& image)
{
    image = ImageResource();
    ByteReader reader(bytes, size);
    InfoHeader header;
    // The height counts the colour rows and the mask rows together, so it must be positive and
    // even: a 32 by 64 header gives a 32 by 32 image.
    if (!ReadInfoHeader(reader, header) || !ValidSide(header.width) || header.height <= 0 || header.height % 2 != 0 ||
        !ValidSide(header.height / 2))
        return false;
    StartImage(image, header.width, header.height / 2);
    // The AND mask follows the colour rows and overrides the transparency taken from alpha.
    if (!ReadPixels(reader, image, false) || !ReadAndMask(reader, image)) {
        image = ImageResource();
        return false;
    }
    return true;
}

bool DecodeIconGroup(const void* bytes, size_t size, std::vector<WORD>& imageIds)
{
    imageIds.clear();
    ByteReader reader(bytes, size);
    WORD reserved = reader.Word();
    WORD type = reader.Word();
    WORD count = reader.Word();
    // The header must have reserved 0 and type 1, and every entry must fit in what remains.
    if (reader.Failed() || reserved != 0 || type != 1 || count == 0 ||
        reader.Remaining() / resfmt::kGroupIconEntrySize < count)
        return false;
    for (WORD i = 0; i < count; ++i) {
        reader.Skip(12);  // sizes, colours, planes, bits and byte count: the image itself tells
        // Ids are kept in entry order, repeats included.
        imageIds.push_back(reader.Word());
    }
    return reader.Ok();
}

// Takes an exact size first, then the smallest image at least as large both ways, then the largest
// by area. Example: with 16, 32 and 48 square, 24 by 24 gives 32, and 64 by 64 gives 48. No images
// gives nullptr.
const ImageResource* ChooseIconImage(const IconResource& icon, int cx, int cy)
{
    const ImageResource* best = nullptr;
    for (const ImageResource& image : icon.images) {
        if (image.width == cx && image.height == cy)
            return &image;
    }
    for (const ImageResource& image : icon.images) {
        bool larger = image.width >= cx && image.height >= cy;
        // Strictly smaller area is needed, so among equal areas the first one stays.
        if (larger && (!best || image.width * image.height < best->width * best->height))
            best = &image;
    }
    if (best)
        return best;
    for (const ImageResource& image : icon.images) {
        if (!best || image.width * image.height > best->width * best->height)
            best = &image;
    }
    return best;
}

}  // namespace platform
