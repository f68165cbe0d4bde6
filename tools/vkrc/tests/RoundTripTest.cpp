// Every kind of resource, written in a script, compiled and read back by the loader.
#include "loader/ModuleResources.h"
#include "loader/VersionInfo.h"
#include "tools/vkrc/Compiler.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using platform::ResourceName;

// Builds a numeric name; only `id` is set, so `isText` keeps the type's default and lookups treat
// the name as a number.
ResourceName Id(WORD id)
{
    ResourceName name;
    name.id = id;
    return name;
}

// Builds a text name. The tests look names up in upper case even when the script wrote them in
// lower case or mixed case, so the loader's text lookups ignore case.
ResourceName Text(const char16_t* text)
{
    ResourceName name;
    name.isText = true;
    name.text = text;
    return name;
}

// Builds a plain command item; the tests set flags such as `grayed` or `popup` afterwards on the
// returned copy.
platform::MenuItem Item(const char16_t* text, WORD command)
{
    platform::MenuItem item;
    item.text = text;
    item.command = command;
    return item;
}

// Compiles the script and loads the result; fails the test when either step fails.
bool Load(const std::string& script, platform::ModuleResources& resources)
{
    // A compile failure is reported through `ADD_FAILURE` with the compiler's message so the test
    // log shows what the script got wrong. A load failure only returns false, so each caller wraps
    // `Load` in `ASSERT_TRUE`.
    vkrc::Compilation compilation;
    if (!vkrc::CompileText(script, "test.vkrc", compilation)) {
        ADD_FAILURE() << compilation.error.Text();
        return false;
    }
    return resources.Load(compilation.blob.data(), compilation.blob.size());
}

// This is the style every dialog control below starts from. `NOT WS_VISIBLE` takes 0x10000000 out
// of it, leaving 0x40000000 for the `TextView` control.
constexpr DWORD kChildVisible = 0x50000000;

TEST(RoundTrip, Strings)
{
    platform::ModuleResources r;
    // The two `STRINGTABLE` sections merge into one table. The ids sit on block edges: 15 and 16
    // fall in different blocks of sixteen, and 0xFFFF is the highest id a `WORD` holds.
    ASSERT_TRUE(Load("STRINGTABLE\n"
                     "  0 \"zero\"\n"
                     "  15 \"end of block one\"\n"
                     "  16 \"start of block two\"\n"
                     "  40152 \"Category: %s\"\n"
                     "  0xFFFF \"last\"\n"
                     "END\n"
                     "STRINGTABLE\n"
                     "  40109 \"Tab\\there, \\\"quoted\\\", back\\\\slash\\nnew line\"\n"
                     "  200 \"\xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac\"\n"
                     "END\n",
                     r));
    // This is keyed by `WORD`, so 0xFFFF reads back as 65535. The map's order makes the comparison
    // independent of the order in the script. The escapes `\t`, `\"`, `\\` and `\n` arrive
    // decoded, and the UTF-8 bytes of id 200 arrive as UTF-16.
    const std::map<WORD, std::u16string> expected = {
        {0, u"zero"},
        {15, u"end of block one"},
        {16, u"start of block two"},
        {200, u"\u00e9t\u00e9 \u65e5\u672c"},
        {40109, u"Tab\there, \"quoted\", back\\slash\nnew line"},
        {40152, u"Category: %s"},
        {65535, u"last"},
    };
    EXPECT_EQ(r.Strings(), expected);
    // Type 6 is `RT_STRING`. A string with id n is stored in block n / 16 + 1, so ids 0 and 15
    // land in block 1, 16 lands in block 2, and 0xFFFF lands in block 4096.
    EXPECT_TRUE(r.Find(6, Id(1)));
    EXPECT_TRUE(r.Find(6, Id(2)));
    EXPECT_TRUE(r.Find(6, Id(4096)));
}

