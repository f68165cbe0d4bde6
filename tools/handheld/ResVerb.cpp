// handheld res MODULE: lists the resources of a module, found as the loader finds modules.
#include "tools/handheld/Verbs.h"

#include "core/Device.h"
#include "core/LastError.h"
#include "core/WideText.h"
#include "loader/Loader.h"
#include "loader/ResourceFormat.h"
#include "loader/ResourceObjects.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

namespace fmt = platform::resfmt;

// Printed to stdout for --help (exit 0) and to stderr for bad arguments (exit 2), as ResVerb
// chooses.
void PrintUsage(FILE* out)
{
    std::fprintf(out,
                 "usage: handheld [--device DIR] res MODULE\n"
                 "\n"
                 "Lists the resources of MODULE (e.g. VKRESDLL or VKRESDLL.dll), found as the\n"
                 "device finds modules: in the program's directory, then in DEVICE/Windows.\n"
                 "One line a resource: its type, identifier and what it holds.\n");
}

// A string as the script would write it: quoted, with line breaks and other control
// characters escaped.
std::string Quoted(const std::u16string& text)
{
    std::string quoted = "\"";
    // Escaping works on the UTF-8 bytes; bytes of multi-byte characters are 0x80 and up, so they
    // fall to the last branch and non-ASCII text passes through whole.
    for (char ch : platform::Utf16ToUtf8(text)) {
        if (ch == '\n')
            quoted += "\\n";
        else if (ch == '\t')
            quoted += "\\t";
        else if (ch == '"' || ch == '\\')
            quoted += std::string("\\") + ch;
        else if (static_cast<unsigned char>(ch) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(ch));
            quoted += escape;
        } else {
            quoted += ch;
        }
    }
    return quoted + "\"";
}

std::string NameOf(const platform::ResourceName& name)
{
    // Numeric identifiers print in decimal; text names print unquoted as UTF-8.
    return name.isText ? platform::Utf16ToUtf8(name.text) : std::to_string(name.id);
}

// The name as the resource functions take it; text stays alive in the caller's string.
LPCWSTR LookupName(const platform::ResourceName& name)
{
    // For a text name the pointer points into name.text, so it stays valid only while that
    // ResourceListing lives; Details holds the entry for the whole call.
    return name.isText ? name.text.c_str() : MAKEINTRESOURCEW(name.id);
}

// Counts each level and all submenus: a bar of 2 popups holding 3 and 4 items gives 2 + 3 + 4 = 9.
size_t CountMenuItems(const std::vector<platform::MenuItem>& items)
{
    size_t count = items.size();
    for (const platform::MenuItem& item : items)
        count += CountMenuItems(item.items);
    return count;
}

std::string Counted(size_t count, const char* one, const char* many)
{
    // Counted(1, "item", "items") gives "1 item"; 0 gives "0 items".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// What one resource holds, after its type and name; empty for resources listed elsewhere.
std::string Details(HMODULE module, const platform::ResourceListing& entry)
{
    LPCWSTR name = LookupName(entry.name);
    switch (entry.type) {
    case fmt::kTypeMenu:
        // When a template cannot be found or read, the break falls through to the generic TYPE
        // line, so the resource still appears with its byte size.
        if (auto menu = platform::FindMenuTemplate(module, name))
            return "MENU " + NameOf(entry.name) + " " + Counted(CountMenuItems(menu->items), "item", "items");
        break;
    case fmt::kTypeDialog:
        if (auto dialog = platform::FindDialogTemplate(module, name))
            return "DIALOG " + NameOf(entry.name) + " " + Quoted(dialog->caption) + " " +
                   Counted(dialog->items.size(), "control", "controls");
        break;
    case fmt::kTypeBitmap:
        if (auto bitmap = platform::FindBitmapResource(module, name))
            return "BITMAP " + NameOf(entry.name) + " " + std::to_string(bitmap->width) + "x" +
                   std::to_string(bitmap->height);
        break;
    case fmt::kTypeGroupIcon:
        if (auto icon = platform::FindIconResource(module, name)) {
            // Image sizes are joined with commas, as "16x16,32x32"; an icon with no images ends
            // with an empty size list.
            std::string sizes;
            for (const platform::ImageResource& image : icon->images)
                sizes += (sizes.empty() ? "" : ",") + std::to_string(image.width) + "x" + std::to_string(image.height);
            return "ICON " + NameOf(entry.name) + " " + sizes;
        }
        break;
    case fmt::kTypeAccelerator:
        if (auto table = platform::FindAcceleratorTable(module, name))
            return "ACCELERATORS " + NameOf(entry.name) + " " + Counted(table->entries.size(), "entry", "entries");
        break;
    case fmt::kTypeString:
    case fmt::kTypeIcon:
        // An empty line tells PrintResources to skip the entry.
        return std::string();  // strings are listed one by one, icon images with their icon
    }
    // Any other type prints its number and size, e.g. type 10 of 300 bytes as "TYPE 10 name 300
    // bytes".
    return "TYPE " + std::to_string(entry.type) + " " + NameOf(entry.name) + " " + Counted(entry.size, "byte", "bytes");
}

// The order of the listing: strings, menus, dialogs, bitmaps, icons, accelerators, others.
int Rank(WORD type)
{
    // The index is the rank; strings, icon images and unknown types all get 5 and sort after
    // these.
    const WORD order[] = {fmt::kTypeMenu, fmt::kTypeDialog, fmt::kTypeBitmap, fmt::kTypeGroupIcon, fmt::kTypeAccelerator};
    for (int rank = 0; rank < 5; ++rank) {
        if (order[rank] == type)
            return rank;
    }
    return 5;
}

void PrintResources(HMODULE module)
{
    // Strings come first, one line for each identifier from ListStrings, apart from the sorted
    // listing.
    for (const auto& [id, text] : platform::ListStrings(module))
        std::printf("STRING %u %s\n", static_cast<unsigned>(id), Quoted(text).c_str());
    std::vector<platform::ResourceListing> listing = platform::ListResources(module);
    // A stable sort keeps ListResources' order among resources of equal rank.
    std::stable_sort(listing.begin(), listing.end(), [](const auto& a, const auto& b) { return Rank(a.type) < Rank(b.type); });
    for (const platform::ResourceListing& entry : listing) {
        std::string line = Details(module, entry);
        if (!line.empty())
            std::printf("%s\n", line.c_str());
    }
}

}  // namespace

int ResVerb(int argc, char** argv)
{
    // Help is given only when it is the sole argument.
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        PrintUsage(stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        PrintUsage(stderr);
        return 2;
    }
    std::u16string name = platform::Utf8ToUtf16(argv[1]);
    // Loaded by name alone, so the lookup follows the loader's search; the error code below picks
    // the message.
    HMODULE module = LoadLibraryW(name.c_str());
    if (!module) {
        // Read at once, before any other call can change the thread's last error.
        DWORD error = GetLastError();
        if (error == ERROR_INVALID_PARAMETER)
            std::fprintf(stderr, "handheld: '%s' is not a module name (no paths)\n", argv[1]);
        else if (error == ERROR_BAD_FORMAT)
            std::fprintf(stderr, "handheld: '%s' is not a loadable module\n", argv[1]);
        else
            std::fprintf(stderr, "handheld: module '%s' not found in %s or %s\n", argv[1],
                         platform::ProgramDirectory().c_str(), platform::DeviceModuleDirectory().c_str());
        return 1;
    }
    PrintResources(module);
    // Freed only after every Details call, since the templates are read from the loaded module.
    FreeLibrary(module);
    return 0;
}
