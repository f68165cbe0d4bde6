// EnumFontFamiliesW: the families of the device and the styles of one family.
#include "gdi/tests/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gditest;

namespace {

// One record per callback, holding the LOGFONTW fields the tests check alongside the TEXTMETRICW
// height.
struct Seen {
    std::u16string face;
    LONG weight;
    BYTE italic;
    LONG height;
    LONG metricsHeight;
    DWORD type;
};

struct Recorder {
    std::vector<Seen> seen;
    // At -1 the count of records (at least 1) never matches, so the enumeration runs to its end.
    int stopAfter = -1;
};

// lParam carries a Recorder. Returning 0 once the number of records reaches stopAfter ends the
// enumeration; with stopAfter = 1 the first call returns 0.
int CALLBACK Record(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD type, LPARAM lParam)
{
    Recorder& recorder = *reinterpret_cast<Recorder*>(lParam);
    recorder.seen.push_back(Seen{logFont->lfFaceName, logFont->lfWeight, logFont->lfItalic, logFont->lfHeight,
                                 metrics->tmHeight, type});
    return static_cast<int>(recorder.seen.size()) == recorder.stopAfter ? 0 : 1;
}

}  // namespace

TEST(FontEnumeration, FamiliesIncludeThePinnedFaceAsTrueType)
{
    Paper paper(4, 4);
    Recorder recorder;
    // The return value is 1 when no callback asked to stop.
    EXPECT_EQ(EnumFontFamiliesW(paper.Dc(), nullptr, Record, reinterpret_cast<LPARAM>(&recorder)), 1);
    int found = 0;
    for (const Seen& family : recorder.seen) {
        if (family.face != u"DejaVu Sans")
            continue;
        ++found;
        EXPECT_EQ(family.type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
        EXPECT_EQ(family.weight, FW_NORMAL) << "described by its regular style";
        EXPECT_EQ(family.italic, 0);
        // The described height must match the metrics' tmHeight.
        EXPECT_EQ(family.height, family.metricsHeight);
    }
    EXPECT_EQ(found, 1) << "one call per family";
    // No face is reported twice in a row.
    for (size_t i = 1; i < recorder.seen.size(); ++i)
        EXPECT_NE(recorder.seen[i].face, recorder.seen[i - 1].face);
}

TEST(FontEnumeration, StopsWhenTheCallbackReturnsZero)
{
    Paper paper(4, 4);
    Recorder recorder;
    recorder.stopAfter = 1;
    // After a stop, EnumFontFamiliesW returns the callback's 0, and no further callbacks are made.
    EXPECT_EQ(EnumFontFamiliesW(paper.Dc(), nullptr, Record, reinterpret_cast<LPARAM>(&recorder)), 0);
    EXPECT_EQ(recorder.seen.size(), 1u);
    Recorder styles;
    styles.stopAfter = 2;
    EXPECT_EQ(EnumFontFamiliesW(paper.Dc(), u"DejaVu Sans", Record, reinterpret_cast<LPARAM>(&styles)), 0);
    EXPECT_EQ(styles.seen.size(), 2u);
}

TEST(FontEnumeration, AFamilyListsItsStyles)
{
    Paper paper(4, 4);
    Recorder recorder;
    EnumFontFamiliesW(paper.Dc(), u"DejaVu Sans", Record, reinterpret_cast<LPARAM>(&recorder));
    ASSERT_GE(recorder.seen.size(), 4u);
    bool regular = false, bold = false, italic = false, boldItalic = false;
    for (const Seen& font : recorder.seen) {
        EXPECT_EQ(font.face, u"DejaVu Sans");
        EXPECT_EQ(font.type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
        regular |= font.weight == FW_NORMAL && !font.italic;
        bold |= font.weight == FW_BOLD && !font.italic;
        italic |= font.weight == FW_NORMAL && font.italic;
        boldItalic |= font.weight == FW_BOLD && font.italic;
    }
    EXPECT_TRUE(regular && bold && italic && boldItalic);
    EXPECT_EQ(recorder.seen[0].weight, FW_NORMAL) << "the regular style comes first";
    EXPECT_EQ(recorder.seen[0].italic, 0);
    EXPECT_EQ(recorder.seen[1].weight, FW_BOLD);
    Recorder none;
    // An unknown face makes no callbacks and still returns 1.
    EXPECT_EQ(EnumFontFamiliesW(paper.Dc(), u"NoSuchFace", Record, reinterpret_cast<LPARAM>(&none)), 1);
    EXPECT_TRUE(none.seen.empty());
}

TEST(FontEnumeration, AnEnumeratedDescriptionMakesTheSameFont)
{
    Paper paper(4, 4);
    struct First {
        LOGFONTW logFont;
        // set tells a run with no callback apart from one that filled logFont.
        bool set = false;
    } first{};
    EnumFontFamiliesW(
        paper.Dc(), u"DejaVu Sans",
        [](const LOGFONTW* logFont, const TEXTMETRICW*, DWORD, LPARAM lParam) -> int {
            auto* target = reinterpret_cast<First*>(lParam);
            target->logFont = *logFont;
            target->set = true;
            // Returning 0 keeps only the first style, which AFamilyListsItsStyles expects to be
            // the regular one.
            return 0;
        },
        reinterpret_cast<LPARAM>(&first));
    ASSERT_TRUE(first.set);
    // The enumerated description is fed straight back in to create and select a font.
    SelectedFont font(paper.Dc(), first.logFont);
    EXPECT_EQ(FaceOf(paper.Dc()), u"DejaVu Sans");
}
