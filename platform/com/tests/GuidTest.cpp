/*
 * Tests the GUID text conversions: exact upper-case output for known GUIDs, refusal of short or
 * null buffers, round trips through CLSIDFromString, lower-case input, and the rejection of
 * malformed strings without touching the output.
 */
#include "com/Guid.h"
#include "com/IClassFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr GUID kSample = {0x05058F23, 0x20BE, 0x11D2, {0x8F, 0x18, 0x00, 0x00, 0xF8, 0x7A, 0x43, 0x35}};

std::u16string Text(REFGUID guid)
{
    WCHAR buffer[kGuidTextLength];
    // Anything but a full 39-character write yields a marker string, so a failed conversion shows
    // up as a mismatch in the checks.
    return StringFromGUID2(guid, buffer, kGuidTextLength) == kGuidTextLength ? buffer : u"<failed>";
}

}  // namespace

TEST(Guid, TextForm)
{
    EXPECT_EQ(Text(kSample), u"{05058F23-20BE-11D2-8F18-0000F87A4335}");
    EXPECT_EQ(Text(IID_IUnknown), u"{00000000-0000-0000-C000-000000000046}");
    EXPECT_EQ(Text(IID_IClassFactory), u"{00000001-0000-0000-C000-000000000046}");
    EXPECT_EQ(Text(GUID{0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}),
              u"{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");
}

TEST(Guid, SmallBufferWritesNothing)
{
    // Only the first element is 'x'; the test checks that this one character stays unchanged.
    WCHAR buffer[kGuidTextLength] = {u'x'};
    EXPECT_EQ(StringFromGUID2(kSample, buffer, kGuidTextLength - 1), 0);
    EXPECT_EQ(buffer[0], u'x');
    EXPECT_EQ(StringFromGUID2(kSample, nullptr, 100), 0);
}

TEST(Guid, RoundTrip)
{
    const GUID guids[] = {kSample, IID_IUnknown, IID_IClassFactory,
                          GUID{0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}}};
    for (const GUID& guid : guids) {
        GUID parsed{};
        std::u16string text = Text(guid);
        ASSERT_EQ(CLSIDFromString(text.c_str(), &parsed), NOERROR);
        EXPECT_EQ(parsed, guid);
    }
}

TEST(Guid, ParsingAcceptsLowerCase)
{
    GUID parsed{};
    ASSERT_EQ(CLSIDFromString(u"{05058f23-20be-11d2-8f18-0000f87a4335}", &parsed), NOERROR);
    EXPECT_EQ(parsed, kSample);
}

TEST(Guid, MalformedTextIsRejected)
{
    const char16_t* bad[] = {
        u"",
        u"{",
        u"05058F23-20BE-11D2-8F18-0000F87A4335",
        u"{05058F23-20BE-11D2-8F18-0000F87A4335",
        u"{05058F23-20BE-11D2-8F18-0000F87A4335}x",
        u"{05058F23-20BE-11D2-8F18-0000F87A433G}",
        u"{05058F23+20BE-11D2-8F18-0000F87A4335}",
        u"{05058F2-320BE-11D2-8F18-0000F87A4335}",
        u"(05058F23-20BE-11D2-8F18-0000F87A4335)",
    };
    for (const char16_t* text : bad) {
        // parsed starts as kSample, so any write made on failure would show in the check below.
        GUID parsed = kSample;
        EXPECT_EQ(CLSIDFromString(text, &parsed), CO_E_CLASSSTRING);
        EXPECT_EQ(parsed, kSample) << "unchanged";
    }
    GUID parsed{};
    EXPECT_EQ(CLSIDFromString(nullptr, &parsed), E_INVALIDARG);
}
