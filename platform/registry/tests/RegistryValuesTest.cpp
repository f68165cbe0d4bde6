/*
 * Tests how single values behave through the fixture's helpers and the Reg* calls: the exact type
 * and bytes are kept across reopening the file, identical rewrites commit nothing, and size
 * queries and fixed-size buffers never get more than asked. It also covers the default value,
 * case-insensitive names that keep their first spelling, deletion, enumeration in first-written
 * order, and the limits on name and data sizes. ValueCases supplies one shared table of awkward
 * values; its "what" text doubles as the value's name.
 */
#include "registry/tests/RegistryFixture.h"

#include <cstring>
#include <sys/stat.h>

namespace {

// One stored value: "what" is both its name (converted to UTF-16) and the label in failure
// messages.
struct ValueCase {
    const char* what;
    DWORD type;
    std::vector<BYTE> bytes;
};

// The cases mix well-formed text, malformed text (odd size, lone surrogate), sizes that do not fit
// their type, unknown type numbers, and the empty and largest sizes.
std::vector<ValueCase> ValueCases()
{
    // Byte i is i * 7 modulo 256 (0, 7, 14, ..., byte 37 is 259 → 3), so a shifted or reordered
    // copy does not compare equal.
    std::vector<BYTE> font(164);
    for (size_t i = 0; i < font.size(); ++i)
        font[i] = static_cast<BYTE>(i * 7);
    // The largest value has distinct first and last bytes, so a copy cut short or moved at either
    // end fails the comparison.
    std::vector<BYTE> big(REG_MAX_VALUE_SIZE, 0x5A);
    big.front() = 1;
    big.back() = 2;
    auto text = [](std::u16string_view t, bool terminator) {
        return RegistryTest::TextBytes(t, terminator);
    };
    return {
        {"dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
        {"text with terminator", REG_SZ, text(u"0.81", true)},
        {"text without terminator", REG_SZ, text(u"Tahoma", false)},
        {"text of an odd size", REG_SZ, {'A', 0, 'B'}},
        {"text with an inner NUL", REG_SZ, text(std::u16string_view(u"a\0b", 3), true)},
        {"text outside ASCII", REG_EXPAND_SZ, text(u"Grüße \u65E5\u672C \xD83D\xDE00", true)},
        {"unpaired surrogate", REG_SZ, text(u"\xD800x", true)},
        {"multi text", REG_MULTI_SZ, text(std::u16string_view(u"one\0two\0\0", 9), false)},
        {"binary font record", REG_BINARY, font},
        {"empty binary", REG_BINARY, {}},
        {"qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"dword of the wrong size", REG_DWORD, {1, 2}},
        {"none", REG_NONE, {9}},
        {"unknown type number", 0x12345678u, {0xFF, 0x00, 0xFF}},
        {"largest type number", 0xFFFFFFFFu, {}},
        {"largest size", REG_BINARY, big},
    };
}

TEST_F(RegistryTest, ValuesKeepTheirTypeAndExactBytesAcrossReopening)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    std::vector<ValueCase> cases = ValueCases();
    for (const ValueCase& c : cases) {
        std::u16string name = platform::Utf8ToUtf16(c.what);
        ASSERT_EQ(Set(key, name.c_str(), c.type, c.bytes), kOk) << c.what;
    }
    // The first pass reads through the open connection; CloseRegistry then forces the second pass
    // to read from the file. The key handle must stay usable across the close.
    for (int pass = 0; pass < 2; ++pass) {
        for (const ValueCase& c : cases) {
            std::u16string name = platform::Utf8ToUtf16(c.what);
            DWORD type = 0;
            std::vector<BYTE> bytes;
            ASSERT_EQ(Get(key, name.c_str(), &type, &bytes), kOk) << c.what;
            EXPECT_EQ(type, c.type) << c.what;
            EXPECT_EQ(bytes, c.bytes) << c.what << " pass " << pass;
        }
        platform::CloseRegistry();  // the second pass reads what the file holds
    }
    EXPECT_EQ(RegCloseKey(key), kOk);
}

// A write of what is already stored leaves the file as it was (no change to sync); a write
// that differs in type or in any byte, the size included, is made.
TEST_F(RegistryTest, RewritingTheStoredValueChangesNothingAndAnyDifferenceIsWritten)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    std::vector<ValueCase> cases = ValueCases();
    for (const ValueCase& c : cases) {
        std::u16string name = platform::Utf8ToUtf16(c.what);
        ASSERT_EQ(Set(key, name.c_str(), c.type, c.bytes), kOk) << c.what;
    }
    // The size of the write-ahead log, or -1 when there is none; a committed write adds to the
    // log, so an unchanged size means nothing was committed.
    auto logSize = [this] {
        struct stat info {};
        return stat((RegistryFile() + "-wal").c_str(), &info) == 0 ? info.st_size : -1;
    };
    off_t before = logSize();
    for (const ValueCase& c : cases) {
        std::u16string name = platform::Utf8ToUtf16(c.what);
        ASSERT_EQ(Set(key, name.c_str(), c.type, c.bytes), kOk) << c.what;
    }
    EXPECT_EQ(logSize(), before);

    struct Change {
        const char* what;
        DWORD type;
        std::vector<BYTE> bytes;
    };
    // Each change differs from the stored "dword" case (REG_DWORD, 78 56 34 12) in one way only:
    // the type, one byte, one byte more or less, or all bytes. It is written as "DWORD" and read
    // as "dword", which name the same value.
    const Change changes[] = {
        {"another type", REG_BINARY, {0x78, 0x56, 0x34, 0x12}},
        {"another byte", REG_DWORD, {0x78, 0x56, 0x34, 0x13}},
        {"a longer value", REG_DWORD, {0x78, 0x56, 0x34, 0x12, 0}},
        {"a shorter value", REG_DWORD, {0x78, 0x56, 0x34}},
        {"empty", REG_DWORD, {}},
    };
    for (const Change& change : changes) {
        ASSERT_EQ(Set(key, u"DWORD", change.type, change.bytes), kOk) << change.what;
        DWORD type = 0;
        std::vector<BYTE> bytes;
        ASSERT_EQ(Get(key, u"dword", &type, &bytes), kOk) << change.what;
        EXPECT_EQ(type, change.type) << change.what;
        EXPECT_EQ(bytes, change.bytes) << change.what;
    }
    // At least one of the changes must have been committed to the log.
    EXPECT_GT(logSize(), before);
    EXPECT_EQ(RegCloseKey(key), kOk);
}

TEST_F(RegistryTest, SizeQueryTellsTypeAndSizeWithoutData)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    ASSERT_EQ(Set(key, u"RestrictDate", REG_SZ, TextBytes(u"abc", true)), kOk);
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"RestrictDate", nullptr, &type, nullptr, &size), kOk);
    EXPECT_EQ(type, REG_SZ);
    // "abc" plus its terminator is 4 UTF-16 units of 2 bytes: 8.
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(RegQueryValueExW(key, u"RestrictDate", nullptr, nullptr, nullptr, nullptr), kOk)
        << "a bare existence test";
    BYTE data[8];
    // Data without a size pointer cannot say how much room it has, so the call is refused.
    EXPECT_EQ(RegQueryValueExW(key, u"RestrictDate", nullptr, nullptr, data, nullptr), kInvalidParameter)
        << "a buffer without its size";
    RegCloseKey(key);
}

