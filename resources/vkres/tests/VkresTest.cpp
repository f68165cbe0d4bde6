// Checks the built VKRESDLL against what the program takes from it: every identifier it
// loads, the placeholders of the format strings, menus against the commands the main
// frame handles, picture sizes, and the dialogs' controls and layout on a 240 x 320 screen.
#include "resources/vkres/ResourceIds.h"

#include "core/Device.h"
#include "core/Format.h"
#include "loader/Loader.h"
#include "loader/ResourceObjects.h"
#include "loader/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Styles as the platform numbers them; kept here so the test needs only the loader.
constexpr DWORD kWsPopup = 0x80000000;
constexpr DWORD kWsChild = 0x40000000;
constexpr DWORD kWsCaption = 0x00C00000;
constexpr DWORD kWsGroup = 0x00020000;
constexpr DWORD kBsTypeMask = 0x0F;
constexpr DWORD kBsPushButton = 0;
constexpr DWORD kBsDefPushButton = 1;
constexpr DWORD kBsAutoCheckBox = 3;
constexpr DWORD kBsAutoRadioButton = 9;
constexpr DWORD kCbsTypeMask = 0x03;
constexpr DWORD kCbsDropDownList = 0x03;
constexpr DWORD kDtsShowNone = 0x02;
constexpr WORD kIdOk = 1;
constexpr BYTE kFVirtKey = 1;
constexpr BYTE kFNoInvert = 2;
constexpr DWORD kWhite = 0xFFFFFF;

// The resource kinds the tests tell apart; each kind is checked through its own Find call and, in
// TheLibraryHoldsNothingBeyondTheRequiredIdentifiers, matched to the platform's numeric resource
// type.
enum class Kind { String, Menu, Accelerators, Bitmap, Icon, Dialog };

// One identifier the program loads, by its name in ResourceIds.h, and who asks for it.
struct Required {
    Kind kind;
    UINT id;
    const char* user;
};