TEST(RoundTrip, Menus)
{
    platform::ModuleResources r;
    // The script mixes both item forms, with and without commas. It includes a trailing space
    // after `"Sub"` and nests one popup inside another. `IDM_POPUP` has no `DEFINE`, so it becomes
    // a text name.
    ASSERT_TRUE(Load("MENU 101\n"
                     "  POPUP \"Tools\"\n"
                     "    MENUITEM \"Options...\" 40010\n"
                     "    MENUITEM SEPARATOR\n"
                     "    MENUITEM \"Exit\" 40001 GRAYED CHECKED\n"
                     "    POPUP \"Sub\" \n"
                     "      MENUITEM \"Item\", 40002, INACTIVE MENUBREAK\n"
                     "    END\n"
                     "  END\n"
                     "  MENUITEM \"New\" 40003\n"
                     "END\n"
                     "MENU IDM_POPUP\n"
                     "  MENUITEM \"Only\" 1\n"
                     "END\n",
                     r));
    platform::MenuItem separator;
    separator.separator = true;
    platform::MenuItem exitItem = Item(u"Exit", 40001);
    exitItem.grayed = true;
    exitItem.checked = true;
    platform::MenuItem item = Item(u"Item", 40002);
    // `INACTIVE` in the script reads back as `disabled`.
    item.disabled = true;
    item.menuBreak = true;
    // Popup entries carry command 0; their children go in `items`.
    platform::MenuItem sub = Item(u"Sub", 0);
    sub.popup = true;
    sub.items = {item};
    platform::MenuItem tools = Item(u"Tools", 0);
    tools.popup = true;
    tools.items = {Item(u"Options...", 40010), separator, exitItem, sub};
    platform::MenuTemplate expected;
    expected.items = {tools, Item(u"New", 40003)};
    // Asserted first because the next line dereferences the result.
    ASSERT_TRUE(r.Menu(Id(101)));
    EXPECT_EQ(*r.Menu(Id(101)), expected);
    ASSERT_TRUE(r.Menu(Text(u"IDM_POPUP")));
    EXPECT_EQ(r.Menu(Text(u"IDM_POPUP"))->items.size(), 1u);
}

TEST(RoundTrip, Accelerators)
{
    platform::ModuleResources r;
    // `IDC_NEW` is resolved through `DEFINE` to 40002 before the table is written.
    ASSERT_TRUE(Load("DEFINE IDC_NEW 40002\n"
                     "ACCELERATORS 145\n"
                     "  \"N\" IDC_NEW VIRTKEY CONTROL\n"
                     "  \"n\", 40004, VIRTKEY\n"
                     "  VK_DELETE 40020 VIRTKEY\n"
                     "  VK_RETURN 40030 VIRTKEY SHIFT ALT NOINVERT\n"
                     "  VK_F5 40031 VIRTKEY\n"
                     "  \"^C\" 40040\n"
                     "  \"a\" 40041 ASCII\n"
                     "  0x70 40042 VIRTKEY\n"
                     "END\n",
                     r));
    // In the flags column, `VIRTKEY` is 1 and `CONTROL` adds 8. `SHIFT`, `ALT` and `NOINVERT` give
    // 4, 16 and 2. In the key column, `"n"` with `VIRTKEY` becomes `'N'`, and `"^C"` becomes
    // control code 3 with no flags. `"a"` with `ASCII` stays lower case. The number 0x70 passes
    // through unchanged.
    platform::AcceleratorTable expected{{
        {1 | 8, 'N', 40002},
        {1, 'N', 40004},
        {1, 0x2E, 40020},
        {1 | 2 | 4 | 16, 0x0D, 40030},
        {1, 0x74, 40031},
        {0, 3, 40040},
        {0, 'a', 40041},
        {1, 0x70, 40042},
    }};
    ASSERT_TRUE(r.Accelerators(Id(145)));
    EXPECT_EQ(*r.Accelerators(Id(145)), expected);
}

