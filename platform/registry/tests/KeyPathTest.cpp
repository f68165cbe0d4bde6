/*
 * Tests the splitting and case folding of key paths that the registry does before it looks
 * anything up. SplitKeyPath cuts at backslashes, drops empty parts, and treats a null or empty
 * path as naming no subkey. It refuses a name longer than REG_MAX_KEY_NAME or a path longer than
 * REG_MAX_KEY_PATH. FoldName upper-cases the letters of the Latin, Greek and Cyrillic alphabets
 * and the full-width Latin letters, and leaves alone anything that has no single upper-case form.
 */
#include "registry/KeyPath.h"

#include "core/WideText.h"
#include "registry/Registry.h"

#include <gtest/gtest.h>

namespace {

using platform::registry::FoldName;
using platform::registry::SplitKeyPath;

TEST(KeyPath, SplitsAtBackslashesSkippingEmptyParts)
{
    struct Case {
        const char16_t* path;
        std::vector<std::u16string> names;
    };
    const Case cases[] = {
        {nullptr, {}},
        {u"", {}},
        {u"\\", {}},
        {u"Software", {u"Software"}},
        {u"Software\\Ostrel\\Varnock", {u"Software", u"Ostrel", u"Varnock"}},
        {u"\\Software\\\\Ostrel\\", {u"Software", u"Ostrel"}},
        {u"a/b\\c d", {u"a/b", u"c d"}},
    };
    for (const Case& c : cases) {
        // The vector starts with a stale entry, so each case also shows that SplitKeyPath replaces
        // its output rather than appending to it.
        std::vector<std::u16string> names{u"stale"};
        EXPECT_TRUE(SplitKeyPath(c.path, &names));
        EXPECT_EQ(names, c.names);
    }
}

TEST(KeyPath, RejectsOverlongNamesAndPaths)
{
    std::vector<std::u16string> names;
    EXPECT_TRUE(SplitKeyPath(std::u16string(REG_MAX_KEY_NAME, u'a').c_str(), &names));
    EXPECT_FALSE(SplitKeyPath(std::u16string(REG_MAX_KEY_NAME + 1, u'a').c_str(), &names));
    std::u16string path;
    // Repeated "abc\" pieces cut to exactly REG_MAX_KEY_PATH characters keep every name short, so
    // only the path's total length is tested: it is accepted at the limit and refused one
    // character past it.
    while (path.size() < REG_MAX_KEY_PATH)
        path += u"abc\\";
    path.resize(REG_MAX_KEY_PATH);
    EXPECT_TRUE(SplitKeyPath(path.c_str(), &names));
    EXPECT_FALSE(SplitKeyPath((path + u"x").c_str(), &names));
}

TEST(KeyPath, FoldsLettersOfTheCommonScriptsToUpperCase)
{
    struct Case {
        std::u16string lower;
        std::u16string upper;
    };
    const Case cases[] = {
        {u"software\\ostrel", u"SOFTWARE\\OSTREL"},
        {u"àéîõüýÿ", u"ÀÉÎÕÜÝŸ"},
        {u"ß÷×µ", u"ß÷×µ"},  // no single upper-case letter, or no letter at all
        {u"āăąćčđęěğīıłńňőœřśšţťūůűźżž", u"ĀĂĄĆČĐĘĚĞĪıŁŃŇŐŒŘŚŠŢŤŪŮŰŹŻŽ"},
        {u"αβγσςω", u"ΑΒΓΣΣΩ"},
        {u"абвгдежзийклмнопрстуфхцчшщъыьэюяёђџ", u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁЂЏ"},
        {u"ａｂｚ", u"ＡＢＺ"},
        {u"日本語 123", u"日本語 123"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FoldName(c.lower), c.upper) << platform::Utf16ToUtf8(c.lower);
        // Folding the upper-case form must give it back unchanged, so folding twice is the same as
        // folding once.
        EXPECT_EQ(FoldName(c.upper), c.upper) << platform::Utf16ToUtf8(c.upper);
    }
}

}  // namespace