// The one list both presence tests work from: EveryRequiredIdentifierIsPresentUnderItsName checks
// that each entry exists, and TheLibraryHoldsNothingBeyondTheRequiredIdentifiers checks that
// nothing else exists, so adding a resource to the library means adding its row here too.
const Required kRequired[] = {
    {Kind::String, IDS_ERR_COMMON_CONTROLS, "start-up"},
    {Kind::String, IDS_ERR_STORE_SERVER, "start-up"},
    {Kind::String, IDS_KCTRL_INIT_FAILED, "start-up"},
    {Kind::String, IDS_KCTRL_NOT_FOUND, "start-up"},
    {Kind::String, IDS_ERR_DATABASE_MEMORY, "list controller"},
    {Kind::String, IDS_ERR_DATABASE_OPEN, "list controller"},
    {Kind::String, IDS_KCTRL_NEXT_START, "options command"},
    {Kind::String, IDS_ROW_SPACING_CHANGED, "options command"},
    {Kind::String, IDS_TIP_NEW_TASK, "toolbar"},
    {Kind::String, IDS_TIP_DUE_BY_TODAY, "toolbar"},
    {Kind::String, IDS_TIP_DELETE_TASK, "toolbar"},
    {Kind::String, IDS_TIP_DUE_WITHIN_WEEK, "toolbar"},
    {Kind::String, IDS_TIP_DUE_TODAY, "toolbar"},
    {Kind::String, IDS_TIP_CATEGORY, "toolbar"},
    {Kind::String, IDS_COMBO_ALL, "view combo"},
    {Kind::String, IDS_COMBO_ACTIVE, "view combo"},
    {Kind::String, IDS_COMBO_COMPLETED, "view combo"},
    {Kind::String, IDS_STORE_CREATE_FAILED, "store session"},
    {Kind::String, IDS_STORE_LOGON_FAILED, "store session"},
    {Kind::String, IDS_STORE_FOLDER_FAILED, "store session"},
    {Kind::String, IDS_STORE_ITEMS_FAILED, "store query"},
    {Kind::String, IDS_STORE_RESTRICT_FAILED, "store query"},
    {Kind::String, IDS_ASK_DISCARD_GENERAL, "options general page"},
    {Kind::String, IDS_CATEGORIES_COLUMN_ADDED, "options general page"},
    {Kind::String, IDS_ASK_DISCARD_VIEW, "view options page"},
    {Kind::String, IDS_ERR_CHECKLIST_MEMORY, "editor categories page, category filter"},
    {Kind::String, IDS_ERR_FILTER_LIST, "category filter"},
    {Kind::String, IDS_ASK_DISCARD_CHANGES, "task editor, fonts page, category filter"},
    {Kind::String, IDS_SORT_DUPLICATE_KEY, "sort order page"},
    {Kind::String, IDS_SORT_EMPTY_KEY_FMT, "sort order page"},
    {Kind::String, IDS_ASK_DISCARD_SORT, "sort order page"},
    {Kind::String, IDS_START_AFTER_DUE, "task editor"},
    {Kind::String, IDS_IMPORTANCE_HIGH, "task editor"},
    {Kind::String, IDS_IMPORTANCE_NORMAL, "task editor"},
    {Kind::String, IDS_IMPORTANCE_LOW, "task editor"},
    {Kind::String, IDS_TASK_SHEET, "task editor"},
    {Kind::String, IDS_TASK_PAGE_CATEGORIES, "task editor"},
    {Kind::String, IDS_TASK_PAGE_NOTES, "task editor"},
    {Kind::String, IDS_VIEW_ALL, "view codes"},
    {Kind::String, IDS_VIEW_FILTERED, "view codes"},
    {Kind::String, IDS_VIEW_DUE_WITHIN_WEEK, "view codes"},
    {Kind::String, IDS_VIEW_CATEGORY_FMT, "view codes, category filter"},
    {Kind::String, IDS_VIEW_FOCUS, "view codes"},
    {Kind::String, IDS_VIEW_DUE_BY_FMT, "view codes"},
    {Kind::String, IDS_VIEW_UNDATED, "view codes"},
    {Kind::String, IDS_VIEW_DUE_ON_FMT, "view codes"},
    {Kind::String, IDS_VIEW_REVIEW, "view codes"},
    {Kind::String, IDS_VIEW_LATER, "view codes"},
    {Kind::String, IDS_COL_COMPLETE, "column model"},
    {Kind::String, IDS_COL_IMPORTANCE, "column model"},
    {Kind::String, IDS_COL_SUBJECT, "column model"},
    {Kind::String, IDS_COL_START_DATE, "column model"},
    {Kind::String, IDS_COL_DUE_DATE, "column model"},
    {Kind::String, IDS_COL_PRIVATE, "column model"},
    {Kind::String, IDS_COL_CATEGORIES, "column model, category check list"},
    {Kind::String, IDS_OPT_PAGE_VIEW, "options sheet"},
    {Kind::String, IDS_OPT_PAGE_GENERAL, "options sheet"},
    {Kind::String, IDS_OPT_PAGE_SORT, "options sheet"},
    {Kind::String, IDS_OPT_PAGE_FONTS, "options sheet"},
    {Kind::String, IDS_OPT_SHEET, "options sheet"},
    {Kind::String, IDS_ERR_FILTER_SHEET, "category filter"},
    {Kind::String, IDS_FILTER_ONE, "category filter"},
    {Kind::String, IDS_FILTER_SEVERAL, "category filter"},
    {Kind::String, IDS_SORT_NONE, "sort order page"},
    {Kind::String, IDS_ERR_EDITOR_LIST, "editor categories page"},
    {Kind::Menu, IDR_MENUBAR_WIDE, "command bar"},
    {Kind::Menu, IDR_MENUBAR_NARROW, "command bar"},
    {Kind::Menu, IDR_POPUP_GENERAL, "list pop-up menus"},
    {Kind::Menu, IDR_POPUP_COMPLETION, "list pop-up menus"},
    {Kind::Menu, IDR_POPUP_IMPORTANCE, "list pop-up menus"},
    {Kind::Accelerators, IDR_ACCELERATORS, "message loop"},
    {Kind::Icon, IDI_VARNOCK, "main frame"},
    {Kind::Bitmap, IDB_HEADER_IMAGES, "column model, category check list"},
    {Kind::Bitmap, IDB_COMPLETE, "list rows, category check list"},
    {Kind::Bitmap, IDB_INCOMPLETE, "list rows, category check list"},
    {Kind::Bitmap, IDB_IMPORTANCE_LOW, "list rows"},
    {Kind::Bitmap, IDB_IMPORTANCE_NORMAL, "list rows"},
    {Kind::Bitmap, IDB_IMPORTANCE_HIGH, "list rows"},
    {Kind::Bitmap, IDB_TOOLBAR, "command bar"},
    {Kind::Bitmap, IDB_BAND_IMAGES, "command bar"},
    {Kind::Bitmap, IDB_HEADER_PLAIN, "column model, category check list"},
    {Kind::Bitmap, IDB_HEADER_ASCENDING, "column model, category check list"},
    {Kind::Bitmap, IDB_HEADER_DESCENDING, "column model, category check list"},
    {Kind::Dialog, IDD_ABOUT, "About box"},
    {Kind::Dialog, IDD_TASK_GENERAL, "task editor"},
    {Kind::Dialog, IDD_TASK_CATEGORIES, "task editor"},
    {Kind::Dialog, IDD_TASK_NOTES, "task editor"},
    {Kind::Dialog, IDD_CATEGORY_FILTER, "category filter"},
    {Kind::Dialog, IDD_OPTIONS_GENERAL, "options sheet"},
    {Kind::Dialog, IDD_OPTIONS_SORT, "options sheet"},
    {Kind::Dialog, IDD_OPTIONS_VIEW, "options sheet"},
    {Kind::Dialog, IDD_OPTIONS_FONTS, "options sheet"},
};

// Every command the main frame dispatches.
const std::set<WORD> kFrameCommands = {
    IDM_EXIT, IDM_ABOUT, IDM_REFRESH, IDM_NEW_TASK, IDM_OPEN_TASK, IDM_SAVE_SETTINGS,
    IDM_RESET_DEFAULTS, IDM_DELETE_TASK, IDM_TOGGLE_STATUS_BAR, IDM_VIEW_DUE_TODAY,
    IDM_VIEW_NAME_REVIEW, IDM_VIEW_SEVERAL_CATEGORIES, IDM_VIEW_NAME_FOCUS, IDM_RESORT,
    IDM_VIEW_ALL, IDM_VIEW_ACTIVE, IDM_VIEW_COMPLETED, IDM_VIEW_RELOAD, IDM_VIEW_RELOAD_2,
    IDM_VIEW_DUE_WITHIN_WEEK, IDM_VIEW_NAME_LATER, IDM_VIEW_UNDATED, IDM_VIEW_DUE_BY_TODAY,
    IDM_VIEW_ANY_COMPLETION, IDM_MARK_COMPLETE, IDM_VIEW_ONE_CATEGORY, IDM_OPTIONS,
    IDM_MARK_INCOMPLETE, IDM_IMPORTANCE_HIGH, IDM_IMPORTANCE_NORMAL, IDM_IMPORTANCE_LOW,
    IDM_DUPLICATE_TASK, IDM_UNDO,
};

// Commands that act on the selected task (and so are greyed in the general pop-up menu
// when nothing is selected).
const std::set<WORD> kSelectionCommands = {
    IDM_OPEN_TASK, IDM_DELETE_TASK, IDM_DUPLICATE_TASK, IDM_MARK_COMPLETE, IDM_MARK_INCOMPLETE,
    IDM_IMPORTANCE_HIGH, IDM_IMPORTANCE_NORMAL, IDM_IMPORTANCE_LOW,
};