TEST(RoundTrip, Bitmaps)
{
    platform::ModuleResources r;
    // Each `COLORS` entry maps one character to an RGB value, or to `none` for transparent. The
    // text after `#` on the `BITMAP` line is a comment, while `#` inside quotes is a colour
    // character.
    ASSERT_TRUE(Load("BITMAP 118 4 3  # wider than high, to catch swapped rows\n"
                     "  COLORS \". C0C0C0\" \"# 000000\" \"r ff0000\" \"_ none\"\n"
                     "  \"r..#\"\n"
                     "  \".#._\"\n"
                     "  \"#__r\"\n"
                     "END\n",
                     r));
    auto bitmap = r.Bitmap(Id(118));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, 4);
    EXPECT_EQ(bitmap->height, 3);
    // Pixels run row by row from the top. Tracing the last row, `"#__r"` gives 0, 0, 0, 0xFF0000,
    // because transparent pixels store 0.
    EXPECT_EQ(bitmap->pixels, (std::vector<DWORD>{0xFF0000, 0xC0C0C0, 0xC0C0C0, 0, 0xC0C0C0, 0, 0xC0C0C0, 0, 0, 0,
                                                  0, 0xFF0000}));
    // The mask is 1 only where `_` (`none`) was written. The last row gives 0, 1, 1, 0, and the
    // second row's final `_` gives the 1 at index 7.
    EXPECT_EQ(bitmap->mask, (std::vector<BYTE>{0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0}));
}

TEST(RoundTrip, IconsWithSeveralSizes)
{
    // The script is built in code because the 33-character rows would be unreadable as literals.
    std::string script = "ICON 106\n  IMAGE 33 2\n    COLORS \". none\" \"# 000080\"\n";
    std::string row(33, '.');
    row[0] = '#';
    row[32] = '#';  // the 33rd column lands in the second word of each mask row
    script += "    \"" + row + "\"\n    \"" + std::string(33, '#') + "\"\n  END\n";
    script += "  IMAGE 1 1\n    COLORS \"x 00FF00\"\n    \"x\"\n  END\nEND\n";
    script += "ICON \"IDI_APPICONLARGE\"\n  IMAGE 2 1\n    COLORS \"x 00FF00\"\n    \"xx\"\n  END\nEND\n";
    platform::ModuleResources r;
    ASSERT_TRUE(Load(script, r));
    auto icon = r.Icon(Id(106));
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->images.size(), 2u);
    const platform::ImageResource& large = icon->images[0];
    EXPECT_EQ(large.width, 33);
    EXPECT_EQ(large.height, 2);
    for (int x = 0; x < 33; ++x) {
        // `.` is transparent and `#` is opaque, so row one's mask is 0 at columns 0 and 32 and 1
        // elsewhere. Row two, all `#`, is 0 throughout.
        EXPECT_EQ(large.mask[x], (x == 0 || x == 32) ? 0 : 1) << x;
        EXPECT_EQ(large.mask[33 + x], 0) << x;
    }
    // Column 0 of row one is `#`, the colour 000080.
    EXPECT_EQ(large.pixels[0], 0x000080u);
    EXPECT_EQ(icon->images[1].pixels, std::vector<DWORD>{0x00FF00});
    EXPECT_TRUE(r.Icon(Text(u"IDI_APPICONLARGE")));
    // Each image is an RT_ICON of its own, numbered in order.
    EXPECT_TRUE(r.Find(3, Id(1)) && r.Find(3, Id(2)) && r.Find(3, Id(3)));
}

