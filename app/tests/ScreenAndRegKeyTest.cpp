/*
 * Checks the screen-shape queries and window centring on a headless display, and the registry key
 * wrapper on a fresh device. The display is a single shared instance, so each screen test opens it
 * at 240x320 before resizing. Each RegKeyTest makes its own temporary directory, sets it as the
 * device directory so the registry starts empty, and removes it in TearDown.
 */
#include "app/RegKey.h"
#include "app/Screen.h"

#include "core/Device.h"
#include "display/Display.h"
#include "registry/Registry.h"
#include "user/User.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

TEST(Screen, TallAndWideTests)
{
    struct Case {
        int width;
        int height;
        bool tall;
        bool wide;
    } cases[] = {{240, 320, true, false}, {320, 240, false, false}, {640, 480, true, true}, {480, 319, false, true}};
    platform::Display& display = platform::Display::Instance();
    display.Open(240, 320, 1, true);
    for (const Case& c : cases) {
        display.ResizeScreen(c.width, c.height);
        EXPECT_EQ(IsTallScreen(), c.tall) << c.width << "x" << c.height;
        EXPECT_EQ(IsWideScreen(), c.wide) << c.width << "x" << c.height;
    }
    // Puts the shared display back to 240x320 so later tests start at the default size.
    display.ResizeScreen(240, 320);
}

TEST(Screen, CentreWindowDividesEachTermSeparately)
{
    platform::Display::Instance().Open(240, 320, 1, true);
    platform::Display::Instance().ResizeScreen(240, 320);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = u"CentreTest";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, u"CentreTest", u"", WS_POPUP, 0, 0, 101, 51, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    CentreWindow(window);
    RECT rect{};
    GetWindowRect(window, &rect);
    // On 240x320 with a 101x51 window, each half is taken on its own: 240/2 - 101/2 = 120 - 50 =
    // 70, not (240 - 101)/2 = 69; likewise 160 - 25 = 135, not 134.
    EXPECT_EQ(rect.left, 120 - 50);
    EXPECT_EQ(rect.top, 160 - 25);
    EXPECT_EQ(rect.right - rect.left, 101);
    DestroyWindow(window);
}

class RegKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/varnock-regkey-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        platform::SetDeviceDirectory(directory_);
    }
    void TearDown() override { std::system(("rm -rf " + directory_).c_str()); }
    std::string directory_;
};

TEST_F(RegKeyTest, CreateReportsNewThenExisting)
{
    RegKey key;
    EXPECT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Ostrel\\Varnock"), REG_CREATED_NEW_KEY);
    // Close gives 1 when a key was open and 0 when nothing is.
    EXPECT_EQ(key.Close(), 1);
    EXPECT_EQ(key.Close(), 0) << "nothing open";
    // The same path a second time reports the existing key, and the disposition field keeps that
    // result.
    EXPECT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Ostrel\\Varnock"), REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(key.disposition, REG_OPENED_EXISTING_KEY);
}

TEST_F(RegKeyTest, WriteWorksOutSizesOnlyForTextAndNumbers)
{
    RegKey key;
    key.Create(HKEY_CURRENT_USER, u"Software\\Ostrel\\Varnock");
    DWORD number = 7;
    BYTE bytes[3] = {1, 2, 3};
    // A size of 0 is accepted for text and numbers, whose size WriteValue works out; for binary it
    // is refused.
    EXPECT_EQ(key.WriteValue(u"Text", REG_SZ, u"Tahoma", 0), 1);
    EXPECT_EQ(key.WriteValue(u"Number", REG_DWORD, &number, 0), 1);
    EXPECT_EQ(key.WriteValue(u"Bytes", REG_BINARY, bytes, 0), 0) << "binary needs its size";
    EXPECT_EQ(key.WriteValue(u"Bytes2", REG_BINARY, bytes, 3), 1);

    DWORD type = 0, size = 64;
    WCHAR text[32] = {0};
    ASSERT_EQ(key.ReadValue(u"Text", &type, text, &size), 1);
    // Six UTF-16 characters of "Tahoma" plus the terminator: 7 × 2 = 14 bytes.
    EXPECT_EQ(size, 14u) << "text and terminator";
    EXPECT_EQ(std::u16string(text), u"Tahoma");
    BYTE small[2];
    size = sizeof small;
    EXPECT_EQ(key.ReadValue(u"Bytes2", &type, small, &size), 0) << "too small a buffer fails";
    size = sizeof small;
    // "Bytes" is absent, so the read fails even though its buffer would be big enough.
    EXPECT_EQ(key.ReadValue(u"Bytes", &type, small, &size), 0) << "the failed write wrote nothing";
}