// Keeps ASCII characters and turns every other UTF-16 unit into '?', so the result is only fit for
// trace messages and for comparing against ASCII names such as the lower-case class names.
std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// Narrows first and then lower-cases byte by byte, so "ComboBox" becomes "combobox"; the cast to
// unsigned char keeps tolower's argument in its defined range.
std::string Lower(const std::u16string& text)
{
    std::string out = Narrow(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The conversions of a wsprintf format, in order ("%%" counts as one too, since a text
// shown as it is would show both percent signs).
std::string Conversions(const std::u16string& text)
{
    // One character per '%' in the text: the first character after any run of '-' and digit flags.
    // For "%-5s%%" the first '%' skips "-5" and records 's', the second records '%', giving "s%".
    // A '%' at the very end records '?'.
    std::string found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        size_t j = i + 1;
        while (j < text.size() && (text[j] == u'-' || text[j] == u'0' || (text[j] >= u'1' && text[j] <= u'9')))
            ++j;
        found += j < text.size() ? static_cast<char>(text[j]) : '?';
        // Setting i to the conversion character lets the loop's ++i move past it, so the second
        // '%' of "%%" is never read as the start of a new conversion.
        i = j;
    }
    return found;
}

// Walks the menu depth first in document order, going into every pop-up and appending each leaf's
// command; separators are dropped and repeated commands are kept.
void CollectCommands(const std::vector<platform::MenuItem>& items, std::vector<WORD>& commands)
{
    for (const auto& item : items) {
        if (item.popup)
            CollectCommands(item.items, commands);
        else if (!item.separator)
            commands.push_back(item.command);
    }
}

// Compares two w x h blocks of one image, stored row by row with image.width pixels per row; both
// blocks must lie inside the image, since indices are not checked.
bool SameImage(const platform::ImageResource& image, int x0, int y0, int x1, int y1, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image.pixels[(y0 + y) * image.width + x0 + x] != image.pixels[(y1 + y) * image.width + x1 + x])
                return false;
    return true;
}

// True when every pixel in columns x0 to x0 + w - 1, over the full height, equals the top-row
// pixel at x0; with x0 = 0 and w = width it tests the whole image.
bool Uniform(const platform::ImageResource& image, int x0, int w)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (image.pixels[y * image.width + x] != image.pixels[x0])
                return false;
    return true;
}

class VkresTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The loader searches the program directory, so pointing it at the build output before the
        // load lets the tests find the library there.
        if (const char* bin = std::getenv("VARNOCK_BIN_DIR"))
            platform::SetProgramDirectory(bin);
        // Loaded once for the whole suite; every test reads from this one handle.
        module = LoadLibraryW(u"VKRESDLL.dll");
    }
    static void TearDownTestSuite()
    {
        if (module)
            FreeLibrary(module);
        module = nullptr;
    }
    // Stops each test at once when the load failed, instead of running every lookup against a null
    // module.
    void SetUp() override { ASSERT_TRUE(module) << "VKRESDLL.dll not found; VARNOCK_BIN_DIR unset?"; }

    static std::u16string String(UINT id)
    {
        WCHAR buffer[4096];
        // A failed or missing lookup returns 0, which becomes an empty string; the tests therefore
        // treat an empty result as a missing identifier.
        int length = LoadStringW(module, id, buffer, 4096);
        return std::u16string(buffer, length > 0 ? length : 0);
    }
    static std::shared_ptr<const platform::MenuTemplate> Menu(UINT id)
    {
        return platform::FindMenuTemplate(module, MAKEINTRESOURCEW(id));
    }
    static std::shared_ptr<const platform::ImageResource> Bitmap(UINT id)
    {
        return platform::FindBitmapResource(module, MAKEINTRESOURCEW(id));
    }
    static std::shared_ptr<const platform::DialogTemplate> Dialog(UINT id)
    {
        return platform::FindDialogTemplate(module, MAKEINTRESOURCEW(id));
    }

    // Zero until SetUpTestSuite runs and reset by TearDownTestSuite; shared by every test in the
    // suite.
    inline static HMODULE module{};
};

TEST_F(VkresTest, EveryRequiredIdentifierIsPresentUnderItsName)
{
    // Each required identifier is checked under its numeric name, with the trace naming its user
    // so a failure says who would miss it.
    for (const auto& r : kRequired) {
        SCOPED_TRACE(std::to_string(r.id) + " for " + r.user);
        LPCWSTR name = MAKEINTRESOURCEW(r.id);
        switch (r.kind) {
        case Kind::String:
            EXPECT_FALSE(String(r.id).empty());
            break;
        case Kind::Menu:
            // Menus, accelerators, bitmaps and icons are checked twice: the raw lookup proves the
            // resource is stored under that type, and the platform Find call proves it also
            // parses.
            EXPECT_TRUE(FindResourceW(module, name, RT_MENU));
            EXPECT_TRUE(platform::FindMenuTemplate(module, name));
            break;
        case Kind::Accelerators:
            EXPECT_TRUE(FindResourceW(module, name, RT_ACCELERATOR));
            EXPECT_TRUE(platform::FindAcceleratorTable(module, name));
            break;
        case Kind::Bitmap:
            EXPECT_TRUE(FindResourceW(module, name, RT_BITMAP));
            EXPECT_TRUE(platform::FindBitmapResource(module, name));
            break;
        case Kind::Icon:
            EXPECT_TRUE(FindResourceW(module, name, RT_GROUP_ICON));
            EXPECT_TRUE(platform::FindIconResource(module, name));
            break;
        case Kind::Dialog: {
            // ASSERT ends the whole test at the first missing dialog, since LoadResource and the
            // parse need a found resource.
            HRSRC found = FindResourceW(module, name, RT_DIALOG);
            ASSERT_TRUE(found);
            HGLOBAL loaded = LoadResource(module, found);
            platform::DialogTemplate parsed;
            // Parses the raw locked bytes, so a dialog template whose format the loader cannot
            // read fails here even though the resource exists.
            EXPECT_TRUE(platform::ParseDialogTemplate(LockResource(loaded), SizeofResource(module, found), parsed));
            FreeResource(loaded);
            break;
        }
        }
    }
}

