// A menu: the items behind an HMENU, kept in the handle table.
#pragma once

#include "user/MenuApi.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct MenuTemplate;
struct MenuItem;

struct MenuEntry {
    UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP, breaks, MFT_RADIOCHECK
    UINT command = 0;
    HMENU popup;     // with MF_POPUP
    std::u16string text;

    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool IsSelectable() const { return !IsSeparator() && !(flags & (MF_GRAYED | MF_DISABLED)); }
    // The label without the accelerator text, and the text after the first "\t".
    std::u16string Label() const;
    std::u16string KeyText() const;
    // The mnemonic character (lower case), 0 when the label marks none.
    WCHAR Mnemonic() const;
};

class Menu {
public:
    static HMENU Create(bool popup);
    // The menu behind a handle; null for a null, stale or foreign handle (last error set).
    static std::shared_ptr<Menu> Get(HMENU menu);
    // Builds a menu and its pop-ups from a decoded template.
    static HMENU FromTemplate(const MenuTemplate& menuTemplate);
    // Removes the handle and, first, those of its pop-ups.
    static bool Destroy(HMENU menu);

    // Where an item is: by command anywhere in the menu and its pop-ups, or by position.
    struct ItemRef {
        std::shared_ptr<Menu> menu;
        size_t index = 0;
        MenuEntry& Entry() const { return menu->items[index]; }
    };
    static bool Find(HMENU menu, UINT item, UINT flags, ItemRef& found);
    // True when menu is inside the pop-ups of root (or is root): a pop-up may not hold itself.
    static bool Contains(HMENU root, const Menu* menu);

    bool popup = false;
    std::vector<MenuEntry> items;
};

}  // namespace platform