TEST(RoundTrip, DialogsWithEveryControlForm)
{
    platform::ModuleResources r;
    // Controls use every script form. Ids are given as -1, `IDC_STATIC`, `IDOK` and `IDCANCEL`.
    // Icons are named by number and by name. The class is quoted or bare, `NOT` clears default
    // bits, x is negative, and one extended style is trailing.
    ASSERT_TRUE(Load("DIALOG 102 0, 0, 140, 120\n"
                     "STYLE DS_MODALFRAME | WS_POPUP | WS_SYSMENU\n"
                     "EXSTYLE WS_EX_CAPTIONOKBTN\n"
                     "CAPTION \"About Varnock\"\n"
                     "FONT 8, \"Tahoma\"\n"
                     "BEGIN\n"
                     "  CONTROL \"text\", 1001, \"STATIC\", SS_LEFT | WS_CHILD | WS_VISIBLE, 7, 7, 120, 8\n"
                     "  LTEXT \"Label:\", -1, 7, 20, 40, 8\n"
                     "  CTEXT \"Centred\", IDC_STATIC, 7, 30, 40, 8\n"
                     "  RTEXT \"Right\", -1, 7, 40, 40, 8\n"
                     "  EDITTEXT 1002, 50, 20, 80, 12, ES_AUTOHSCROLL\n"
                     "  PUSHBUTTON \"Cancel\", IDCANCEL, 80, 100, 50, 14\n"
                     "  DEFPUSHBUTTON \"OK\", IDOK, 20, 100, 50, 14\n"
                     "  AUTOCHECKBOX \"Check\", 1003, 7, 50, 80, 10\n"
                     "  AUTORADIOBUTTON \"Radio\", 1004, 7, 62, 80, 10, WS_GROUP\n"
                     "  GROUPBOX \"Group\", -1, 5, 45, 130, 40\n"
                     "  COMBOBOX 1005, 7, 70, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL\n"
                     "  LISTBOX 1006, 7, 70, 80, 60, LBS_NOTIFY | NOT WS_BORDER\n"
                     "  ICON 106, 1007, 7, 7, 21, 20\n"
                     "  ICON IDI_APPICONLARGE, 1008, 7, 7\n"
                     "  CONTROL \"\", 1009, \"SysMonthCal32\", MCS_NOTODAY, -5, 0, 100, 80, WS_EX_CLIENTEDGE\n"
                     "  CONTROL \"\", 1010, TextView, NOT WS_VISIBLE, 0, 0, 10, 10\n"
                     "  EDITTEXT 1011, 0, 0, 10, 10, ES_MULTILINE NOT WS_TABSTOP, WS_EX_STATICEDGE\n"
                     "  COMBOBOX 1012, 0, 0, 10, 10\n"
                     "END\n"
                     "DIALOG IDD_PAGE 1, 2, 3, 4\n"
                     "BEGIN\n"
                     "END\n",
                     r));
    auto dialog = r.Dialog(Id(102));
    ASSERT_TRUE(dialog);
    // The `STYLE` line names 0x80, 0x80000000 and 0x00080000. The remaining 0x00C00000 and 0x40
    // appear only because the dialog has a `CAPTION` and a `FONT`.
    EXPECT_EQ(dialog->style, 0x80u | 0x80000000u | 0x00080000u | 0x00C00000u | 0x40u);
    EXPECT_EQ(dialog->exStyle, 0x80000000u);
    EXPECT_EQ(dialog->caption, u"About Varnock");
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->faceName, u"Tahoma");
    EXPECT_EQ(dialog->cx, 140);
    EXPECT_EQ(dialog->cy, 120);
    // `resource` is nonzero only for an icon named by number. An icon named by text carries the
    // name in `text` instead, and its missing size reads back as 0, 0.
    struct Expected {
        const char16_t* className;
        const char16_t* text;
        WORD resource;
        WORD id;
        DWORD style;
        DWORD exStyle;
        SHORT x, y, cx, cy;
    };
    // Here -1 and `IDC_STATIC` both become 0xFFFF, and `IDOK` and `IDCANCEL` become 1 and 2.
    // `LTEXT`, `CTEXT` and `RTEXT` add 0x20000 plus 0, 1 and 2. `EDITTEXT` and `LISTBOX` start
    // with 0x800000 and 0x10000, which `NOT WS_BORDER` and `NOT WS_TABSTOP` remove. A `COMBOBOX`
    // with no style gets 1.
    const Expected items[] = {
        {u"STATIC", u"text", 0, 1001, kChildVisible, 0, 7, 7, 120, 8},
        {u"STATIC", u"Label:", 0, 0xFFFF, kChildVisible | 0x20000, 0, 7, 20, 40, 8},
        {u"STATIC", u"Centred", 0, 0xFFFF, kChildVisible | 0x20000 | 1, 0, 7, 30, 40, 8},
        {u"STATIC", u"Right", 0, 0xFFFF, kChildVisible | 0x20000 | 2, 0, 7, 40, 40, 8},
        {u"EDIT", u"", 0, 1002, kChildVisible | 0x800000 | 0x10000 | 0x80, 0, 50, 20, 80, 12},
        {u"BUTTON", u"Cancel", 0, 2, kChildVisible | 0x10000, 0, 80, 100, 50, 14},
        {u"BUTTON", u"OK", 0, 1, kChildVisible | 0x10000 | 1, 0, 20, 100, 50, 14},
        {u"BUTTON", u"Check", 0, 1003, kChildVisible | 0x10000 | 3, 0, 7, 50, 80, 10},
        {u"BUTTON", u"Radio", 0, 1004, kChildVisible | 0x20000 | 9, 0, 7, 62, 80, 10},
        {u"BUTTON", u"Group", 0, 0xFFFF, kChildVisible | 7, 0, 5, 45, 130, 40},
        {u"COMBOBOX", u"", 0, 1005, kChildVisible | 0x10000 | 3 | 0x200000, 0, 7, 70, 80, 60},
        {u"LISTBOX", u"", 0, 1006, kChildVisible | 0x10000 | 1 | 0x200000, 0, 7, 70, 80, 60},
        {u"STATIC", u"", 106, 1007, kChildVisible | 3, 0, 7, 7, 21, 20},
        {u"STATIC", u"IDI_APPICONLARGE", 0, 1008, kChildVisible | 3, 0, 7, 7, 0, 0},
        {u"SysMonthCal32", u"", 0, 1009, kChildVisible | 0x10, 0x200, -5, 0, 100, 80},
        {u"TextView", u"", 0, 1010, 0x40000000, 0, 0, 0, 10, 10},
        {u"EDIT", u"", 0, 1011, kChildVisible | 0x800000 | 4, 0x20000, 0, 0, 10, 10},
        {u"COMBOBOX", u"", 0, 1012, kChildVisible | 0x10000 | 1, 0, 0, 0, 10, 10},
    };
    ASSERT_EQ(dialog->items.size(), std::size(items));
    for (size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE(i);
        const Expected& e = items[i];
        // The aggregate initialiser depends on `DialogItem`'s members following the same order as
        // `Expected`.
        platform::DialogItem expected{e.className, e.text, e.resource, e.id, e.style, e.exStyle, e.x, e.y, e.cx, e.cy};
        EXPECT_EQ(dialog->items[i], expected);
    }
    auto page = r.Dialog(Text(u"IDD_PAGE"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->style, 0x80880000u);  // no STYLE: a bordered pop-up with a system menu
    EXPECT_TRUE(page->items.empty());
}

