// The menu handle API: building, reading and changing menus; bad handles and positions
// give the documented failure results.
#include "core/LastError.h"
#include "user/User.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// This is UINT -1, which is 0xFFFFFFFF. The ID, state, enable and default-item calls return it on
// failure.
constexpr UINT kFail = static_cast<UINT>(-1);

// A pop-up: "&Open" 100, separator, "&Save" 101 (greyed), "&More" -> {110, 111}, "E&xit" 103.
HMENU MakeFileMenu(HMENU& more)
{
    // "more" is handed back through the reference. Destroying "menu" takes it along as well, as
    // DestroyTakesThePopupsAlong shows.
    HMENU menu = CreatePopupMenu();
    more = CreatePopupMenu();
    AppendMenuW(more, MF_STRING, 110, u"&First");
    AppendMenuW(more, MF_STRING, 111, u"S&econd");
    AppendMenuW(menu, MF_STRING, 100, u"&Open\tCtrl+O");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 101, u"&Save");
    // For an MF_POPUP item, the pop-up's handle value is passed in the place of the command ID.
    AppendMenuW(menu, MF_POPUP, more.value, u"&More");
    AppendMenuW(menu, MF_STRING, 103, u"E&xit");
    return menu;
}

std::u16string StringOf(HMENU menu, UINT item, UINT flags)
{
    // The zeroed buffer makes a failed lookup read back as an empty string. Text longer than 63
    // characters is cut off.
    WCHAR buffer[64] = {};
    GetMenuStringW(menu, item, buffer, 64, flags);
    return buffer;
}

TEST(MenuApiTest, ItemsReadBackByPositionAndByCommand)
{
    HMENU more;
    HMENU menu = MakeFileMenu(more);
    ASSERT_TRUE(menu);
    EXPECT_EQ(GetMenuItemCount(menu), 5);
    struct Case {
        int position;
        UINT id;
        UINT state;
        const char16_t* text;
    };
    // The pop-up at position 3 has no command ID, so its ID is kFail. Its state carries MF_POPUP,
    // with the item count 2 in bits 8..15. The separator reads back as empty text.
    const Case cases[] = {
        {0, 100, MF_STRING, u"&Open\tCtrl+O"},
        {1, 0, MF_SEPARATOR, u""},
        {2, 101, MF_GRAYED, u"&Save"},
        {3, kFail, MF_POPUP | (2u << 8), u"&More"},
        {4, 103, MF_STRING, u"E&xit"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(GetMenuItemID(menu, each.position), each.id) << each.position;
        EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(each.position), MF_BYPOSITION), each.state) << each.position;
        EXPECT_EQ(StringOf(menu, static_cast<UINT>(each.position), MF_BYPOSITION), each.text) << each.position;
    }
    EXPECT_EQ(GetSubMenu(menu, 3), more);
    EXPECT_FALSE(GetSubMenu(menu, 0));
    // By command, items of the pop-ups are found as well.
    EXPECT_EQ(StringOf(menu, 111, MF_BYCOMMAND), u"S&econd");
    EXPECT_EQ(GetMenuState(menu, 101, MF_BYCOMMAND), MF_GRAYED);
    // With no buffer, the call returns the text length: "&Open\tCtrl+O" is 12 characters. A buffer
    // of 4 receives 3 characters plus the terminator, and the call returns 3.
    EXPECT_EQ(GetMenuStringW(menu, 100, nullptr, 0, MF_BYCOMMAND), 12);
    WCHAR small[4];
    EXPECT_EQ(GetMenuStringW(menu, 100, small, 4, MF_BYCOMMAND), 3);
    EXPECT_EQ(std::u16string(small), u"&Op");
    EXPECT_TRUE(DestroyMenu(menu));
}