// A reader with a fixed buffer (a DWORD, a 164-byte font record, a 260-byte path) must never
// get more than its buffer holds, whatever was stored under the name.
TEST_F(RegistryTest, ReadIntoFixedBufferNeverOverruns)
{
    struct Case {
        const char* what;
        size_t stored;
        DWORD buffer;
        LONG expected;
    };
    // Every case whose stored size exceeds the buffer must give kMoreData; the rest give kOk.
    const Case cases[] = {
        {"dword stored as 8 bytes", 8, 4, kMoreData},
        {"font record one byte too long", 165, 164, kMoreData},
        {"path of 261 bytes", 261, 260, kMoreData},
        {"huge value", 100000, 4, kMoreData},
        {"shorter than the buffer", 2, 4, kOk},
        {"exactly the buffer", 164, 164, kOk},
        {"empty", 0, 4, kOk},
    };
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    for (const Case& c : cases) {
        std::vector<BYTE> stored(c.stored, 0xAB);
        ASSERT_EQ(Set(key, u"Value", REG_DWORD, stored), kOk) << c.what;
        // The 16 extra bytes of 0xCC past the declared size show any write beyond the buffer.
        std::vector<BYTE> buffer(c.buffer + 16, 0xCC);  // the tail must stay untouched
        DWORD size = c.buffer, type = 0;
        // Written as "Value" and read as "value": names ignore case.
        EXPECT_EQ(RegQueryValueExW(key, u"value", nullptr, &type, buffer.data(), &size), c.expected) << c.what;
        EXPECT_EQ(size, c.stored) << c.what << ": the size is told either way";
        EXPECT_EQ(type, REG_DWORD) << c.what;
        // kMoreData writes no byte at all; kOk writes exactly the stored bytes. For "shorter than
        // the buffer", bytes 0 and 1 become 0xAB and all others stay 0xCC.
        size_t written = c.expected == kOk ? c.stored : 0;
        for (size_t i = 0; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], i < written ? 0xAB : 0xCC) << c.what << " at byte " << i;
    }
    RegCloseKey(key);
}