TEST(RoundTrip, TextNamesIgnoreCaseAndNumbersStayNumbers)
{
    platform::ModuleResources r;
    // Only `IDM_MAIN` has a `DEFINE`, so it alone becomes a number. `idm_other` and the quoted
    // name with a space stay text.
    ASSERT_TRUE(Load("DEFINE IDM_MAIN 101\n"
                     "MENU IDM_MAIN\n  MENUITEM \"A\" 1\nEND\n"
                     "MENU idm_other\n  MENUITEM \"B\" 2\nEND\n"
                     "MENU \"Quoted Name\"\n  MENUITEM \"C\" 3\nEND\n",
                     r));
    // Looked up as 101, proving the defined name did not also produce a text entry under
    // `IDM_MAIN`.
    EXPECT_TRUE(r.Menu(Id(101)));
    EXPECT_TRUE(r.Menu(Text(u"IDM_OTHER")));
    EXPECT_TRUE(r.Menu(Text(u"QUOTED NAME")));
}

TEST(RoundTrip, VersionInformation)
{
    platform::ModuleResources r;
    ASSERT_TRUE(Load("VERSIONINFO\n"
                     "  FILEVERSION 0, 81, 2, 3\n"
                     "  PRODUCTVERSION 1, 2, 3, 4\n"
                     "  VALUE \"ProductName\", \"Varnock\"\n"
                     "  VALUE \"FileDescription\", \"The task list\"\n"
                     "  VALUE \"Comments\", \"\"\n"
                     "END\n",
                     r));
    // Type 16 is `RT_VERSION`. The whole script has one version block, stored under id 1.
    auto found = r.Find(16, Id(1));
    ASSERT_TRUE(found);
    const std::vector<BYTE>& block = *found->bytes;
    void* value = nullptr;
    UINT length = 0;
    // The path `"\\"` asks for the fixed-size root value. It is copied out with `memcpy` rather
    // than read through a cast pointer.
    ASSERT_TRUE(platform::QueryVersionValue(block.data(), block.size(), u"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO fixed{};
    std::memcpy(&fixed, value, sizeof fixed);
    EXPECT_EQ(fixed.dwSignature, VS_FFI_SIGNATURE);
    // Each pair of version numbers packs as high word and low word. `FILEVERSION 0, 81, 2, 3`
    // gives 0 << 16 | 81 = 0x51 and 2 << 16 | 3 = 0x00020003.
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00000051u);
    EXPECT_EQ(fixed.dwFileVersionLS, 0x00020003u);
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00010002u);
    EXPECT_EQ(fixed.dwProductVersionLS, 0x00030004u);
    EXPECT_EQ(fixed.dwFileType, VFT_APP);

    struct Text {
        const char16_t* path;
        const char16_t* text;
    } texts[] = {
        {u"\\StringFileInfo\\040904B0\\ProductName", u"Varnock"},
        {u"\\stringfileinfo\\040904b0\\FILEDESCRIPTION", u"The task list"},
        {u"\\StringFileInfo\\040904B0\\Comments", u""},
    };
    for (const Text& t : texts) {
        ASSERT_TRUE(platform::QueryVersionValue(block.data(), block.size(), t.path, &value, &length));
        // The buffer is sized for the text plus its terminator and pre-filled with `?`, so a
        // missing terminator shows up in the comparison. The empty `Comments` value must still
        // report length 1.
        std::u16string text(std::char_traits<char16_t>::length(t.text) + 1, u'?');
        std::memcpy(text.data(), value, text.size() * 2);
        EXPECT_EQ(length, text.size()) << "characters, the terminator counted";
        EXPECT_EQ(text, std::u16string(t.text) + u'\0');
    }
    ASSERT_TRUE(platform::QueryVersionValue(block.data(), block.size(), u"\\VarFileInfo\\Translation", &value,
                                            &length));
    ASSERT_EQ(length, 4u);
    DWORD translation = 0;
    std::memcpy(&translation, value, 4);
    EXPECT_EQ(translation, platform::kVersionTranslation);
    // These cases are a missing key, a language block the script never wrote, and the
    // `StringFileInfo` node itself, which has no value of its own.
    for (const char16_t* absent : {u"\\StringFileInfo\\040904B0\\Nothing", u"\\StringFileInfo\\0407",
                                   u"\\StringFileInfo"})
        EXPECT_FALSE(platform::QueryVersionValue(block.data(), block.size(), absent, &value, &length));

    // A block cut short anywhere is refused, not read past its end.
    for (size_t size = 0; size < block.size(); ++size) {
        // Every prefix from 0 bytes up to one byte short of the whole block is tried.
        std::vector<BYTE> cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(platform::QueryVersionValue(cut.data(), cut.size(), u"\\VarFileInfo\\Translation", &value,
                                                 &length))
            << size;
    }
}

}  // namespace
