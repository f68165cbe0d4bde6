/*
 * Turns parsed resource objects into the byte layouts the loader decodes, each encoder building a
 * fresh vector through a ByteWriter that appends little-endian values and can patch earlier
 * positions. Menus recurse into popups and mark the last item of each level; dialogs align every
 * item to 4 bytes; icons store the colour image over a one-bit mask; version information is a tree
 * of nodes whose lengths are patched after their children are written. The encoders keep no state
 * between calls, so each resource is encoded on its own.
 */
#include "tools/vkrc/ResourceEncoding.h"

#include "core/WideText.h"
#include "loader/ResourceFormat.h"

namespace vkrc {

namespace fmt = platform::resfmt;

void ByteWriter::Word(WORD value)
{
    // Low byte first: 0x1234 becomes the bytes 34 12.
    bytes_.push_back(static_cast<BYTE>(value));
    bytes_.push_back(static_cast<BYTE>(value >> 8));
}

void ByteWriter::Dword(DWORD value)
{
    // The low word goes first, so 0x11223344 is written as 44 33 22 11.
    Word(static_cast<WORD>(value));
    Word(static_cast<WORD>(value >> 16));
}

void ByteWriter::Text(const std::u16string& text)
{
    // UTF-16 code units are written as they are, with no conversion; the trailing 0 word is what
    // readers stop at.
    for (char16_t unit : text)
        Word(unit);
    Word(0);
}

void ByteWriter::Align(size_t alignment)
{
    // Offsets count from the start of the vector, so alignment is relative to the start of the
    // resource; at size 6 with alignment 4, two zero bytes are added.
    while (bytes_.size() % alignment != 0)
        bytes_.push_back(0);
}

void ByteWriter::PatchWord(size_t at, WORD value)
{
    // Overwrites bytes already written; at and at + 1 must lie inside the vector, which is why
    // callers write a placeholder first.
    bytes_[at] = static_cast<BYTE>(value);
    bytes_[at + 1] = static_cast<BYTE>(value >> 8);
}

void ByteWriter::PatchDword(size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes_[at + i] = static_cast<BYTE>(value >> (8 * i));
}

namespace {

void WriteMenuItems(ByteWriter& out, const std::vector<platform::MenuItem>& items)
{
    // Each item is its flag word, the command (not for popups), the text, then a popup's children
    // inline, so a reader walks the same recursion.
    for (size_t i = 0; i < items.size(); ++i) {
        const platform::MenuItem& item = items[i];
        WORD flags = 0;
        flags |= item.grayed ? fmt::kMenuGrayed : 0;
        flags |= item.disabled ? fmt::kMenuDisabled : 0;
        flags |= item.checked ? fmt::kMenuChecked : 0;
        flags |= item.popup ? fmt::kMenuPopup : 0;
        flags |= item.separator ? fmt::kMenuSeparator : 0;
        flags |= item.menuBreak ? fmt::kMenuBreak : 0;
        // Only the last item of each level carries the end flag, which tells the reader where this
        // level, and so a popup's child list, stops.
        flags |= i + 1 == items.size() ? fmt::kMenuEnd : 0;
        out.Word(flags);
        if (!item.popup)
            out.Word(item.command);
        out.Text(item.text);
        if (item.popup)
            WriteMenuItems(out, item.items);
    }
}

void WriteInfoHeader(ByteWriter& out, int width, int height, size_t imageBytes)
{
    // Shared by bitmaps and icon images; height is a parameter because icons pass it doubled.
    out.Dword(fmt::kBitmapInfoHeaderSize);
    out.Dword(static_cast<DWORD>(width));
    out.Dword(static_cast<DWORD>(height));
    out.Word(1);   // planes
    out.Word(32);  // bits per pixel
    out.Dword(0);  // BI_RGB
    out.Dword(static_cast<DWORD>(imageBytes));
    for (int i = 0; i < 4; ++i)
        out.Dword(0);  // resolution and colour counts
}

// The rows bottom-up as BGRA, alpha 0 where the mask marks the pixel transparent.
void WritePixels(ByteWriter& out, const platform::ImageResource& image)
{
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            size_t at = static_cast<size_t>(y) * image.width + x;
            // The low 24 bits keep the colour and the top byte becomes alpha: pixel 0x336699 with
            // the mask off gives 0xFF336699. pixels and mask must each hold width × height
            // entries.
            out.Dword((image.pixels[at] & 0x00FFFFFF) | (image.mask[at] ? 0 : 0xFF000000u));
        }
    }
}

// A text or, when ordinal is non-zero, 0xFFFF and the number.
void WriteTextOrOrdinal(ByteWriter& out, const std::u16string& text, WORD ordinal)
{
    // Ordinal 0 falls to the text branch, so 0 can never be written as an ordinal.
    if (ordinal != 0) {
        out.Word(fmt::kOrdinalMarker);
        out.Word(ordinal);
    } else {
        out.Text(text);
    }
}

