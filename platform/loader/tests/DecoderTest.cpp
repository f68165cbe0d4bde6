// The decoders of each resource layout, given the real bytes of the test module's resources
// cut short and given hand-made damaged templates.
#include "loader/Loader.h"
#include "loader/ResourceDecoding.h"
#include "loader/Resources.h"
#include "platform/loader/tests/TestDirectories.h"

#include <gtest/gtest.h>

namespace {

using loadertest::TestDirectories;

// Copies a resource's bytes out of the module so that prefixes can be cut from them. An empty
// vector comes back when the lock yields no bytes, which the caller rejects with its non-empty
// check.
std::vector<BYTE> BytesOf(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    HRSRC found = FindResourceW(module, name, type);
    HGLOBAL loaded = LoadResource(module, found);
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(loaded));
    std::vector<BYTE> copy;
    if (bytes)
        copy.assign(bytes, bytes + SizeofResource(module, found));
    // The copy is taken before the handle is freed, so the vector does not depend on the loaded
    // resource staying alive.
    FreeResource(loaded);
    return copy;
}

// Object is deduced from the decoder's own signature, so one helper serves every decoder that
// writes a single default-constructed object. The decoded contents are dropped and only the
// success flag is returned.
template <class Object>
bool Decodes(bool (*decode)(const void*, size_t, Object&), const std::vector<BYTE>& bytes)
{
    Object object;
    return decode(bytes.data(), bytes.size(), object);
}