TEST(MenuApiTest, BadHandlesAndPositionsGiveTheFailureResults)
{
    HMENU more;
    HMENU menu = MakeFileMenu(more);
    HMENU stale = CreatePopupMenu();
    DestroyMenu(stale);
    // A brush handle is reused as a menu handle to check that a live handle of another kind is
    // rejected.
    HMENU notAMenu = HMENU(static_cast<DWORD>(CreateSolidBrush(0).value));
    for (HMENU bad : {HMENU(), stale, notAMenu}) {
        SetLastError(0);
        // Only this first call checks GetLastError. The calls after it are checked only by their
        // return values.
        EXPECT_EQ(GetMenuItemCount(bad), -1);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
        EXPECT_EQ(GetMenuItemID(bad, 0), kFail);
        EXPECT_EQ(GetMenuState(bad, 0, MF_BYPOSITION), kFail);
        EXPECT_EQ(EnableMenuItem(bad, 0, MF_BYPOSITION | MF_GRAYED), kFail);
        EXPECT_EQ(CheckMenuItem(bad, 0, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(-1));
        EXPECT_FALSE(CheckMenuRadioItem(bad, 0, 1, 0, MF_BYPOSITION));
        EXPECT_FALSE(GetSubMenu(bad, 0));
        EXPECT_EQ(GetMenuStringW(bad, 0, nullptr, 0, MF_BYPOSITION), 0);
        EXPECT_FALSE(AppendMenuW(bad, MF_STRING, 1, u"x"));
        EXPECT_FALSE(InsertMenuW(bad, 0, MF_BYPOSITION, 1, u"x"));
        EXPECT_FALSE(ModifyMenuW(bad, 0, MF_BYPOSITION, 1, u"x"));
        EXPECT_FALSE(DeleteMenu(bad, 0, MF_BYPOSITION));
        EXPECT_FALSE(RemoveMenu(bad, 0, MF_BYPOSITION));
        EXPECT_FALSE(DestroyMenu(bad));
        EXPECT_FALSE(IsMenu(bad));
    }
    // Position -1 becomes 0xFFFFFFFF as a UINT, 5 is one past the last item (positions run 0..4),
    // and 1000 is far out. InsertMenuW is left out of this loop because -1 means "append" to it.
    for (int position : {-1, 5, 1000}) {
        UINT item = static_cast<UINT>(position);
        EXPECT_EQ(GetMenuItemID(menu, position), kFail);
        EXPECT_FALSE(GetSubMenu(menu, position));
        EXPECT_EQ(GetMenuState(menu, item, MF_BYPOSITION), kFail);
        EXPECT_EQ(EnableMenuItem(menu, item, MF_BYPOSITION), kFail);
        EXPECT_EQ(CheckMenuItem(menu, item, MF_BYPOSITION), static_cast<DWORD>(-1));
        EXPECT_FALSE(DeleteMenu(menu, item, MF_BYPOSITION));
        EXPECT_FALSE(ModifyMenuW(menu, item, MF_BYPOSITION, 1, u"x"));
    }
    // Unknown commands, and a command range that is not one menu's.
    EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), kFail);
    EXPECT_FALSE(InsertMenuW(menu, 999, MF_BYCOMMAND, 1, u"x"));
    // The range 100..110 spans both the parent menu and "more", so no single menu holds it. The
    // reversed position range 4..0 is refused as well.
    EXPECT_FALSE(CheckMenuRadioItem(menu, 100, 110, 100, MF_BYCOMMAND));
    EXPECT_FALSE(CheckMenuRadioItem(menu, 4, 0, 2, MF_BYPOSITION));
    // Items that cannot be made, and a pop-up that would hold itself.
    EXPECT_FALSE(AppendMenuW(menu, MF_BITMAP, 1, nullptr));
    EXPECT_FALSE(AppendMenuW(menu, MF_POPUP, stale.value, u"Gone"));
    // "menu" already holds "more", so adding "menu" to "more" would create a loop.
    EXPECT_FALSE(AppendMenuW(more, MF_POPUP, menu.value, u"Loop"));
    EXPECT_FALSE(AppendMenuW(menu, MF_POPUP, menu.value, u"Self"));
    // By command, the item lies in the pop-up "more": it may not receive "more" itself.
    EXPECT_FALSE(ModifyMenuW(menu, 110, MF_BYCOMMAND | MF_POPUP, more.value, u"Loop"));
    EXPECT_FALSE(InsertMenuW(menu, 111, MF_BYCOMMAND | MF_POPUP, more.value, u"Loop"));
    EXPECT_EQ(GetMenuItemCount(more), 2);
    EXPECT_EQ(GetMenuItemCount(menu), 5);
    // A small buffer and an empty one.
    WCHAR buffer[1] = {u'x'};
    // A buffer size of 0 leaves the buffer untouched. A size of 1 writes only the terminator. Both
    // calls return 0.
    EXPECT_EQ(GetMenuStringW(menu, 0, buffer, 0, MF_BYPOSITION), 0);
    EXPECT_EQ(buffer[0], u'x');
    EXPECT_EQ(GetMenuStringW(menu, 0, buffer, 1, MF_BYPOSITION), 0);
    EXPECT_EQ(buffer[0], 0);
    DestroyMenu(menu);
    // DestroyMenu refused the brush, so it is freed here as a GDI object.
    DeleteObject(HGDIOBJ(notAMenu));
}