// A stray number in the script (a typo, or a resource nobody loads) shows up here.
TEST_F(VkresTest, TheLibraryHoldsNothingBeyondTheRequiredIdentifiers)
{
    // Kind and id together, so a string and a menu that share a number are still told apart.
    std::set<std::pair<Kind, UINT>> required;
    for (const auto& r : kRequired)
        required.insert({r.kind, r.id});
    for (const auto& [id, text] : platform::ListStrings(module))
        EXPECT_TRUE(required.count({Kind::String, id})) << "string " << id;
    // The platform's numeric resource types for menu, accelerator table, bitmap, icon group and
    // dialog; other types, such as the separate icon images and the string blocks, are skipped by
    // the loop below.
    const std::map<WORD, Kind> kinds = {{4, Kind::Menu}, {9, Kind::Accelerators}, {2, Kind::Bitmap},
                                        {14, Kind::Icon}, {5, Kind::Dialog}};
    for (const auto& listing : platform::ListResources(module)) {
        auto kind = kinds.find(listing.type);
        if (kind == kinds.end())
            continue;  // icon images, string blocks
        // Every resource must be named by number; a name given as text would never match a
        // MAKEINTRESOURCEW lookup.
        EXPECT_FALSE(listing.name.isText);
        EXPECT_TRUE(required.count({kind->second, listing.name.id})) << "type " << listing.type << " id "
                                                                      << listing.name.id;
    }
}

TEST_F(VkresTest, OnlyTheFormatStringsHoldConversions)
{
    // The only strings allowed conversions, with the sequence Conversions must return; every other
    // string must return "" and so may not hold even "%%".
    const std::map<UINT, std::string> formats = {
        {IDS_VIEW_CATEGORY_FMT, "s"}, {IDS_VIEW_DUE_BY_FMT, "s"},
        {IDS_VIEW_DUE_ON_FMT, "s"},   {IDS_SORT_EMPTY_KEY_FMT, "c"},
    };
    // Goes over every string in the library rather than over kRequired, so a stray string with a
    // '%' fails here too.
    for (const auto& [id, text] : platform::ListStrings(module)) {
        auto format = formats.find(id);
        EXPECT_EQ(Conversions(text), format == formats.end() ? "" : format->second) << "string " << id;
    }
}

TEST_F(VkresTest, FormatStringsTakeTheirArgument)
{
    WCHAR out[kWsprintfLimit];
    // The character is passed as a WCHAR to match the %c conversion; finding 'B' and no '%'
    // afterwards shows the conversion consumed the argument and left nothing unexpanded.
    wsprintfW(out, String(IDS_SORT_EMPTY_KEY_FMT).c_str(), static_cast<WCHAR>(u'B'));
    std::u16string keyText = out;
    EXPECT_NE(keyText.find(u'B'), std::u16string::npos);
    EXPECT_EQ(keyText.find(u'%'), std::u16string::npos);

    for (UINT id : {IDS_VIEW_CATEGORY_FMT, IDS_VIEW_DUE_BY_FMT, IDS_VIEW_DUE_ON_FMT}) {
        // A sample category list goes through each %s title; the text must appear whole in the
        // output.
        wsprintfW(out, String(id).c_str(), u"Home, Work");
        std::u16string text = out;
        EXPECT_NE(text.find(u"Home, Work"), std::u16string::npos) << id;
        EXPECT_LT(text.size(), 100u) << id;  // formatted titles are kept in 100 characters
    }
}

TEST_F(VkresTest, TextsFitTheirBuffersAndStayApart)
{
    // Tooltips are loaded into 50 characters.
    for (UINT id = IDS_TIP_NEW_TASK; id <= IDS_TIP_CATEGORY; ++id)
        EXPECT_LT(String(id).size(), 50u) << id;
    // Column names: read back from list boxes into 20 characters and mapped back to their
    // column by name, so they must be short and all different.
    std::set<std::u16string> names;
    // Walks the identifiers numerically, so IDS_COL_COMPLETE to IDS_COL_CATEGORIES must be
    // consecutive; the set then holds one entry per distinct name.
    for (UINT id = IDS_COL_COMPLETE; id <= IDS_COL_CATEGORIES; ++id) {
        EXPECT_LT(String(id).size(), 20u) << id;
        names.insert(String(id));
    }
    // Seven distinct names means the range spans exactly seven identifiers and no two columns
    // share a name.
    EXPECT_EQ(names.size(), 7u);
    // The sort page's none item sits in the same combos as the column names.
    EXPECT_FALSE(names.count(String(IDS_SORT_NONE)));
    std::set<std::u16string> importance = {String(IDS_IMPORTANCE_HIGH), String(IDS_IMPORTANCE_NORMAL),
                                           String(IDS_IMPORTANCE_LOW)};
    // Sets drop duplicates, so size 3 means the three texts all differ.
    EXPECT_EQ(importance.size(), 3u);
    std::set<std::u16string> combo = {String(IDS_COMBO_ALL), String(IDS_COMBO_ACTIVE), String(IDS_COMBO_COMPLETED)};
    EXPECT_EQ(combo.size(), 3u);
}