void WriteClass(ByteWriter& out, const std::u16string& className)
{
    // The class name is compared without regard to case against the known atoms; a match is
    // written as the marker and atom instead of the text.
    for (const fmt::ControlAtom& known : fmt::kControlAtoms) {
        if (platform::EqualsIgnoreCase(className, known.name)) {
            WriteTextOrOrdinal(out, std::u16string(), known.atom);
            return;
        }
    }
    out.Text(className);
}

}  // namespace

Bytes EncodeMenu(const platform::MenuTemplate& menu)
{
    Bytes bytes;
    ByteWriter out(bytes);
    out.Word(0);  // version
    out.Word(0);  // header size
    WriteMenuItems(out, menu.items);
    return bytes;
}

Bytes EncodeAccelerators(const platform::AcceleratorTable& table)
{
    Bytes bytes;
    ByteWriter out(bytes);
    for (size_t i = 0; i < table.entries.size(); ++i) {
        const platform::AcceleratorEntry& entry = table.entries[i];
        // The last entry's flags carry the last-entry bit so the reader knows where the table
        // stops; each entry is four words, eight bytes.
        out.Word(static_cast<WORD>(entry.fVirt | (i + 1 == table.entries.size() ? fmt::kAcceleratorLast : 0)));
        out.Word(entry.key);
        out.Word(entry.command);
        out.Word(0);
    }
    return bytes;
}

Bytes EncodeStringBlock(const std::array<std::u16string, 16>& strings)
{
    Bytes bytes;
    ByteWriter out(bytes);
    // Each of the 16 slots is a length word and the units, with no terminator; an unused slot is
    // the single word 0, so a block is at least 32 bytes.
    for (const std::u16string& text : strings) {
        out.Word(static_cast<WORD>(text.size()));
        for (char16_t unit : text)
            out.Word(unit);
    }
    return bytes;
}

Bytes EncodeBitmap(const platform::ImageResource& image)
{
    Bytes bytes;
    ByteWriter out(bytes);
    // Four bytes a pixel and no row padding, since 32-bit rows are already multiples of 4 bytes.
    WriteInfoHeader(out, image.width, image.height, static_cast<size_t>(image.width) * image.height * 4);
    WritePixels(out, image);
    return bytes;
}

Bytes EncodeIconImage(const platform::ImageResource& image)
{
    Bytes bytes;
    ByteWriter out(bytes);
    // Mask rows are padded to whole 32-bit words: width 20 gives (20 + 31) / 32 * 4 = 4 bytes,
    // width 48 gives 8.
    size_t maskRow = (static_cast<size_t>(image.width) + 31) / 32 * 4;
    // The header height is doubled because the colour rows and the mask rows are stacked in one
    // image.
    WriteInfoHeader(out, image.width, image.height * 2,
                    static_cast<size_t>(image.width) * image.height * 4 + maskRow * image.height);
    WritePixels(out, image);
    // The mask rows, bottom-up, one bit a pixel, each row padded to 32 bits.
    size_t width = static_cast<size_t>(image.width);
    for (int y = image.height - 1; y >= 0; --y) {
        for (size_t i = 0; i < maskRow; ++i) {
            BYTE bits = 0;
            for (size_t bit = 0; bit < 8; ++bit) {
                size_t x = i * 8 + bit;
                // A set bit marks a transparent pixel; bits run from the high bit down, and
                // positions past the width stay 0 as padding.
                if (x < width && image.mask[static_cast<size_t>(y) * width + x])
                    bits |= static_cast<BYTE>(0x80 >> bit);
            }
            out.Byte(bits);
        }
    }
    return bytes;
}

