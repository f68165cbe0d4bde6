// The dialog item functions: texts, numbers, check marks and messages by identifier.
#include "user/tests/DialogTestSupport.h"

#include "core/WideText.h"

#include <gtest/gtest.h>

using usertest::DialogTemplateBuilder;
using usertest::MessageRecorder;
using usertest::Pump;
using usertest::RecordingDialogProc;

namespace {

constexpr WORD kText = 1001;
constexpr WORD kFirst = 1002;
constexpr WORD kSecond = 1003;
constexpr WORD kThird = 1004;
// No item in the template carries this identifier.
constexpr WORD kMissing = 1999;

class DialogItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Pump();
        DialogTemplateBuilder form(WS_POPUP, RECT{0, 0, 100, 60});
        // An edit box and three auto radio buttons; WS_GROUP on the first starts their group.
        form.Item(u"EDIT", u"", kText, WS_TABSTOP, RECT{4, 4, 96, 16})
            .Item(u"BUTTON", u"One", kFirst, BS_AUTORADIOBUTTON | WS_GROUP, RECT{4, 20, 50, 30})
            .Item(u"BUTTON", u"Two", kSecond, BS_AUTORADIOBUTTON, RECT{4, 32, 50, 42})
            .Item(u"BUTTON", u"Three", kThird, BS_AUTORADIOBUTTON, RECT{4, 44, 50, 54});
        // A modeless dialog with no owner, made fresh for each test and answered by
        // RecordingDialogProc.
        dialog = CreateDialogIndirectParamW(HINSTANCE(), form.Get(), HWND(), RecordingDialogProc, 0);
        ASSERT_TRUE(dialog);
    }
    void TearDown() override { MessageRecorder::Instance().Reset(); }
    HWND dialog;
};

struct IntCase {
    const char16_t* text;
    BOOL isSigned;
    UINT value;
    BOOL translated;
};

TEST_F(DialogItemsTest, GetDlgItemIntReadsDecimalNumbersInTheirRange)
{
    // Spaces around the digits and a leading plus are accepted, while a minus is accepted only
    // when signed; each limit is tested at its edge, 4294967295 unsigned and 2147483647 and
    // -2147483648 signed, and one past it fails.
    const IntCase cases[] = {
        {u"42", FALSE, 42, TRUE},
        {u"  42  ", FALSE, 42, TRUE},
        {u"+7", FALSE, 7, TRUE},
        {u"-5", TRUE, static_cast<UINT>(-5), TRUE},
        {u"-5", FALSE, 0, FALSE},
        {u"12a", FALSE, 0, FALSE},
        {u"", FALSE, 0, FALSE},
        {u"-", TRUE, 0, FALSE},
        {u"4294967295", FALSE, 4294967295u, TRUE},
        {u"4294967296", FALSE, 0, FALSE},
        {u"2147483647", TRUE, 2147483647u, TRUE},
        {u"2147483648", TRUE, 0, FALSE},
        {u"-2147483648", TRUE, 0x80000000u, TRUE},
        {u"99999999999999999999999", FALSE, 0, FALSE},
    };
    for (const IntCase& each : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(each.text));
        ASSERT_TRUE(SetDlgItemTextW(dialog, kText, each.text));
        // 2 is neither TRUE nor FALSE, so a call that never writes the flag is caught.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, kText, &translated, each.isSigned), each.value);
        EXPECT_EQ(translated, each.translated);
    }
    // A null flag pointer is allowed; the item still holds the last case's overflowing text, so
    // the value is 0.
    EXPECT_EQ(GetDlgItemInt(dialog, kText, nullptr, FALSE), 0u) << "no flag asked for";
}

TEST_F(DialogItemsTest, SetDlgItemIntWritesSignedOrUnsigned)
{
    WCHAR text[32];
    SetDlgItemInt(dialog, kText, static_cast<UINT>(-12), TRUE);
    GetDlgItemTextW(dialog, kText, text, 32);
    EXPECT_EQ(std::u16string(text), u"-12");
    SetDlgItemInt(dialog, kText, static_cast<UINT>(-12), FALSE);
    GetDlgItemTextW(dialog, kText, text, 32);
    // Read unsigned, -12 becomes 2^32 - 12 = 4294967284.
    EXPECT_EQ(std::u16string(text), u"4294967284");
}

TEST_F(DialogItemsTest, TextsAreCutToTheBuffer)
{
    SetDlgItemTextW(dialog, kText, u"Buy milk");
    WCHAR text[5] = {u'x', u'x', u'x', u'x', u'x'};
    // Five characters of room hold four of the text plus the terminator, and the count leaves out
    // the terminator.
    EXPECT_EQ(GetDlgItemTextW(dialog, kText, text, 5), 4u);
    EXPECT_EQ(std::u16string(text), u"Buy ");
    EXPECT_EQ(GetDlgItemTextW(dialog, kText, text, 0), 0u);
    EXPECT_EQ(GetDlgItemTextW(dialog, kText, nullptr, 5), 0u);
}

TEST_F(DialogItemsTest, CheckMarksByIdentifier)
{
    EXPECT_TRUE(CheckDlgButton(dialog, kSecond, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSecond), BST_CHECKED);
    // Checking kThird clears every other button from kFirst to kThird, including kSecond, which
    // was checked above.
    EXPECT_TRUE(CheckRadioButton(dialog, kFirst, kThird, kThird));
    EXPECT_EQ(IsDlgButtonChecked(dialog, kFirst), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSecond), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kThird), BST_CHECKED);
    // kThird lies outside kFirst..kSecond, so it stays checked beside kFirst.
    EXPECT_TRUE(CheckRadioButton(dialog, kFirst, kSecond, kFirst));
    EXPECT_EQ(IsDlgButtonChecked(dialog, kThird), BST_CHECKED) << "outside the range";
    // With the first identifier above the last, the call fails and changes nothing, so kFirst
    // keeps its check.
    EXPECT_FALSE(CheckRadioButton(dialog, kThird, kFirst, kFirst)) << "a reversed range";
    EXPECT_EQ(SendDlgItemMessageW(dialog, kFirst, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// Every function fails quietly for an identifier the dialog does not have, or no dialog.
TEST_F(DialogItemsTest, MissingItemsFailQuietly)
{
    for (HWND owner : {dialog, HWND()}) {
        // The buffer starts with 'x', so the check below shows a failed read still writes an empty
        // string.
        WCHAR text[8] = {u'x'};
        EXPECT_FALSE(SetDlgItemTextW(owner, kMissing, u"x"));
        EXPECT_EQ(GetDlgItemTextW(owner, kMissing, text, 8), 0u);
        EXPECT_EQ(text[0], 0);
        EXPECT_FALSE(SetDlgItemInt(owner, kMissing, 5, FALSE));
        BOOL translated = TRUE;
        EXPECT_EQ(GetDlgItemInt(owner, kMissing, &translated, FALSE), 0u);
        EXPECT_FALSE(translated);
        EXPECT_FALSE(CheckDlgButton(owner, kMissing, BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(owner, kMissing), 0u);
        EXPECT_EQ(SendDlgItemMessageW(owner, kMissing, BM_GETCHECK, 0, 0), 0);
    }
    EXPECT_FALSE(CheckRadioButton(HWND(), kFirst, kThird, kFirst));
}

}  // namespace