TEST_F(VkresTest, MenusSendOnlyCommandsTheFrameHandles)
{
    // Every leaf of every menu bar and pop-up must be a command the frame dispatches, and no menu
    // may be without commands.
    for (UINT id : {IDR_MENUBAR_WIDE, IDR_MENUBAR_NARROW, IDR_POPUP_GENERAL, IDR_POPUP_COMPLETION,
                    IDR_POPUP_IMPORTANCE}) {
        auto menu = Menu(id);
        ASSERT_TRUE(menu) << id;
        std::vector<WORD> commands;
        CollectCommands(menu->items, commands);
        EXPECT_FALSE(commands.empty()) << id;
        for (WORD command : commands)
            EXPECT_TRUE(kFrameCommands.count(command)) << "menu " << id << " command " << command;
    }
}

TEST_F(VkresTest, BothMenuBarsReachEveryCommand)
{
    // The two plain reloads do what Refresh does and have no place of their own.
    std::set<WORD> expected = kFrameCommands;
    // The expected set is the frame's commands minus these two reloads, compared for equality
    // below, so each bar must reach all the others and nothing beyond them.
    expected.erase(IDM_VIEW_RELOAD);
    expected.erase(IDM_VIEW_RELOAD_2);
    for (UINT id : {IDR_MENUBAR_WIDE, IDR_MENUBAR_NARROW}) {
        auto menu = Menu(id);
        ASSERT_TRUE(menu);
        std::vector<WORD> commands;
        CollectCommands(menu->items, commands);
        // Duplicates collapse here, so one command reachable from two places in a bar is allowed.
        std::set<WORD> reached(commands.begin(), commands.end());
        EXPECT_EQ(reached, expected) << "menu " << id;
        for (const auto& item : menu->items) {
            EXPECT_TRUE(item.popup) << "menu " << id;  // the command bar shows menus, not commands
            EXPECT_FALSE(item.text.empty());
        }
    }
}

