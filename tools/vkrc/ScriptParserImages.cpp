// Bitmaps and icons: pixel art, one quoted row a line, with a table of colours.
#include "tools/vkrc/ScriptParser.h"

#include "loader/ResourceFormat.h"

#include <cctype>

namespace vkrc {

namespace fmt = platform::resfmt;

namespace {

// "K RRGGBB" or "K none": a colour key character and its colour.
bool ParseColourEntry(const std::string& entry, char& key, DWORD& colour, bool& transparent)
{
    // The key is the first character and must be followed by a space. It cannot be whitespace or a
    // byte above 0x7E, so non-ASCII keys are refused. A size of 3 is the least that leaves room
    // for a value.
    if (entry.size() < 3 || entry[1] != ' ' || std::isspace(static_cast<unsigned char>(entry[0])) ||
        static_cast<unsigned char>(entry[0]) > 0x7E)
        return false;
    key = entry[0];
    // Extra spaces after the key are skipped, so "a   00FF00" reads the same as "a 00FF00".
    size_t start = entry.find_first_not_of(' ', 1);
    std::string value = start == std::string::npos ? std::string() : entry.substr(start);
    // "none" makes the key transparent with colour 0; anything else must be exactly six hex
    // digits.
    transparent = value == "none";
    if (transparent) {
        colour = 0;
        return true;
    }
    if (value.size() != 6)
        return false;
    colour = 0;
    // Each digit shifts the value left by four bits, so "1A2B3C" gives 0x1A2B3C, with red in the
    // top byte. Six digits keep the value at most 0xFFFFFF, and letters of either case are
    // accepted.
    for (char digit : value) {
        if (!std::isxdigit(static_cast<unsigned char>(digit)))
            return false;
        colour = colour * 16 + static_cast<DWORD>(std::isdigit(static_cast<unsigned char>(digit))
                                                      ? digit - '0'
                                                      : std::toupper(static_cast<unsigned char>(digit)) - 'A' + 10);
    }
    return true;
}

}  // namespace

bool ScriptParser::ParseBitmap()
{
    platform::ResourceName name;
    std::int64_t width = 0;
    std::int64_t height = 0;
    // Reads the name, width and height, with each side from 1 to kMaxImageSide. The line must end
    // there before the picture begins.
    if (!ReadName(name) || !ReadNumberIn(width, 1, fmt::kMaxImageSide, "a bitmap width") ||
        !ReadNumberIn(height, 1, fmt::kMaxImageSide, "a bitmap height") || !ExpectLineEnd())
        return false;
    // Line() is still the BITMAP line here, and errors about the resource are reported against it.
    const ScriptLine& header = Line();
    platform::ImageResource image;
    if (!ParseImageBody(static_cast<int>(width), static_cast<int>(height), image))
        return false;
    return AddResource(fmt::kTypeBitmap, name, EncodeBitmap(image), "BITMAP", header);
}

// ICON name, then IMAGE width height ... END for each size, then END.
bool ScriptParser::ParseIcon()
{
    platform::ResourceName name;
    if (!ReadName(name) || !ExpectLineEnd())
        return false;
    const ScriptLine& header = Line();
    std::vector<platform::ImageResource> images;
    std::vector<WORD> imageIds;
    while (NextLine()) {
        // END closes the icon only between images; ParseImageBody takes the END of each image.
        if (IsEnd()) {
            if (images.empty())
                return Fail("an icon needs at least one IMAGE");
            if (!ExpectLineEnd())
                return false;
            // Each image is added as its own resource under the identifier taken when it was read.
            // The group that lists those identifiers is added last, under the icon's name.
            for (size_t i = 0; i < images.size(); ++i) {
                platform::ResourceName imageName;
                imageName.id = imageIds[i];
                AddResource(fmt::kTypeIcon, imageName, EncodeIconImage(images[i]), "icon image", header);
            }
            return AddResource(fmt::kTypeGroupIcon, name, EncodeIconGroup(images, imageIds), "ICON", header);
        }
        std::int64_t width = 0;
        std::int64_t height = 0;
        if (!PeekWord("IMAGE"))
            return Fail("expected IMAGE or END");
        ++token_;
        // Icon sides run from 1 to 256.
        if (!ReadNumberIn(width, 1, 256, "an icon width") || !ReadNumberIn(height, 1, 256, "an icon height") ||
            !ExpectLineEnd())
            return false;
        platform::ImageResource image;
        if (!ParseImageBody(static_cast<int>(width), static_cast<int>(height), image))
            return false;
        // 0xFFFF is never handed out, so image identifiers run from 1 to 0xFFFE across all icons
        // in the script.
        if (nextIconImage_ == 0xFFFF)
            return Fail("too many icon images");
        images.push_back(std::move(image));
        imageIds.push_back(nextIconImage_++);
    }
    return FailAt(header, "ICON without END");
}

bool ScriptParser::ParseColors(std::map<char, DWORD>& colours, std::map<char, bool>& transparent)
{
    // Steps past the COLORS word that the caller found with PeekWord; the rest of the line holds
    // the entries.
    ++token_;
    if (AtLineEnd())
        return Fail("COLORS needs at least one colour");
    while (!AtLineEnd()) {
        // Commas between entries may be left out.
        SkipComma();
        const Token* token = Peek();
        if (!token || token->kind != TokenKind::String)
            return Fail("a colour is a quoted \"K RRGGBB\" or \"K none\"");
        char key = 0;
        DWORD colour = 0;
        bool clear = false;
        if (!ParseColourEntry(token->text, key, colour, clear))
            return Fail("bad colour \"" + token->text + "\" (expected \"K RRGGBB\" or \"K none\")");
        // A key may appear only once, so the first entry is never overwritten.
        if (colours.count(key))
            return Fail(std::string("colour key '") + key + "' is defined twice");
        colours[key] = colour;
        transparent[key] = clear;
        ++token_;
    }
    return true;
}

// COLORS and rows up to END; exactly height rows of width characters each.
bool ScriptParser::ParseImageBody(int width, int height, platform::ImageResource& image)
{
    // The line that introduced the picture, used when input ends before END.
    const ScriptLine& header = Line();
    std::map<char, DWORD> colours;
    std::map<char, bool> transparent;
    // The output is reset so pixels and mask hold only this picture's rows.
    image = platform::ImageResource();
    image.width = width;
    image.height = height;
    int row = 0;
    while (NextLine()) {
        if (IsEnd()) {
            if (row != height)
                return Fail("the picture has " + std::to_string(row) + " rows, expected " + std::to_string(height));
            return ExpectLineEnd();
        }
        if (PeekWord("COLORS")) {
            // COLORS must come only once and before any row.
            if (!colours.empty() || row > 0)
                return Fail("COLORS comes once, before the rows");
            if (!ParseColors(colours, transparent))
                return false;
            continue;
        }
        const Token* token = Peek();
        if (!token || token->kind != TokenKind::String)
            return Fail("expected COLORS, a quoted row or END");
        if (colours.empty())
            return Fail("COLORS must come before the rows");
        if (row >= height)
            return Fail("more than " + std::to_string(height) + " rows");
        if (token->text.size() != static_cast<size_t>(width))
            return Fail("row of " + std::to_string(token->text.size()) + " characters, expected " + std::to_string(width));
        // Pixels and mask grow together, one entry per character, row by row from the first quoted
        // row. A full picture holds width times height entries in each, and a transparent key
        // gives mask 1.
        for (char key : token->text) {
            auto colour = colours.find(key);
            if (colour == colours.end())
                return Fail(std::string("no colour for '") + key + "'");
            image.pixels.push_back(colour->second);
            image.mask.push_back(transparent[key] ? 1 : 0);
        }
        ++row;
        // Only the row string may be on its line.
        ++token_;
        if (!ExpectLineEnd())
            return false;
    }
    return FailAt(header, "picture without END");
}

}  // namespace vkrc
