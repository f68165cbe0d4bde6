// Resources decoded into plain objects, for the window and drawing libraries that turn them
// into menus, accelerator tables, bitmaps, icons and dialogs. The objects are copies: they
// stay valid after the module they came from is freed.
#pragma once

#include "core/WinTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One item of a menu. A pop-up item has sub-items and no command; a separator has neither
// text nor command.
struct MenuItem {
    std::u16string text;   // the label, "&" marking the mnemonic, "\t" before a key name
    WORD command = 0;      // the WM_COMMAND identifier (0 for pop-ups and separators)
    bool grayed = false;   // shown grayed and not selectable
    bool disabled = false; // not selectable, drawn normally
    bool checked = false;  // shown with a check mark
    bool separator = false;
    bool popup = false;    // opens the sub-items below
    bool menuBreak = false;  // starts a new column (MF_MENUBREAK / MF_MENUBARBREAK)
    std::vector<MenuItem> items;  // the sub-items of a pop-up

    bool operator==(const MenuItem&) const = default;
};

// A menu template: the items of the bar (or of the one pop-up that a pop-up menu shows).
struct MenuTemplate {
    std::vector<MenuItem> items;
    bool operator==(const MenuTemplate&) const = default;
};

// One key binding of an accelerator table.
struct AcceleratorEntry {
    BYTE fVirt = 0;   // FVIRTKEY 1 (key is a virtual key), FNOINVERT 2, FSHIFT 4, FCONTROL 8, FALT 16
    WORD key = 0;     // virtual key code, or a character code without FVIRTKEY
    WORD command = 0; // the WM_COMMAND identifier it sends
    bool operator==(const AcceleratorEntry&) const = default;
};

struct AcceleratorTable {
    std::vector<AcceleratorEntry> entries;
    bool operator==(const AcceleratorTable&) const = default;
};

// A picture: pixels row by row from the top, each 0x00RRGGBB.
struct ImageResource {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;  // width * height colours, 0x00RRGGBB
    std::vector<BYTE> mask;     // width * height flags, 1 where the pixel is transparent
    bool operator==(const ImageResource&) const = default;
};

// An icon: the same picture in several sizes.
struct IconResource {
    std::vector<ImageResource> images;
    bool operator==(const IconResource&) const = default;
};

// The image of an icon that best fits cx by cy: the exact size if there is one, else the
// smallest larger one, else the largest. Null for an icon without images.
const ImageResource* ChooseIconImage(const IconResource& icon, int cx, int cy);

// One control of a dialog template; positions and sizes are in dialog units.
struct DialogItem {
    std::u16string className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX" or a registered class
    std::u16string text;       // the window text (empty when textResourceId is used)
    WORD textResourceId = 0;   // non-zero when the text names a resource by number (an ICON control's icon)
    WORD id = 0;               // control identifier; 0xFFFF for -1
    DWORD style = 0;
    DWORD exStyle = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    bool operator==(const DialogItem&) const = default;
};

// A dialog template; positions and sizes are in dialog units.
struct DialogTemplate {
    DWORD style = 0;     // includes DS_SETFONT (0x40) when a font is given
    DWORD exStyle = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    std::u16string menuName;   // the menu, by name ...
    WORD menuId = 0;           // ... or by number (0: none)
    std::u16string className;  // the dialog's own window class (empty: the standard one)
    std::u16string caption;
    WORD pointSize = 0;        // font size in points, when style has DS_SETFONT
    std::u16string faceName;   // font face, when style has DS_SETFONT
    std::vector<DialogItem> items;
    bool operator==(const DialogTemplate&) const = default;
};

// Reads a dialog template in the platform's binary layout (the bytes of an RT_DIALOG
// resource, as LockResource gives them). Every read is bounds-checked; false for anything
// that does not fit, leaving the result empty.
bool ParseDialogTemplate(const void* bytes, size_t size, DialogTemplate& result);

// Decoded resources of a loaded module, by name (MAKEINTRESOURCEW(id) or text). Null when
// the module has no such resource or the handle is not a loaded module.
std::shared_ptr<const MenuTemplate> FindMenuTemplate(HMODULE module, LPCWSTR name);
std::shared_ptr<const AcceleratorTable> FindAcceleratorTable(HMODULE module, LPCWSTR name);
std::shared_ptr<const ImageResource> FindBitmapResource(HMODULE module, LPCWSTR name);
std::shared_ptr<const IconResource> FindIconResource(HMODULE module, LPCWSTR name);
std::shared_ptr<const DialogTemplate> FindDialogTemplate(HMODULE module, LPCWSTR name);

// A resource name: a number or an upper-case text.
struct ResourceName {
    bool isText = false;
    WORD id = 0;
    std::u16string text;
    auto operator<=>(const ResourceName&) const = default;
};

// One resource of a module, as a listing shows it.
struct ResourceListing {
    WORD type = 0;       // RT_* number
    ResourceName name;
    size_t size = 0;     // bytes of its data
};

// Every resource of a module in type and name order, and its strings in identifier order.
std::vector<ResourceListing> ListResources(HMODULE module);
std::map<WORD, std::u16string> ListStrings(HMODULE module);

}  // namespace platform