// The list prepares its pop-up menus by position, so each position must stand for what
// the list takes it to be.
TEST_F(VkresTest, PopupMenusHaveTheirItemsAtTheExpectedPositions)
{
    // Each pop-up resource keeps its items under its first top-level pop-up; the commands there
    // are compared in order and in full, so an added separator or item shifts the positions and
    // fails.
    struct Case {
        UINT menu;
        std::vector<WORD> commands;  // 0 = any command that needs no selected task
    };
    const Case cases[] = {
        {IDR_POPUP_COMPLETION, {IDM_MARK_COMPLETE, IDM_MARK_INCOMPLETE}},
        {IDR_POPUP_IMPORTANCE, {IDM_IMPORTANCE_HIGH, IDM_IMPORTANCE_NORMAL, IDM_IMPORTANCE_LOW}},
    };
    for (const auto& c : cases) {
        auto menu = Menu(c.menu);
        ASSERT_TRUE(menu && !menu->items.empty() && menu->items[0].popup) << c.menu;
        std::vector<WORD> commands;
        for (const auto& item : menu->items[0].items)
            commands.push_back(item.command);
        EXPECT_EQ(commands, c.commands) << c.menu;
    }

    auto general = Menu(IDR_POPUP_GENERAL);
    ASSERT_TRUE(general && !general->items.empty() && general->items[0].popup);
    const auto& items = general->items[0].items;
    // The list reads the first four positions of the general pop-up; none of them may be a
    // separator or a sub-menu.
    ASSERT_GE(items.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        ASSERT_FALSE(items[i].separator || items[i].popup) << i;
    // Positions 0 and 1 must need a selected task and position 2 must not, since the list greys
    // the first two when nothing is selected; position 3 must be Undo.
    EXPECT_TRUE(kSelectionCommands.count(items[0].command));
    EXPECT_TRUE(kSelectionCommands.count(items[1].command));
    EXPECT_FALSE(kSelectionCommands.count(items[2].command));
    EXPECT_EQ(items[3].command, IDM_UNDO);
}

TEST_F(VkresTest, AcceleratorsAreUniqueAndLeaveTheListKeysAlone)
{
    // Every entry must send a frame command, be a virtual-key binding, and have a unique pair of
    // modifiers and key.
    auto table = platform::FindAcceleratorTable(module, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->entries.empty());
    std::set<std::pair<BYTE, WORD>> keys;
    for (const auto& entry : table->entries) {
        SCOPED_TRACE("key " + std::to_string(entry.key));
        EXPECT_TRUE(kFrameCommands.count(entry.command));
        EXPECT_TRUE(entry.fVirt & kFVirtKey);
        // Clears the virtual-key and no-invert flags so only the modifier flags remain; the same
        // key with different modifiers is then a different binding.
        BYTE modifiers = entry.fVirt & ~(kFVirtKey | kFNoInvert);
        EXPECT_TRUE(keys.insert({modifiers, entry.key}).second) << "bound twice";
        // Backspace, Enter and Space reach the list as LVN_KEYDOWN; a plain binding would eat them.
        if (modifiers == 0) {
            EXPECT_NE(entry.key, 0x08);
            EXPECT_NE(entry.key, 0x0D);
            EXPECT_NE(entry.key, 0x20);
        }
    }
}

TEST_F(VkresTest, BitmapsHaveTheSizesTheirUsersCutThemInto)
{
    struct Case {
        UINT id;
        int width, height;
    };
    const Case cases[] = {
        {IDB_HEADER_IMAGES, 36, 12},  // three 12 x 12 header images
        {IDB_COMPLETE, 12, 12},       {IDB_INCOMPLETE, 12, 12},
        {IDB_IMPORTANCE_LOW, 12, 12}, {IDB_IMPORTANCE_NORMAL, 12, 12}, {IDB_IMPORTANCE_HIGH, 12, 12},
        {IDB_TOOLBAR, 112, 16},       // seven 16 x 16 button images
        {IDB_BAND_IMAGES, 64, 16},    // four 16 x 16 band images; the bands use 1 to 3
        {IDB_HEADER_PLAIN, 9, 8},     {IDB_HEADER_ASCENDING, 9, 8}, {IDB_HEADER_DESCENDING, 9, 8},
    };
    for (const auto& c : cases) {
        // Each bitmap must have exactly the listed size and as many pixels as width times height;
        // a strip's width must be its image count times its height, as the strip loop in
        // PicturesOfDifferentMeaningsDiffer divides it that way.
        auto image = Bitmap(c.id);
        ASSERT_TRUE(image) << c.id;
        EXPECT_EQ(image->width, c.width) << c.id;
        EXPECT_EQ(image->height, c.height) << c.id;
        ASSERT_EQ(image->pixels.size(), static_cast<size_t>(c.width * c.height)) << c.id;
        // They are copied with SRCCOPY, so a transparent pixel would have no meaning.
        EXPECT_EQ(std::count(image->mask.begin(), image->mask.end(), 1), 0) << c.id;
    }
}

TEST_F(VkresTest, PicturesOfDifferentMeaningsDiffer)
{
    // Each pair of marks must differ in their pixels, so no two meanings share one picture.
    auto complete = Bitmap(IDB_COMPLETE), incomplete = Bitmap(IDB_INCOMPLETE);
    ASSERT_TRUE(complete && incomplete);
    EXPECT_NE(complete->pixels, incomplete->pixels);
    auto low = Bitmap(IDB_IMPORTANCE_LOW), normal = Bitmap(IDB_IMPORTANCE_NORMAL), high = Bitmap(IDB_IMPORTANCE_HIGH);
    ASSERT_TRUE(low && normal && high);
    EXPECT_NE(low->pixels, normal->pixels);
    EXPECT_NE(high->pixels, normal->pixels);
    EXPECT_NE(low->pixels, high->pixels);
    // The list paints rows white before drawing its marks.
    for (const auto* image : {complete.get(), incomplete.get(), low.get(), normal.get(), high.get()})
        EXPECT_EQ(image->pixels.back(), kWhite);

    auto plain = Bitmap(IDB_HEADER_PLAIN), up = Bitmap(IDB_HEADER_ASCENDING), down = Bitmap(IDB_HEADER_DESCENDING);
    ASSERT_TRUE(plain && up && down);
    // The unsorted header mark must be one plain colour, while the ascending and descending marks
    // must differ from it and from each other.
    EXPECT_TRUE(Uniform(*plain, 0, plain->width));
    EXPECT_NE(up->pixels, plain->pixels);
    EXPECT_NE(down->pixels, plain->pixels);
    EXPECT_NE(up->pixels, down->pixels);
    EXPECT_EQ(up->pixels[0], plain->pixels[0]);  // same background as the unsorted mark

    for (UINT id : {IDB_TOOLBAR, IDB_HEADER_IMAGES, IDB_BAND_IMAGES}) {
        auto strip = Bitmap(id);
        ASSERT_TRUE(strip);
        // Strips are cut into squares as high as the strip: 112 / 16 gives 7 toolbar images, 36 /
        // 12 gives 3 header images and 64 / 16 gives 4 band images.
        int side = strip->height;
        int count = strip->width / side;
        for (int i = 0; i < count; ++i) {
            if (id == IDB_BAND_IMAGES && i == 0)
                continue;  // band image 0 is not shown
            EXPECT_FALSE(Uniform(*strip, i * side, side)) << id << " image " << i;
            // Each image is compared only with earlier ones, so every pair is checked once; band
            // image 0 is skipped only as the image under test and later band images are still
            // compared with it.
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(SameImage(*strip, i * side, 0, j * side, 0, side, side)) << id << " " << i << "=" << j;
        }
    }
}

TEST_F(VkresTest, WindowIconHasBothSizes)
{
    // Asks for a 32 x 32 and a 16 x 16 image; each must come back at exactly that size with a mask
    // of one entry per pixel.
    auto icon = platform::FindIconResource(module, MAKEINTRESOURCEW(IDI_VARNOCK));
    ASSERT_TRUE(icon);
    for (int side : {32, 16}) {
        const platform::ImageResource* image = platform::ChooseIconImage(*icon, side, side);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, side);
        EXPECT_EQ(image->height, side);
        ASSERT_EQ(image->mask.size(), static_cast<size_t>(side * side));
        // Mask entries equal to 1 are transparent; at 32 x 32 there must be between 1 and 511 of
        // them, at 16 x 16 between 1 and 127.
        auto transparent = std::count(image->mask.begin(), image->mask.end(), 1);
        EXPECT_GT(transparent, 0) << side;                 // not a plain square
        EXPECT_LT(transparent, side * side / 2) << side;   // mostly picture
    }
}

// A control the program looks up by identifier, with the class and style it relies on.
struct ControlCase {
    // The dialog that must hold the control.
    UINT dialog;
    UINT id;
    const char* className;  // lower case
    // Only the bits in styleMask are compared with style, so a mask of 0 leaves the style
    // unchecked.
    DWORD styleMask;
    DWORD style;
};