TEST_F(RegistryTest, DefaultValueIsNamedByNullOrEmptyName)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE",
                              0, nullptr, 0, 0, nullptr, &key, nullptr),
              kOk);
    // A null name writes the key's default value.
    ASSERT_EQ(Set(key, nullptr, REG_SZ, TextBytes(u"C:\\CeAppMgr.exe", true)), kOk);
    RegCloseKey(key);

    // As the installer reads it: opened for reading, the default value into 260 bytes.
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE",
                            0, KEY_READ, &key),
              kOk);
    BYTE path[260];
    DWORD size = sizeof path, type = 0;
    ASSERT_EQ(RegQueryValueExW(key, u"", nullptr, &type, path, &size), kOk);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(path)), u"C:\\CeAppMgr.exe");
    // "C:\CeAppMgr.exe" is 15 characters; with the terminator that is 16 units of 2 bytes: 32.
    EXPECT_EQ(size, 32u);
    EXPECT_EQ(RegDeleteValueW(key, u""), kOk);
    // Deleted through "" and looked up through nullptr: both names reach the same default value.
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, path, &size), kNotFound);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ValueNamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    ASSERT_EQ(Set(key, u"ColumnWidthofVCType0", REG_DWORD, Bytes({1, 0, 0, 0})), kOk);
    // The upper-case name rewrites the same value, holding 2 afterwards, while the first spelling
    // stays the stored name, as the enumeration below shows.
    ASSERT_EQ(Set(key, u"COLUMNWIDTHOFVCTYPE0", REG_DWORD, Bytes({2, 0, 0, 0})), kOk);
    ASSERT_EQ(Set(key, u"Größe", REG_DWORD, Bytes({3, 0, 0, 0})), kOk);
    DWORD type = 0;
    std::vector<BYTE> bytes;
    EXPECT_EQ(Get(key, u"columnwidthofvctype0", &type, &bytes), kOk);
    EXPECT_EQ(bytes, Bytes({2, 0, 0, 0}));
    // Only one-to-one case mapping is applied, so ß never matches SS, while Ö and ö do match.
    EXPECT_EQ(Get(key, u"GRÖSSE", &type, &bytes), kNotFound) << "no expansion of ß";
    EXPECT_EQ(Get(key, u"GRÖßE", &type, &bytes), kOk);

    WCHAR name[64];
    DWORD length = 64;
    ASSERT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), kOk);
    EXPECT_EQ(std::u16string(name, length), u"ColumnWidthofVCType0");
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeletedValueIsGone)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    ASSERT_EQ(Set(key, u"UseKCTRL", REG_DWORD, Bytes({1, 0, 0, 0})), kOk);
    EXPECT_EQ(RegDeleteValueW(key, u"usekctrl"), kOk);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"UseKCTRL", nullptr, nullptr, nullptr, &size), kNotFound);
    EXPECT_EQ(RegDeleteValueW(key, u"UseKCTRL"), kNotFound);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ValuesAreEnumeratedInTheOrderFirstWritten)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    const char16_t* names[] = {u"Zeta", u"Alpha", u"Mid"};
    for (const char16_t* name : names)
        ASSERT_EQ(Set(key, name, REG_BINARY, Bytes({1, 2, 3})), kOk);
    // Rewriting Zeta with another type and size must keep it first in the order.
    ASSERT_EQ(Set(key, u"Zeta", REG_DWORD, Bytes({4, 0, 0, 0})), kOk);  // rewriting keeps the place
    for (DWORD i = 0; i < 3; ++i) {
        WCHAR name[8];
        DWORD length = 8, type = 0, size = 4;
        BYTE data[4];
        ASSERT_EQ(RegEnumValueW(key, i, name, &length, nullptr, &type, data, &size), kOk);
        EXPECT_EQ(std::u16string(name, length), names[i]);
    }
    WCHAR name[8];
    DWORD length = 8;
    EXPECT_EQ(RegEnumValueW(key, 3, name, &length, nullptr, nullptr, nullptr, nullptr), kNoMoreItems);

    // Two characters cannot hold "Zeta" and its terminator: kMoreData, the needed length 5 is told
    // back, and the buffer keeps its old contents.
    WCHAR tiny[2] = {u'x', u'y'};
    length = 2;
    EXPECT_EQ(RegEnumValueW(key, 0, tiny, &length, nullptr, nullptr, nullptr, nullptr), kMoreData);
    EXPECT_EQ(length, 5u) << "Zeta and its terminator";
    EXPECT_EQ(tiny[0], u'x');
    BYTE data[2] = {0xCC, 0xCC};
    length = 8;
    // Zeta now holds 4 bytes; a 2-byte data buffer gives kMoreData, reports size 4 and is left
    // untouched.
    DWORD size = 2;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, data, &size), kMoreData);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(data[0], 0xCC);
    RegCloseKey(key);
}

