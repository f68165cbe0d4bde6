// Decoding of the text-like resources: menu templates, accelerator tables, string blocks.
#include "loader/ByteReader.h"
#include "loader/ResourceDecoding.h"
#include "loader/ResourceFormat.h"

namespace platform {

namespace {

// Deeper nesting than this is taken as damage rather than a menu anyone would use.
constexpr int kMaxMenuDepth = 16;

// Reads one item's body after its flags word. A popup has no command word, so only plain items
// consume one before the text. A plain item with command 0 and empty text counts as a separator
// even without the separator flag.
MenuItem ReadMenuItem(ByteReader& reader, WORD flags)
{
    MenuItem item;
    item.popup = (flags & resfmt::kMenuPopup) != 0;
    item.grayed = (flags & resfmt::kMenuGrayed) != 0;
    item.disabled = (flags & resfmt::kMenuDisabled) != 0;
    item.checked = (flags & resfmt::kMenuChecked) != 0;
    item.menuBreak = (flags & (resfmt::kMenuBreak | resfmt::kMenuBarBreak)) != 0;
    if (!item.popup)
        item.command = reader.Word();
    item.text = reader.Text();
    item.separator = !item.popup && ((flags & resfmt::kMenuSeparator) != 0 || (item.command == 0 && item.text.empty()));
    return item;
}

// Reads items up to and including the one marked as the last of its level.
bool ReadMenuLevel(ByteReader& reader, std::vector<MenuItem>& items, int depth)
{
    // Each popup recurses with depth + 1, so a template nesting past kMaxMenuDepth fails instead
    // of deepening the stack without bound.
    if (depth > kMaxMenuDepth)
        return false;
    for (;;) {
        WORD flags = reader.Word();
        MenuItem item = ReadMenuItem(reader, flags);
        // Checked after every item, so running out of bytes before a kMenuEnd item ends the loop
        // with false.
        if (reader.Failed())
            return false;
        // A popup's children follow its own text and come before its next sibling, so they are
        // read into item.items before the popup itself is stored.
        if (item.popup && !ReadMenuLevel(reader, item.items, depth + 1))
            return false;
        items.push_back(std::move(item));
        if (flags & resfmt::kMenuEnd)
            return true;
    }
}

}  // namespace

bool DecodeMenuTemplate(const void* bytes, size_t size, MenuTemplate& menu)
{
    menu = MenuTemplate();
    ByteReader reader(bytes, size);
    // The header is a version word, which must be 0, and a count of extra header bytes skipped
    // before the first item.
    WORD version = reader.Word();
    WORD headerSize = reader.Word();
    reader.Skip(headerSize);
    if (reader.Failed() || version != 0 || !ReadMenuLevel(reader, menu.items, 0)) {
        // Any failure clears the partly built menu, so a caller never sees half a template.
        menu = MenuTemplate();
        return false;
    }
    return true;
}

bool DecodeAcceleratorTable(const void* bytes, size_t size, AcceleratorTable& table)
{
    table = AcceleratorTable();
    ByteReader reader(bytes, size);
    for (;;) {
        WORD flags = reader.Word();
        AcceleratorEntry entry;
        // Only the low seven bits of the flags are kept as fVirt; the last-entry flag is tested on
        // the full word below.
        entry.fVirt = static_cast<BYTE>(flags & 0x7F);
        entry.key = reader.Word();
        entry.command = reader.Word();
        // A fourth word ends each entry; it is read only to move to the next entry.
        reader.Word();
        if (reader.Failed()) {
            table = AcceleratorTable();
            return false;
        }
        table.entries.push_back(entry);
        if (flags & resfmt::kAcceleratorLast)
            return true;
    }
}

bool DecodeStringBlock(const void* bytes, size_t size, std::array<std::u16string, 16>& strings)
{
    ByteReader reader(bytes, size);
    for (std::u16string& text : strings) {
        WORD length = reader.Word();
        // Each of the 16 strings is a length in UTF-16 units followed by that many units.
        // Comparing against Remaining() / 2 refuses a length the bytes cannot hold before resize
        // allocates it: length 10 with 15 bytes left fails.
        if (length > reader.Remaining() / 2)
            return false;
        text.resize(length);
        for (char16_t& unit : text)
            unit = static_cast<char16_t>(reader.Word());
    }
    return reader.Ok();
}

}  // namespace platform