// Every control a dialog must hold once, with its class and masked style; the sort page's masks
// include WS_GROUP so each ascending button must start a group and its descending partner must
// not, giving three two-button radio groups.
const ControlCase kControls[] = {
    {IDD_ABOUT, IDC_ABOUT_TITLE, "static", 0, 0},
    {IDD_ABOUT, IDC_ABOUT_TIPS_HEADING, "static", 0, 0},
    {IDD_ABOUT, kIdOk, "button", kBsTypeMask, kBsDefPushButton},
    {IDD_TASK_GENERAL, IDC_TASK_SUBJECT, "edit", 0, 0},
    {IDD_TASK_GENERAL, IDC_TASK_COMPLETE, "button", kBsTypeMask, kBsAutoCheckBox},
    {IDD_TASK_GENERAL, IDC_TASK_PRIVATE, "button", kBsTypeMask, kBsAutoCheckBox},
    {IDD_TASK_GENERAL, IDC_TASK_IMPORTANCE, "combobox", kCbsTypeMask, kCbsDropDownList},
    {IDD_TASK_GENERAL, IDC_TASK_START, "sysdatetimepick32", kDtsShowNone, kDtsShowNone},
    {IDD_TASK_GENERAL, IDC_TASK_DUE, "sysdatetimepick32", kDtsShowNone, kDtsShowNone},
    {IDD_OPTIONS_GENERAL, IDC_DATE_FORMAT, "combobox", kCbsTypeMask, kCbsDropDownList},
    {IDD_OPTIONS_GENERAL, IDC_HIDDEN_COLUMNS, "listbox", 0, 0},
    {IDD_OPTIONS_GENERAL, IDC_SHOWN_COLUMNS, "listbox", 0, 0},
    {IDD_OPTIONS_GENERAL, IDC_COLUMN_ADD, "button", kBsTypeMask, kBsPushButton},
    {IDD_OPTIONS_GENERAL, IDC_COLUMN_REMOVE, "button", kBsTypeMask, kBsPushButton},
    {IDD_OPTIONS_GENERAL, IDC_COLUMN_UP, "button", kBsTypeMask, kBsPushButton},
    {IDD_OPTIONS_GENERAL, IDC_COLUMN_DOWN, "button", kBsTypeMask, kBsPushButton},
    {IDD_OPTIONS_SORT, IDC_SORT_KEY_A, "combobox", kCbsTypeMask | kWsGroup, kCbsDropDownList | kWsGroup},
    {IDD_OPTIONS_SORT, IDC_SORT_KEY_B, "combobox", kCbsTypeMask | kWsGroup, kCbsDropDownList | kWsGroup},
    {IDD_OPTIONS_SORT, IDC_SORT_KEY_C, "combobox", kCbsTypeMask | kWsGroup, kCbsDropDownList | kWsGroup},
    {IDD_OPTIONS_SORT, IDC_SORT_A_ASCENDING, "button", kBsTypeMask | kWsGroup, kBsAutoRadioButton | kWsGroup},
    {IDD_OPTIONS_SORT, IDC_SORT_A_DESCENDING, "button", kBsTypeMask | kWsGroup, kBsAutoRadioButton},
    {IDD_OPTIONS_SORT, IDC_SORT_B_ASCENDING, "button", kBsTypeMask | kWsGroup, kBsAutoRadioButton | kWsGroup},
    {IDD_OPTIONS_SORT, IDC_SORT_B_DESCENDING, "button", kBsTypeMask | kWsGroup, kBsAutoRadioButton},
    {IDD_OPTIONS_SORT, IDC_SORT_C_ASCENDING, "button", kBsTypeMask | kWsGroup, kBsAutoRadioButton | kWsGroup},
    {IDD_OPTIONS_SORT, IDC_SORT_C_DESCENDING, "button", kBsTypeMask | kWsGroup, kBsAutoRadioButton},
    {IDD_OPTIONS_VIEW, IDC_USE_KCTRL, "button", kBsTypeMask, kBsAutoCheckBox},
    {IDD_OPTIONS_VIEW, IDC_SHOW_COLUMN_HEADER, "button", kBsTypeMask, kBsAutoCheckBox},
    {IDD_OPTIONS_VIEW, IDC_SHOW_STATUS_BAR, "button", kBsTypeMask, kBsAutoCheckBox},
    {IDD_OPTIONS_VIEW, IDC_SINGLE_TAP, "button", kBsTypeMask, kBsAutoCheckBox},
    {IDD_OPTIONS_VIEW, IDC_RESORT_AUTOMATICALLY, "button", kBsTypeMask, kBsAutoCheckBox},
    {IDD_OPTIONS_VIEW, IDC_REFRESH_AUTOMATICALLY, "button", kBsTypeMask, kBsAutoCheckBox},
    {IDD_OPTIONS_VIEW, IDC_USE_POOM_DISPLAY, "button", kBsTypeMask, kBsAutoCheckBox},
    {IDD_OPTIONS_VIEW, IDC_RIGHT_HANDED, "button", kBsTypeMask, kBsAutoCheckBox},
    {IDD_OPTIONS_VIEW, IDC_ROW_SPACING, "combobox", kCbsTypeMask, kCbsDropDownList},
    {IDD_OPTIONS_FONTS, IDC_FONT_FACE, "combobox", kCbsTypeMask, kCbsDropDownList},
    {IDD_OPTIONS_FONTS, IDC_FONT_SIZE, "combobox", kCbsTypeMask, kCbsDropDownList},
};

// Adds three controls for each of FONT_ROW_CLASS_COUNT rows, with row k at offset k from each
// first identifier, so each of the three identifier ranges must be that many consecutive numbers.
std::vector<ControlCase> FontRowControls()
{
    std::vector<ControlCase> rows;
    for (UINT k = 0; k < FONT_ROW_CLASS_COUNT; ++k) {
        rows.push_back({IDD_OPTIONS_FONTS, IDC_FONT_BOLD_FIRST + k, "button", kBsTypeMask, kBsAutoCheckBox});
        rows.push_back({IDD_OPTIONS_FONTS, IDC_FONT_ITALIC_FIRST + k, "button", kBsTypeMask, kBsAutoCheckBox});
        rows.push_back({IDD_OPTIONS_FONTS, IDC_FONT_COLOUR_FIRST + k, "button", kBsTypeMask, kBsPushButton});
    }
    return rows;
}

