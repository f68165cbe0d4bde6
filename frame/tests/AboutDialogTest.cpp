// The About box: its template from the resource library, the bold headings, how it closes
// and that the heading font goes with it; looks at both screen sizes.
#include "frame/AboutDialog.h"

#include "app/tests/UiDriver.h"
#include "core/Device.h"
#include "loader/Loader.h"
#include "resources/vkres/ResourceIds.h"

#include <gtest/gtest.h>

#include <cstdlib>

using uitest::ModalDriver;

namespace {

// Loads the resource library once for all tests; when VARNOCK_BIN_DIR is set, it becomes the
// program directory before the load.
HMODULE Resources()
{
    static HMODULE module = [] {
        if (const char* bin = std::getenv("VARNOCK_BIN_DIR"))
            platform::SetProgramDirectory(bin);
        return LoadLibraryW(u"VKRESDLL.dll");
    }();
    return module;
}

// Asks the control for its font and reads that font's description; a control without a font leaves
// the LOGFONTW zero-filled, since GetObjectW then fails.
LOGFONTW FontOf(HWND control)
{
    LOGFONTW font{};
    HFONT handle(static_cast<DWORD>(SendMessageW(control, WM_GETFONT, 0, 0)));
    GetObjectW(handle, sizeof font, &font);
    return font;
}

class AboutDialogTest : public ::testing::Test {
protected:
    // Every test gets fresh input state and a visible 240 by 320 owner window; Pump lets pending
    // messages run before any dialog opens.
    void SetUp() override
    {
        platform::Input::Reset();
        ASSERT_TRUE(Resources());
        owner = CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE, 0, 0, 240, 320, HWND(), HMENU(), HINSTANCE(), nullptr);
        uitest::Pump();
    }
    void TearDown() override
    {
        DestroyWindow(owner);
        uitest::Pump();
        platform::Input::Reset();
    }
    HWND owner{};
};

}  // namespace

TEST_F(AboutDialogTest, ShowsTemplate102WithBoldNinePointHeadings)
{
    std::u16string caption, title;
    LOGFONTW heading{}, tips{}, version{};
    // The step runs against the open box, records its caption, its title and three fonts, then
    // presses Enter; Show returning 1 shows that Enter closed it.
    ModalDriver driver({[&](HWND box) {
        caption = uitest::WindowText(box);
        title = uitest::WindowText(GetDlgItem(box, IDC_ABOUT_TITLE));
        heading = FontOf(GetDlgItem(box, IDC_ABOUT_TITLE));
        tips = FontOf(GetDlgItem(box, IDC_ABOUT_TIPS_HEADING));
        version = FontOf(GetDlgItem(box, IDC_ABOUT_VERSION));
        uitest::Key("Enter");
    }});
    AboutDialog about(Resources());
    EXPECT_EQ(about.Show(owner), 1);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(caption, u"About Varnock");
    EXPECT_EQ(title, u"Varnock");
    for (const LOGFONTW* font : {&heading, &tips}) {
        EXPECT_EQ(font->lfWeight, 700);
        // A negative height is the character height in pixels: 9 points at 96 dpi gives 9 * 96 /
        // 72 = 12.
        EXPECT_EQ(font->lfHeight, -12) << "9 points at 96 dpi";
        EXPECT_EQ(std::u16string(font->lfFaceName), u"Tahoma");
    }
    EXPECT_NE(version.lfWeight, 700) << "only the two headings are bold";
}

TEST_F(AboutDialogTest, ClosesWithOkOrEscapeAndReleasesTheFont)
{
    // One row closes with the OK button and the other with Escape; both must make Show return 1.
    const struct {
        const char* name;
        bool tapOk;
    } cases[] = {{"the OK button", true}, {"the Escape key", false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        HFONT font{};
        bool openAfterTextTap = false;
        // The first step records the title font and taps the tips text; the second checks that the
        // box is still open and then closes it.
        ModalDriver driver({[&](HWND box) {
                                font = HFONT(static_cast<DWORD>(
                                    SendMessageW(GetDlgItem(box, IDC_ABOUT_TITLE), WM_GETFONT, 0, 0)));
                                uitest::TapWindow(GetDlgItem(box, IDC_ABOUT_TIPS));
                            },
                            [&](HWND box) {
                                openAfterTextTap = IsWindowVisible(box);
                                if (each.tapOk)
                                    uitest::TapWindow(GetDlgItem(box, IDOK));
                                else
                                    uitest::Key("Escape");
                            }});
        AboutDialog about(Resources());
        EXPECT_EQ(about.Show(owner), 1);
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(openAfterTextTap) << "a tap on the other controls does nothing";
        ASSERT_TRUE(font);
        LOGFONTW gone{};
        // GetObjectW gives 0 for a handle that no longer names an object, which shows the title
        // font was deleted when the box closed.
        EXPECT_EQ(GetObjectW(font, sizeof gone, &gone), 0) << "the heading font is deleted";
    }
}

TEST_F(AboutDialogTest, WithoutItsTemplateNothingIsShown)
{
    ModalDriver driver({});
    // A null module has no dialog template, so Show returns 0, and the driver has no steps to run.
    AboutDialog about(HMODULE{});
    EXPECT_EQ(about.Show(owner), 0);
}

TEST_F(AboutDialogTest, LooksRightOnBothScreens)
{
    const struct {
        int width, height;
        const char* file;
    } screens[] = {{240, 320, "about-240x320.png"}, {640, 480, "about-640x480.png"}};
    for (const auto& screen : screens) {
        uitest::ResizeScreen(screen.width, screen.height);
        MoveWindow(owner, 0, 0, screen.width, screen.height, TRUE);
        uitest::Pump();
        RECT box{};
        ModalDriver driver({[&](HWND dialog) {
            GetWindowRect(dialog, &box);
            uitest::Pump();
            uitest::Screenshot(screen.file);
            RECT ok{};
            GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
            EXPECT_LT(ok.bottom, box.bottom) << "the OK button fits";
            // 0x000080 is the colour expected 4 pixels inside the box's top left corner, which
            // lies in the caption.
            EXPECT_EQ(uitest::ScreenPixel(box.left + 4, box.top + 4), 0x000080u) << "the active caption";
            EXPECT_TRUE(SendMessageW(GetDlgItem(dialog, IDC_ABOUT_ICON), STM_GETICON, 0, 0)) << "the program's icon";
            uitest::Key("Enter");
        }});
        AboutDialog about(Resources());
        EXPECT_EQ(about.Show(owner), 1);
        // The box must stay within the resized screen on the left, the right and the bottom.
        EXPECT_GE(box.left, 0);
        EXPECT_LE(box.right, screen.width);
        EXPECT_LE(box.bottom, screen.height);
    }
    // Puts the screen back to 240 by 320 for the tests that follow.
    uitest::ResizeScreen(240, 320);
    uitest::Pump();
}
