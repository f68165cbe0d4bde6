/*
 * Keeps menus as shared Menu objects in the handle table and builds, searches and destroys trees
 * of them. A pop-up item names its child by HMENU, so every walk goes through a table lookup, and
 * a null, stale or foreign child handle ends that branch. Each walk counts its depth and goes no
 * deeper than kMaxDepth, and template building turns a pop-up item below that depth into a plain
 * command item. Find returns an ItemRef whose shared_ptr keeps the holding menu alive while the
 * caller edits its items.
 */
#include "user/Menu.h"

#include "core/HandleTable.h"
#include "core/LastError.h"
#include "loader/ResourceObjects.h"
#include "user/Mnemonic.h"

namespace platform {

namespace {

// Lookups through this table give null for a handle of another kind, which is how menu calls
// reject non-menu handles.
const TypedHandles<Menu, HMENU> kMenus(HandleKind::Menu);

// Pop-ups nest a few levels at most; the limit also stops a walk on a damaged tree.
constexpr int kMaxDepth = 16;

// Depth-first in item order, so the first match wins, and an item of the menu itself is tried
// before the pop-up that follows it is searched. Separators and pop-up items never match, even
// when their command field equals the one asked for.
bool FindByCommand(const std::shared_ptr<Menu>& menu, UINT command, int depth, Menu::ItemRef& found)
{
    if (!menu || depth > kMaxDepth)
        return false;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuEntry& entry = menu->items[i];
        if (!entry.IsPopup() && !entry.IsSeparator() && entry.command == command) {
            found = Menu::ItemRef{menu, i};
            return true;
        }
        if (entry.IsPopup() && FindByCommand(kMenus.Get(entry.popup), command, depth + 1, found))
            return true;
    }
    return false;
}

// Compares object identity, so root itself counts as containing itself; a menu reachable through
// several pop-ups is found through the first of them.
bool ContainsAt(HMENU root, const Menu* menu, int depth)
{
    auto object = kMenus.Get(root);
    if (!object || depth > kMaxDepth)
        return false;
    if (object.get() == menu)
        return true;
    for (const MenuEntry& entry : object->items) {
        if (entry.IsPopup() && ContainsAt(entry.popup, menu, depth + 1))
            return true;
    }
    return false;
}

// The handle leaves the table before its pop-ups are visited, so a pop-up reached a second time
// fails Remove and is not walked again. The result reports only the top handle.
bool DestroyAt(HMENU handle, int depth)
{
    auto menu = kMenus.Remove(handle);
    if (!menu)
        return false;
    if (depth <= kMaxDepth) {
        for (const MenuEntry& entry : menu->items) {
            if (entry.IsPopup())
                DestroyAt(entry.popup, depth + 1);
        }
    }
    return true;
}

// Declared ahead because EntryFrom and PopupFrom call each other.
MenuEntry EntryFrom(const MenuItem& item, int depth);

// Gives a null handle when the pop-up could not be made, leaving the item marked MF_POPUP without
// a menu.
HMENU PopupFrom(const std::vector<MenuItem>& items, int depth)
{
    HMENU handle = Menu::Create(true);
    auto menu = kMenus.Get(handle);
    if (!menu)
        return HMENU();
    for (const MenuItem& item : items)
        menu->items.push_back(EntryFrom(item, depth + 1));
    return handle;
}

// A separator flag wins over a pop-up. Only a pop-up within kMaxDepth becomes one; deeper it keeps
// its command, e.g. a pop-up item at depth 17 is built as a plain item with item.command.
MenuEntry EntryFrom(const MenuItem& item, int depth)
{
    MenuEntry entry;
    entry.text = item.text;
    if (item.grayed)
        entry.flags |= MF_GRAYED;
    if (item.disabled)
        entry.flags |= MF_DISABLED;
    if (item.checked)
        entry.flags |= MF_CHECKED;
    if (item.menuBreak)
        entry.flags |= MF_MENUBREAK;
    if (item.separator) {
        entry.flags |= MF_SEPARATOR;
    } else if (item.popup && depth <= kMaxDepth) {
        entry.flags |= MF_POPUP;
        entry.popup = PopupFrom(item.items, depth);
    } else {
        entry.command = item.command;
    }
    return entry;
}

}  // namespace

// "&Open\tCtrl+O" gives "&Open" here and "Ctrl+O" from KeyText; text without a tab is all label
// and has empty key text.
std::u16string MenuEntry::Label() const
{
    size_t tab = text.find(u'\t');
    return tab == std::u16string::npos ? text : text.substr(0, tab);
}

std::u16string MenuEntry::KeyText() const
{
    size_t tab = text.find(u'\t');
    return tab == std::u16string::npos ? std::u16string() : text.substr(tab + 1);
}

WCHAR MenuEntry::Mnemonic() const
{
    return MnemonicOf(Label());
}

HMENU Menu::Create(bool popup)
{
    auto menu = std::make_shared<Menu>();
    menu->popup = popup;
    return kMenus.Add(std::move(menu));
}

std::shared_ptr<Menu> Menu::Get(HMENU menu)
{
    auto object = kMenus.Get(menu);
    if (!object)
        SetLastError(ERROR_INVALID_MENU_HANDLE);
    return object;
}

// Top-level items start at depth 1, their pop-ups at depth 2.
HMENU Menu::FromTemplate(const MenuTemplate& menuTemplate)
{
    HMENU handle = Create(false);
    auto menu = kMenus.Get(handle);
    for (const MenuItem& item : menuTemplate.items)
        menu->items.push_back(EntryFrom(item, 1));
    return handle;
}

bool Menu::Destroy(HMENU menu)
{
    if (!DestroyAt(menu, 0)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return false;
    }
    return true;
}

// By position only the top menu's own items count; by command the whole pop-up tree is searched
// and found.menu may be a nested pop-up.
bool Menu::Find(HMENU handle, UINT item, UINT flags, ItemRef& found)
{
    auto menu = Get(handle);
    if (!menu)
        return false;
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size()) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return false;
        }
        found = ItemRef{menu, item};
        return true;
    }
    if (!FindByCommand(menu, item, 0, found)) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return false;
    }
    return true;
}

bool Menu::Contains(HMENU root, const Menu* menu)
{
    return ContainsAt(root, menu, 0);
}

}  // namespace platform