TEST_F(VkresTest, DialogsHoldTheControlsTheProgramLooksUp)
{
    // The fixed cases and the generated font-row cases go through the same check.
    std::vector<ControlCase> cases(std::begin(kControls), std::end(kControls));
    auto fontRows = FontRowControls();
    cases.insert(cases.end(), fontRows.begin(), fontRows.end());
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog) + " control " + std::to_string(c.id));
        auto dialog = Dialog(c.dialog);
        ASSERT_TRUE(dialog);
        // Counted first so a duplicate identifier fails, since the program would only ever find
        // the first of two controls.
        auto count = std::count_if(dialog->items.begin(), dialog->items.end(),
                                   [&](const platform::DialogItem& item) { return item.id == c.id; });
        ASSERT_EQ(count, 1);
        const auto& item = *std::find_if(dialog->items.begin(), dialog->items.end(),
                                         [&](const platform::DialogItem& i) { return i.id == c.id; });
        // Class names are compared in lower case, so the template may spell a class in any case.
        EXPECT_EQ(Lower(item.className), c.className);
        // Only the bits in the mask are compared, so other style bits are free to vary.
        EXPECT_EQ(item.style & c.styleMask, c.style);
    }
}

// The program creates its own windows on these pages and sizes them to the page, so a
// control of the template would lie underneath them.
TEST_F(VkresTest, PagesHostingProgramWindowsAreEmpty)
{
    // These three templates must hold no controls at all.
    for (UINT id : {IDD_TASK_CATEGORIES, IDD_TASK_NOTES, IDD_CATEGORY_FILTER}) {
        auto dialog = Dialog(id);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->items.empty()) << id;
    }
}

struct Rect {
    // Edges in dialog units; right and bottom lie one past the last unit, so two rects that only
    // touch do not overlap.
    int left, top, right, bottom;
};

// The part of a control that is on screen while nothing is dropped down, in dialog units.
Rect VisibleRect(const platform::DialogItem& item)
{
    // A combo box's template height includes its drop-down list, which is only shown when dropped;
    // at most 14 units count. A combo at y 20 with cy 80 covers 20 to 34.
    int height = item.cy;
    if (Lower(item.className) == "combobox")
        height = std::min<int>(height, 14);  // the rest is the drop-down list
    return {item.x, item.y, item.x + item.cx, item.y + height};
}

// With the 8-point face a dialog unit is about 1.6 pixels down, and across about 1.5
// pixels with Tahoma and 1.85 with DejaVu Sans, which stands in for it here; the wider
// one counts.
int PixelsAcross(int units) { return units * 15 / 8; }
// Truncating: 128 units across give exactly 240 pixels and 129 give 241; 155 units down give 248
// pixels.
int PixelsDown(int units) { return units * 8 / 5; }

TEST_F(VkresTest, DialogsFitTheScreenAndTheirControlsFitTheDialog)
{
    constexpr int kScreenWidth = 240, kScreenHeight = 320;
    // With the caption a dialog may be at most 185 units high, since 185 * 8 / 5 = 296 and 296 +
    // 24 = 320, while 186 gives 297.
    constexpr int kCaption = 24;      // a dialog's caption bar
    // With this margin a page may be at most 155 units high (248 + 72 = 320) and, like a dialog,
    // at most 128 units wide.
    constexpr int kSheetChrome = 72;  // sheet caption, tab row and margins around a page
    struct Case {
        UINT id;
        bool page;
    };
    const Case cases[] = {
        {IDD_ABOUT, false},          {IDD_TASK_GENERAL, true},    {IDD_TASK_CATEGORIES, true},
        {IDD_TASK_NOTES, true},      {IDD_CATEGORY_FILTER, true}, {IDD_OPTIONS_GENERAL, true},
        {IDD_OPTIONS_SORT, true},    {IDD_OPTIONS_VIEW, true},    {IDD_OPTIONS_FONTS, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        auto dialog = Dialog(c.id);
        ASSERT_TRUE(dialog);
        if (c.page) {
            // A page must be a child window with no popup or caption bits, as the sheet supplies
            // its frame; the About box must be a captioned popup.
            EXPECT_EQ(dialog->style & (kWsChild | kWsPopup | kWsCaption), kWsChild);
            EXPECT_LE(PixelsAcross(dialog->cx), kScreenWidth);
            EXPECT_LE(PixelsDown(dialog->cy) + kSheetChrome, kScreenHeight);
        } else {
            EXPECT_EQ(dialog->style & (kWsPopup | kWsCaption), kWsPopup | kWsCaption);
            EXPECT_LE(PixelsAcross(dialog->cx), kScreenWidth);
            EXPECT_LE(PixelsDown(dialog->cy) + kCaption, kScreenHeight);
        }
        // A point size above 0 shows that the template carries its own font.
        EXPECT_GT(dialog->pointSize, 0);
        std::vector<Rect> placed;
        // Every control must lie inside the dialog and must not overlap any control placed before
        // it in the template.
        for (const auto& item : dialog->items) {
            SCOPED_TRACE("control " + std::to_string(item.id) + " " + Narrow(item.text));
            Rect r = VisibleRect(item);
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.right, dialog->cx);
            EXPECT_LE(r.bottom, dialog->cy);
            for (const Rect& other : placed) {
                bool overlap = r.left < other.right && other.left < r.right && r.top < other.bottom &&
                               other.top < r.bottom;
                EXPECT_FALSE(overlap) << "overlaps a control at " << other.left << "," << other.top;
            }
            placed.push_back(r);
        }
    }
}

TEST_F(VkresTest, PagesOfOneSheetShareTheirSize)
{
    // Each page of a sheet is compared with the first page of that sheet, the first one included.
    const std::vector<std::vector<UINT>> sheets = {
        {IDD_TASK_GENERAL, IDD_TASK_CATEGORIES, IDD_TASK_NOTES},
        {IDD_OPTIONS_VIEW, IDD_OPTIONS_GENERAL, IDD_OPTIONS_SORT, IDD_OPTIONS_FONTS},
    };
    for (const auto& pages : sheets) {
        auto first = Dialog(pages[0]);
        ASSERT_TRUE(first);
        for (UINT id : pages) {
            auto page = Dialog(id);
            ASSERT_TRUE(page);
            EXPECT_EQ(page->cx, first->cx) << id;
            EXPECT_EQ(page->cy, first->cy) << id;
        }
    }
}

}  // namespace