TEST(MenuApiTest, InsertModifyDeleteAndRemove)
{
    HMENU more;
    HMENU menu = MakeFileMenu(more);
    // Inserting before position 0 puts the item first. Inserting before command 111 lands inside
    // "more" at position 1. Position -1 appends the item at the end.
    EXPECT_TRUE(InsertMenuW(menu, 0, MF_BYPOSITION, 99, u"First"));
    EXPECT_TRUE(InsertMenuW(menu, 111, MF_BYCOMMAND, 109, u"Before second"));
    EXPECT_TRUE(InsertMenuW(menu, static_cast<UINT>(-1), MF_BYPOSITION, 104, u"Last"));
    EXPECT_EQ(GetMenuItemID(menu, 0), 99u);
    EXPECT_EQ(GetMenuItemID(more, 1), 109u);
    EXPECT_EQ(GetMenuItemID(menu, GetMenuItemCount(menu) - 1), 104u);

    // The modify call replaces the ID 100 with 105 and sets the check mark; after it, the old ID
    // no longer resolves.
    EXPECT_TRUE(ModifyMenuW(menu, 100, MF_BYCOMMAND | MF_CHECKED, 105, u"Opened"));
    EXPECT_EQ(GetMenuState(menu, 105, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(StringOf(menu, 105, MF_BYCOMMAND), u"Opened");
    EXPECT_EQ(GetMenuState(menu, 100, MF_BYCOMMAND), kFail);

    // RemoveMenu hands the pop-up back; DeleteMenu destroys it.
    HMENU other = CreatePopupMenu();
    AppendMenuW(menu, MF_POPUP, other.value, u"Other");
    int count = GetMenuItemCount(menu);
    // The last item is "Other". After "First" was inserted, "&More" sits at position 4, and the
    // count drops by 2 once both items are gone.
    EXPECT_TRUE(RemoveMenu(menu, static_cast<UINT>(count - 1), MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(other));
    EXPECT_TRUE(DeleteMenu(menu, 4, MF_BYPOSITION));  // "&More"
    EXPECT_FALSE(IsMenu(more));
    EXPECT_EQ(GetMenuItemCount(menu), count - 2);
    EXPECT_TRUE(DeleteMenu(menu, 103, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(menu, 103, MF_BYCOMMAND), kFail);
    DestroyMenu(menu);
    DestroyMenu(other);
}

TEST(MenuApiTest, DestroyTakesThePopupsAlong)
{
    HMENU more;
    HMENU menu = MakeFileMenu(more);
    HMENU deeper = CreatePopupMenu();
    AppendMenuW(deeper, MF_STRING, 120, u"Deep");
    AppendMenuW(more, MF_POPUP, deeper.value, u"Deeper");
    // Destroying the top menu also frees "more" and the "deeper" pop-up two levels down. A second
    // destroy of the same handle then fails.
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(menu));
    EXPECT_FALSE(IsMenu(more));
    EXPECT_FALSE(IsMenu(deeper));
    EXPECT_FALSE(DestroyMenu(menu));
}

TEST(MenuApiTest, EnableCheckAndRadioReturnThePreviousState)
{
    HMENU more;
    HMENU menu = MakeFileMenu(more);
    // Each call returns the state that was there before the change. MF_DISABLED without MF_GRAYED
    // reads back as disabled alone.
    EXPECT_EQ(EnableMenuItem(menu, 101, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 101, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 0, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), MF_DISABLED);
    EXPECT_EQ(CheckMenuItem(menu, 110, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 110, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 4, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);

    // By command, the range is looked up in the pop-up that holds it.
    EXPECT_TRUE(CheckMenuRadioItem(menu, 110, 111, 111, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(more, 0, MF_BYPOSITION), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(more, 1, MF_BYPOSITION), MF_CHECKED | MFT_RADIOCHECK);
    EXPECT_TRUE(CheckMenuRadioItem(more, 0, 1, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuState(more, 0, MF_BYPOSITION), MF_CHECKED | MFT_RADIOCHECK);
    EXPECT_EQ(GetMenuState(more, 1, MF_BYPOSITION), MF_UNCHECKED);
    DestroyMenu(menu);
}

TEST(MenuApiTest, OneDefaultItemAMenu)
{
    HMENU more;
    HMENU menu = MakeFileMenu(more);
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), kFail) << "none at first";
    // With FALSE the default is returned as a command ID (103). With TRUE it is returned as a
    // position (4). MF_STRING is 0, so the default item's state shows only MF_DEFAULT.
    EXPECT_TRUE(SetMenuDefaultItem(menu, 103, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 103u);
    EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), 4u);
    EXPECT_EQ(GetMenuState(menu, 103, MF_BYCOMMAND), MF_DEFAULT);
    EXPECT_TRUE(SetMenuDefaultItem(menu, 0, TRUE)) << "a new default replaces the old one";
    EXPECT_EQ(GetMenuState(menu, 103, MF_BYCOMMAND), MF_STRING);
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 100u);
    // Position 2 is the greyed "&Save" item. It stays the default but is reported only when
    // GMDI_USEDISABLED is passed.
    EXPECT_TRUE(SetMenuDefaultItem(menu, 2, TRUE));
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), kFail) << "a greyed default is not offered";
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED), 101u);
    struct BadCase {
        UINT item;
        UINT byPosition;
    };
    // Each of these fails with the same error: 110 lives only in the pop-up, position 1 is the
    // separator, 9 is past the end, and 999 is unknown.
    for (BadCase bad : {BadCase{110, FALSE}, BadCase{1, TRUE}, BadCase{9, TRUE}, BadCase{999, FALSE}}) {
        SetLastError(0);
        EXPECT_FALSE(SetMenuDefaultItem(menu, bad.item, bad.byPosition)) << bad.item;
        EXPECT_EQ(GetLastError(), ERROR_MENU_ITEM_NOT_FOUND) << bad.item;
    }
    EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, GMDI_USEDISABLED), 2u) << "a failed call keeps the default";
    // Passing kFail by command clears the default altogether.
    EXPECT_TRUE(SetMenuDefaultItem(menu, kFail, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, GMDI_USEDISABLED), kFail);
    // This handle value names no menu, so both the set and the get calls fail.
    EXPECT_FALSE(SetMenuDefaultItem(HMENU(0x7777), 0, TRUE));
    EXPECT_EQ(GetMenuDefaultItem(HMENU(0x7777), TRUE, 0), kFail);
    DestroyMenu(menu);
}