TEST(Decoders, EveryLayoutRefusesItsOwnBytesCutShort)
{
    TestDirectories dirs;
    // The resource module is placed in the program directory under its .so name and then loaded by
    // its bare name.
    ASSERT_TRUE(dirs.CopyModule("LoaderTestResources", dirs.ProgramDir(), "LoaderTestResources.so"));
    HMODULE module = LoadLibraryW(u"LoaderTestResources");
    ASSERT_TRUE(module);
    struct Case {
        const char* what;
        LPCWSTR name;
        LPCWSTR type;
        bool (*decodes)(const std::vector<BYTE>&);
    };
    // The icon group and string block decoders write a different kind of output, so their cases
    // call them directly instead of through Decodes.
    const Case cases[] = {
        {"menu", MAKEINTRESOURCEW(101), RT_MENU,
         [](const std::vector<BYTE>& b) { return Decodes(platform::DecodeMenuTemplate, b); }},
        {"accelerators", MAKEINTRESOURCEW(145), RT_ACCELERATOR,
         [](const std::vector<BYTE>& b) { return Decodes(platform::DecodeAcceleratorTable, b); }},
        {"bitmap", MAKEINTRESOURCEW(118), RT_BITMAP,
         [](const std::vector<BYTE>& b) { return Decodes(platform::DecodeBitmap, b); }},
        {"icon image", MAKEINTRESOURCEW(1), RT_ICON,
         [](const std::vector<BYTE>& b) { return Decodes(platform::DecodeIconImage, b); }},
        {"icon group", MAKEINTRESOURCEW(106), RT_GROUP_ICON,
         [](const std::vector<BYTE>& b) {
             std::vector<WORD> ids;
             return platform::DecodeIconGroup(b.data(), b.size(), ids);
         }},
        {"dialog", MAKEINTRESOURCEW(102), RT_DIALOG,
         [](const std::vector<BYTE>& b) { return Decodes(platform::ParseDialogTemplate, b); }},
        {"strings", MAKEINTRESOURCEW(1), RT_STRING,
         [](const std::vector<BYTE>& b) {
             // One slot for each of the sixteen strings a string block carries.
             std::array<std::u16string, 16> strings;
             return platform::DecodeStringBlock(b.data(), b.size(), strings);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> bytes = BytesOf(module, c.name, c.type);
        ASSERT_FALSE(bytes.empty());
        // The full resource must decode first, or refusing every prefix below would prove nothing.
        EXPECT_TRUE(c.decodes(bytes));
        // Every proper prefix, from zero bytes up to one byte short, must be refused. A layout
        // whose trailing bytes were optional would fail here, so each decoder has to need its
        // resource's last byte.
        for (size_t length = 0; length < bytes.size(); ++length) {
            std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(c.decodes(cut)) << "cut to " << length;
        }
    }
    FreeLibrary(module);
}

// A dialog template with one item, as bytes, for damaging by hand.
std::vector<BYTE> SmallDialog(WORD itemCount, WORD classAtom)
{
    // 56 bytes in all: a 28-byte header whose last two padding bytes put the item on a four-byte
    // boundary, then a 28-byte item whose class is the atom after 0xFFFF and whose text is "B".
    // itemCount and classAtom are stored low byte first.
    std::vector<BYTE> bytes = {
        0x00, 0x00, 0x00, 0x80,  // style WS_POPUP
        0, 0, 0, 0,              // extended style
        LOBYTE(itemCount), HIBYTE(itemCount),
        0, 0, 0, 0, 50, 0, 20, 0,  // x, y, cx, cy
        0, 0,                      // no menu
        0, 0,                      // standard class
        'A', 0, 0, 0,              // caption "A"
        0, 0,                      // padding to the item
        0, 0, 0, 0x50,             // WS_CHILD | WS_VISIBLE
        0, 0, 0, 0,
        1, 0, 2, 0, 30, 0, 10, 0,  // x, y, cx, cy
        7, 0,                      // id
        0xFF, 0xFF, LOBYTE(classAtom), HIBYTE(classAtom),
        'B', 0, 0, 0,              // text "B"
        0, 0,                      // no creation data
    };
    return bytes;
}

TEST(Decoders, DialogTemplatesAreCheckedFieldByField)
{
    platform::DialogTemplate dialog;
    // Atom 0x0082 is the one the checks below expect to come back as the class name "STATIC".
    std::vector<BYTE> good = SmallDialog(1, 0x0082);
    ASSERT_TRUE(platform::ParseDialogTemplate(good.data(), good.size(), dialog));
    ASSERT_EQ(dialog.items.size(), 1u);
    EXPECT_EQ(dialog.caption, u"A");
    EXPECT_EQ(dialog.items[0].className, u"STATIC");
    EXPECT_EQ(dialog.items[0].text, u"B");
    EXPECT_EQ(dialog.items[0].id, 7);

    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    // The first four bytes, the style in the good template, are overwritten so that the header is
    // taken for the extended layout, which this parser refuses.
    std::vector<BYTE> extended = good;
    extended[0] = 1;
    extended[1] = 0;
    extended[2] = 0xFF;
    extended[3] = 0xFF;
    // Dropping 4 of the 56 bytes leaves 52, ending on the UTF-16 'B' itself.
    std::vector<BYTE> unterminated = good;
    unterminated.resize(unterminated.size() - 4);  // text "B" loses its NUL and what follows
    // A count of 2 declares a second item the 56 bytes do not hold, 0xFFFF items could never fit,
    // and 0x0099 is an atom the parser has no class for.
    const Case cases[] = {
        {"more items than bytes", SmallDialog(2, 0x0082)},
        {"huge item count", SmallDialog(0xFFFF, 0x0082)},
        {"unknown class atom", SmallDialog(1, 0x0099)},
        {"extended layout", extended},
        {"unterminated text", unterminated},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A stale caption is planted before each failing parse so that the equality check proves
        // failure resets the whole output rather than leaving earlier contents behind.
        dialog.caption = u"stale";
        EXPECT_FALSE(platform::ParseDialogTemplate(c.bytes.data(), c.bytes.size(), dialog));
        EXPECT_EQ(dialog, platform::DialogTemplate());
    }
    // A null pointer is refused even when a nonzero size comes with it.
    EXPECT_FALSE(platform::ParseDialogTemplate(nullptr, 100, dialog));
}

TEST(Decoders, MenusNestedBeyondReasonAreRefused)
{
    // Forty pop-ups, each inside the one before: taken as damage, not recursed into forever.
    std::vector<BYTE> bytes = {0, 0, 0, 0};
    // Each item is a flag word followed by "P" and its UTF-16 terminator, six bytes in all. No
    // item carries the end-of-level flag, so each pop-up's children begin with the next pop-up: 4
    // header bytes plus 40 × 6 = 244 bytes.
    for (int level = 0; level < 40; ++level) {
        bytes.insert(bytes.end(), {0x10, 0x00, 'P', 0, 0, 0});
    }
    platform::MenuTemplate menu;
    EXPECT_FALSE(platform::DecodeMenuTemplate(bytes.data(), bytes.size(), menu));
    // Refusal leaves no partly decoded items behind.
    EXPECT_TRUE(menu.items.empty());
}

}  // namespace
