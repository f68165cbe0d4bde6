// The menu handle API: CreateMenu, CreatePopupMenu, DestroyMenu, IsMenu, LoadMenuW,
// AppendMenuW, InsertMenuW, ModifyMenuW, DeleteMenu, RemoveMenu, EnableMenuItem,
// CheckMenuItem, CheckMenuRadioItem, GetMenuItemCount, GetMenuItemID, GetMenuState,
// GetSubMenu, GetMenuStringW, SetMenuDefaultItem, GetMenuDefaultItem, TrackPopupMenu,
// TrackPopupMenuEx.
//
// Not supported: MF_BITMAP and MF_OWNERDRAW items, MF_USECHECKBITMAPS, MF_HILITE state,
// LoadMenuIndirectW (a template without a size cannot be read safely), menu item info,
// GMDI_GOINTOPOPUPS.
#include "core/LastError.h"
#include "core/WideText.h"
#include "loader/ResourceObjects.h"
#include "user/Menu.h"
#include "user/MenuTracker.h"

#include <algorithm>

using platform::Menu;
using platform::MenuEntry;

namespace {

// State bits an item keeps from the flags it is given and GetMenuState reports back.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBREAK | MF_MENUBARBREAK | MFT_RADIOCHECK |
                             MF_DEFAULT | MF_HELP;
constexpr UINT kUnsupported = MF_BITMAP | MF_OWNERDRAW;

// The entry that AppendMenuW, InsertMenuW and ModifyMenuW describe; false (last error set)
// for what cannot be an item of the menu that will hold it.
bool MakeEntry(const Menu* holder, UINT flags, std::uintptr_t newItem, LPCWSTR text, MenuEntry& entry)
{
    if (flags & kUnsupported) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return false;
    }
    entry = MenuEntry{};
    // Anything outside the state, separator and pop-up bits, such as MF_BYPOSITION, is dropped
    // from the stored flags.
    entry.flags = flags & (kStateFlags | MF_SEPARATOR | MF_POPUP);
    if (entry.IsSeparator()) {
        // A separator keeps no command, text or pop-up even when the flags asked for one.
        entry.flags &= ~MF_POPUP;
        return true;
    }
    // A text given as a resource number is not read, so the item gets an empty label.
    if (text && !IS_INTRESOURCE(text))
        entry.text = text;
    if (!entry.IsPopup()) {
        // Only the low 16 bits are kept, e.g. newItem 0x12345 gives command 0x2345.
        entry.command = static_cast<UINT>(newItem & 0xFFFF);
        return true;
    }
    // The pop-up handle is read from the low 32 bits of newItem.
    entry.popup = HMENU(static_cast<DWORD>(newItem));
    // A pop-up must exist and may not hold the menu it is put into.
    if (!Menu::Get(entry.popup) || Menu::Contains(entry.popup, holder)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return false;
    }
    return true;
}

bool InsertAt(HMENU menu, size_t index, const MenuEntry& entry)
{
    auto object = Menu::Get(menu);
    if (!object)
        return false;
    // Indexes past the end append; AppendMenuW's size_t(-1) and InsertMenuW's position -1 both
    // land here.
    index = std::min(index, object->items.size());
    object->items.insert(object->items.begin() + static_cast<std::ptrdiff_t>(index), entry);
    return true;
}

BOOL Remove(HMENU menu, UINT position, UINT flags, bool destroyPopup)
{
    Menu::ItemRef found;
    if (!Menu::Find(menu, position, flags, found))
        return FALSE;
    // Copied before erasing, since the reference into the vector is no longer valid after erase.
    MenuEntry entry = found.Entry();
    found.menu->items.erase(found.menu->items.begin() + static_cast<std::ptrdiff_t>(found.index));
    // The item is out of the menu before its pop-up is destroyed, so the menu never names a
    // destroyed pop-up.
    if (destroyPopup && entry.IsPopup())
        Menu::Destroy(entry.popup);
    return TRUE;
}

}  // namespace

HMENU CreateMenu()
{
    return Menu::Create(false);
}

HMENU CreatePopupMenu()
{
    return Menu::Create(true);
}

BOOL DestroyMenu(HMENU menu)
{
    return Menu::Destroy(menu) ? TRUE : FALSE;
}

BOOL IsMenu(HMENU menu)
{
    return Menu::Get(menu) ? TRUE : FALSE;
}

// A null module looks in the program itself, and each call builds a new menu tree.
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name)
{
    auto menuTemplate = platform::FindMenuTemplate(instance, name);
    if (!menuTemplate) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return HMENU();
    }
    return Menu::FromTemplate(*menuTemplate);
}