TEST(MenuApiTest, LoadMenuBuildsTheTemplateAndEachLoadIsNew)
{
    // Resource 1 is read from the test's resources: a bar with 3 items whose third has ID 300, and
    // whose first is a 6-item pop-up.
    HMENU bar = LoadMenuW(HINSTANCE(), MAKEINTRESOURCEW(1));
    ASSERT_TRUE(bar);
    EXPECT_EQ(GetMenuItemCount(bar), 3);
    EXPECT_EQ(GetMenuItemID(bar, 2), 300u);
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_TRUE(file);
    EXPECT_EQ(GetMenuItemCount(file), 6);
    EXPECT_EQ(StringOf(file, 0, MF_BYPOSITION), u"&Open\tCtrl+O");
    EXPECT_EQ(GetMenuState(file, 101, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(file, 102, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(file, 4), 1), 111u);

    // Each load builds its own menu tree, so checking an item in "bar" leaves "again" unchanged.
    HMENU again = LoadMenuW(HINSTANCE(), MAKEINTRESOURCEW(1));
    EXPECT_NE(again, bar);
    CheckMenuItem(bar, 100, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_EQ(GetMenuState(again, 100, MF_BYCOMMAND), MF_UNCHECKED);
    DestroyMenu(bar);
    DestroyMenu(again);
    // Loading fails for an unknown resource ID, a null name, and an instance handle that names no
    // module.
    EXPECT_FALSE(LoadMenuW(HINSTANCE(), MAKEINTRESOURCEW(77)));
    EXPECT_FALSE(LoadMenuW(HINSTANCE(), nullptr));
    EXPECT_FALSE(LoadMenuW(HINSTANCE(static_cast<DWORD>(12345)), MAKEINTRESOURCEW(1)));
}

}  // namespace
