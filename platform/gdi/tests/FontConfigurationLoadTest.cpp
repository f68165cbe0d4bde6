// Loading the fonts' configuration on a thread of its own at start: fonts made afterwards are
// the pinned ones, and a program that ends without drawing ends cleanly. Each case runs in a
// fresh process, before anything else in it has touched fonts.
#include "gdi/FontCache.h"
#include "gdi/tests/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace gditest;

namespace {

int PinnedFaceAfterBackgroundLoad()
{
    platform::LoadFontConfigurationInBackground();
    platform::LoadFontConfigurationInBackground();  // a second start is ignored
    Paper paper(8, 8);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    TEXTMETRICW tm{};
    if (!font.Font() || !GetTextMetricsW(paper.Dc(), &tm))
        return 2;
    return tm.tmHeight == 14 && tm.tmAveCharWidth == 6 && tm.tmLastChar == 0xFFFD ? 0 : 3;
}

}  // namespace

TEST(FontConfigurationLoad, FontsMadeWhileOrAfterItLoadsAreThePinnedOnes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(PinnedFaceAfterBackgroundLoad()), testing::ExitedWithCode(0), "");
}

TEST(FontConfigurationLoad, AProgramThatEndsWithoutDrawingEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::LoadFontConfigurationInBackground();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