Bytes EncodeIconGroup(const std::vector<platform::ImageResource>& images, const std::vector<WORD>& imageIds)
{
    Bytes bytes;
    ByteWriter out(bytes);
    out.Word(0);  // reserved
    out.Word(1);  // icons, not cursors
    // The image count is truncated to 16 bits.
    out.Word(static_cast<WORD>(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        out.Byte(static_cast<BYTE>(images[i].width & 0xFF));  // 256 is written as 0
        out.Byte(static_cast<BYTE>(images[i].height & 0xFF));
        out.Byte(0);   // colour count
        out.Byte(0);   // reserved
        out.Word(1);   // planes
        out.Word(32);  // bits per pixel
        // Each image's size is found by encoding it again, so it matches the stored icon data only
        // when that was made by EncodeIconImage from the same image; imageIds needs at least as
        // many entries as images.
        out.Dword(static_cast<DWORD>(EncodeIconImage(images[i]).size()));
        out.Word(imageIds[i]);
    }
    return bytes;
}

Bytes EncodeDialog(const platform::DialogTemplate& dialog)
{
    Bytes bytes;
    ByteWriter out(bytes);
    out.Dword(dialog.style);
    out.Dword(dialog.exStyle);
    out.Word(static_cast<WORD>(dialog.items.size()));
    // Negative coordinates survive the cast to WORD as their two's-complement bits.
    for (SHORT value : {dialog.x, dialog.y, dialog.cx, dialog.cy})
        out.Word(static_cast<WORD>(value));
    WriteTextOrOrdinal(out, dialog.menuName, dialog.menuId);
    out.Text(dialog.className);
    out.Text(dialog.caption);
    // The point size and face name are present only when the style carries the set-font bit, and a
    // reader must make the same test to find the items.
    if (dialog.style & fmt::kDialogSetFont) {
        out.Word(dialog.pointSize);
        out.Text(dialog.faceName);
    }
    for (const platform::DialogItem& item : dialog.items) {
        // Every item starts on a 4-byte boundary measured from the start of the resource, padding
        // after the previous item's variable-length texts.
        out.Align(4);
        out.Dword(item.style);
        out.Dword(item.exStyle);
        for (SHORT value : {item.x, item.y, item.cx, item.cy})
            out.Word(static_cast<WORD>(value));
        out.Word(item.id);
        WriteClass(out, item.className);
        WriteTextOrOrdinal(out, item.text, item.textResourceId);
        out.Word(0);  // no creation data
    }
    return bytes;
}

namespace {

// One node of a version block (see platform/loader/VersionInfo.cpp): the header, the key,
// the value, then the children that write runs; its length is patched in at the end.
template <class Children>
void WriteVersionNode(ByteWriter& out, const std::u16string& key, WORD type, const Bytes& value, WORD valueLength,
                      Children children)
{
    // Aligning before taking start keeps the padding out of this node's length, while the parent's
    // length, patched later, takes it in.
    out.Align(4);
    size_t start = out.Size();
    // Placeholder for the total length, patched once the children are written.
    out.Word(0);
    out.Word(valueLength);
    out.Word(type);
    out.Text(key);
    out.Align(4);
    for (BYTE byte : value)
        out.Byte(byte);
    children();
    // The length runs from this node's header to the end of its last child, so padding before the
    // next sibling belongs only to the parent; it must fit 16 bits.
    out.PatchWord(start, static_cast<WORD>(out.Size() - start));
}

Bytes FixedFileInfo(const platform::VersionResource& version)
{
    auto pair = [](const WORD parts[4], int first) {
        // Joins two parts into one DWORD, the first in the high word: version 1, 2, 3, 4 gives
        // 0x00010002 and 0x00030004.
        return static_cast<DWORD>(parts[first]) << 16 | parts[first + 1];
    };
    Bytes bytes;
    ByteWriter out(bytes);
    for (DWORD value : {VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION, pair(version.fileVersion, 0),
                        pair(version.fileVersion, 2), pair(version.productVersion, 0), pair(version.productVersion, 2),
                        VS_FFI_FILEFLAGSMASK, DWORD(0), VOS__WINDOWS32, version.fileType, DWORD(0), DWORD(0), DWORD(0)})
        out.Dword(value);
    return bytes;
}

Bytes TextValue(const std::u16string& text)
{
    Bytes bytes;
    // The temporary writer appends to bytes and is gone at the end of the statement.
    ByteWriter(bytes).Text(text);
    return bytes;
}

}  // namespace

Bytes EncodeVersionInfo(const platform::VersionResource& version)
{
    Bytes bytes;
    ByteWriter out(bytes);
    Bytes fixed = FixedFileInfo(version);
    // The fixed part's value length is a byte count, while the string nodes below give theirs in
    // UTF-16 units including the NUL.
    WriteVersionNode(out, u"VS_VERSION_INFO", 0, fixed, static_cast<WORD>(fixed.size()), [&] {
        WriteVersionNode(out, u"StringFileInfo", 1, {}, 0, [&] {
            WriteVersionNode(out, platform::kVersionLanguage, 1, {}, 0, [&] {
                for (const auto& [name, text] : version.strings)
                    WriteVersionNode(out, name, 1, TextValue(text), static_cast<WORD>(text.size() + 1), [] {});
            });
        });
        WriteVersionNode(out, u"VarFileInfo", 1, {}, 0, [&] {
            Bytes translation;
            ByteWriter(translation).Dword(platform::kVersionTranslation);
            // Type 0 marks a binary value: the four bytes of the translation dword.
            WriteVersionNode(out, u"Translation", 0, translation, 4, [] {});
        });
    });
    return bytes;
}

}  // namespace vkrc