BOOL AppendMenuW(HMENU menu, UINT flags, std::uintptr_t newItem, LPCWSTR text)
{
    MenuEntry entry;
    auto holder = Menu::Get(menu);
    // The target menu is the holder for the cycle check, so a pop-up that contains this menu is
    // refused.
    if (!holder || !MakeEntry(holder.get(), flags, newItem, text, entry))
        return FALSE;
    return InsertAt(menu, static_cast<size_t>(-1), entry) ? TRUE : FALSE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, std::uintptr_t newItem, LPCWSTR text)
{
    MenuEntry entry;
    auto holder = Menu::Get(menu);
    if (!holder)
        return FALSE;
    if (flags & MF_BYPOSITION) {
        if (!MakeEntry(holder.get(), flags, newItem, text, entry))
            return FALSE;
        return InsertAt(menu, position, entry) ? TRUE : FALSE;
    }
    // By command: before that item, in whichever of the pop-ups holds it.
    Menu::ItemRef found;
    // The holder checked for cycles is the menu that holds the found item, which may be a nested
    // pop-up.
    if (!Menu::Find(menu, position, flags, found) || !MakeEntry(found.menu.get(), flags, newItem, text, entry))
        return FALSE;
    found.menu->items.insert(found.menu->items.begin() + static_cast<std::ptrdiff_t>(found.index), entry);
    return TRUE;
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, std::uintptr_t newItem, LPCWSTR text)
{
    Menu::ItemRef found;
    MenuEntry entry;
    if (!Menu::Find(menu, position, flags, found) || !MakeEntry(found.menu.get(), flags, newItem, text, entry))
        return FALSE;
    // Taken before the entry is overwritten, since afterwards the old handle is gone from the
    // item.
    HMENU oldPopup = found.Entry().IsPopup() ? found.Entry().popup : HMENU();
    found.Entry() = entry;
    // Re-giving the same pop-up keeps it; any other change to the item destroys the old pop-up.
    if (oldPopup && !(entry.IsPopup() && entry.popup == oldPopup))
        Menu::Destroy(oldPopup);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    return Remove(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    return Remove(menu, position, flags, false);
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    Menu::ItemRef found;
    if (!Menu::Find(menu, item, flags, found))
        return static_cast<UINT>(-1);
    UINT& state = found.Entry().flags;
    UINT previous = state & (MF_GRAYED | MF_DISABLED);
    // An item grayed and checked, given MF_ENABLED, ends checked only and returns MF_GRAYED (1).
    state = (state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    // Given the menu that holds the item, which by command may be a nested pop-up rather than the
    // handle passed in.
    platform::MenuTracker::MenuChanged(found.menu.get());
    return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    Menu::ItemRef found;
    if (!Menu::Find(menu, item, flags, found))
        return static_cast<DWORD>(-1);
    UINT& state = found.Entry().flags;
    DWORD previous = state & MF_CHECKED;
    // Clearing MFT_RADIOCHECK too makes a later check a plain mark rather than a dot.
    state = (state & ~(MF_CHECKED | MFT_RADIOCHECK)) | (flags & MF_CHECKED);
    platform::MenuTracker::MenuChanged(found.menu.get());
    return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    Menu::ItemRef firstItem;
    Menu::ItemRef lastItem;
    Menu::ItemRef checked;
    if (!Menu::Find(menu, first, flags, firstItem) || !Menu::Find(menu, last, flags, lastItem) ||
        !Menu::Find(menu, check, flags, checked))
        return FALSE;
    // The range lies in one menu (by command, the menu that holds the first item).
    if (firstItem.menu != lastItem.menu || firstItem.menu != checked.menu || firstItem.index > lastItem.index ||
        checked.index < firstItem.index || checked.index > lastItem.index) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Range 2..5 checking 4: item 4 gets MF_CHECKED with the dot, items 2, 3 and 5 lose any check;
    // separators keep their flags.
    for (size_t i = firstItem.index; i <= lastItem.index; ++i) {
        MenuEntry& entry = firstItem.menu->items[i];
        if (entry.IsSeparator())
            continue;
        entry.flags &= ~(MF_CHECKED | MFT_RADIOCHECK);
        if (i == checked.index)
            entry.flags |= MF_CHECKED | MFT_RADIOCHECK;
    }
    platform::MenuTracker::MenuChanged(firstItem.menu.get());
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    auto object = Menu::Get(menu);
    return object ? static_cast<int>(object->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    Menu::ItemRef found;
    if (position < 0 || !Menu::Find(menu, static_cast<UINT>(position), MF_BYPOSITION, found))
        return static_cast<UINT>(-1);
    // A pop-up item reports -1 even though it has a position.
    return found.Entry().IsPopup() ? static_cast<UINT>(-1) : found.Entry().command;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    Menu::ItemRef found;
    if (!Menu::Find(menu, item, flags, found))
        return static_cast<UINT>(-1);
    const MenuEntry& entry = found.Entry();
    UINT state = entry.flags & (kStateFlags | MF_SEPARATOR | MF_POPUP);
    if (entry.IsPopup()) {
        int count = GetMenuItemCount(entry.popup);
        // A grayed pop-up with 3 items gives 0x0311; 300 items clamp to 0xFF, and a stale pop-up
        // counts 0. Flags above the low byte, such as MF_DEFAULT, are dropped.
        state = (state & 0xFF) | (static_cast<UINT>(std::clamp(count, 0, 0xFF)) << 8);
    }
    return state;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition)
{
    auto object = Menu::Get(menu);
    if (!object)
        return FALSE;
    // items.size() means no default; item -1 keeps it so the loop below clears MF_DEFAULT
    // everywhere.
    size_t chosen = object->items.size();
    if (item != static_cast<UINT>(-1)) {
        for (size_t i = 0; i < object->items.size() && chosen == object->items.size(); ++i) {
            const MenuEntry& entry = object->items[i];
            // By command only plain items of this menu match, never its pop-ups; by position a
            // pop-up may become the default.
            if (byPosition ? i == item : !entry.IsSeparator() && !entry.IsPopup() && entry.command == item)
                chosen = i;
        }
        // A position naming a separator, or an item not found, is refused and the old default
        // stays.
        if (chosen == object->items.size() || object->items[chosen].IsSeparator()) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return FALSE;
        }
    }
    for (size_t i = 0; i < object->items.size(); ++i) {
        MenuEntry& entry = object->items[i];
        entry.flags = i == chosen ? entry.flags | MF_DEFAULT : entry.flags & ~MF_DEFAULT;
    }
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags)
{
    auto object = Menu::Get(menu);
    if (!object)
        return static_cast<UINT>(-1);
    // Only the first item with MF_DEFAULT is considered; a disabled one gives -1 rather than a
    // later default.
    for (size_t i = 0; i < object->items.size(); ++i) {
        const MenuEntry& entry = object->items[i];
        if (!(entry.flags & MF_DEFAULT))
            continue;
        if (!(flags & GMDI_USEDISABLED) && (entry.flags & (MF_GRAYED | MF_DISABLED)))
            return static_cast<UINT>(-1);
        // A pop-up default has no command, so asked by command it gives -1.
        if (!byPosition && entry.IsPopup())
            return static_cast<UINT>(-1);
        return byPosition ? static_cast<UINT>(i) : entry.command;
    }
    return static_cast<UINT>(-1);
}

HMENU GetSubMenu(HMENU menu, int position)
{
    Menu::ItemRef found;
    if (position < 0 || !Menu::Find(menu, static_cast<UINT>(position), MF_BYPOSITION, found))
        return HMENU();
    return found.Entry().IsPopup() ? found.Entry().popup : HMENU();
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int maxCount, UINT flags)
{
    Menu::ItemRef found;
    if (!Menu::Find(menu, item, flags, found))
        return 0;
    const std::u16string& text = found.Entry().text;
    // The length excludes the terminating null.
    if (!buffer)
        return static_cast<int>(text.size());
    if (maxCount <= 0)
        return 0;
    // "File\tCtrl+F" with maxCount 5 copies "File", puts the null at index 4 and returns 4.
    size_t count = std::min(text.size(), static_cast<size_t>(maxCount - 1));
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = 0;
    return static_cast<int>(count);
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params)
{
    platform::MenuTrackRequest request;
    request.menu = menu;
    request.flags = flags;
    request.at = POINT{x, y};
    request.owner = owner;
    // rcExclude is used only when cbSize covers the whole structure.
    if (params && params->cbSize >= sizeof(TPMPARAMS))
        request.exclude = &params->rcExclude;
    UINT command = 0;
    if (!platform::MenuTracker::Run(request, command))
        return FALSE;
    // The command comes back as the BOOL result, so 0 means the menu was cancelled.
    return (flags & TPM_RETURNCMD) ? static_cast<BOOL>(command) : TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    // The reserved number and rectangle are ignored, and no area is kept clear.
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}