TEST_F(RegistryTest, OversizedOrMissingArgumentsAreRejected)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    // A name of exactly REG_MAX_VALUE_NAME characters is accepted; one character more is refused
    // by set, query and delete alike.
    std::u16string longest(REG_MAX_VALUE_NAME, u'n');
    std::u16string tooLong(REG_MAX_VALUE_NAME + 1, u'n');
    BYTE byte = 1;
    EXPECT_EQ(RegSetValueExW(key, longest.c_str(), 0, REG_BINARY, &byte, 1), kOk);
    EXPECT_EQ(RegSetValueExW(key, tooLong.c_str(), 0, REG_BINARY, &byte, 1), kInvalidParameter);
    EXPECT_EQ(RegQueryValueExW(key, tooLong.c_str(), nullptr, nullptr, nullptr, nullptr), kInvalidParameter);
    EXPECT_EQ(RegDeleteValueW(key, tooLong.c_str()), kInvalidParameter);
    EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_BINARY, nullptr, 4), kInvalidParameter) << "size without data";
    std::vector<BYTE> huge(REG_MAX_VALUE_SIZE + 1);
    EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_BINARY, huge.data(), static_cast<DWORD>(huge.size())),
              kInvalidParameter);
    // A null data pointer is accepted only together with size 0.
    EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_BINARY, nullptr, 0), kOk) << "an empty value needs no data";
    RegCloseKey(key);
}

}  // namespace
