/*
 * Checks the key functions under HKEY_CURRENT_USER: create and open dispositions, paths that
 * ignore case and stray backslashes, subkey listing order and buffer sizes, deletion with
 * everything below a key, handles whose key is gone, handles that are not registry keys, name and
 * path length limits, and one registry per device directory. Each test starts from RegistryTest's
 * fresh device directory, so every key it opens it first creates. The last test renames the file
 * away while a handle is open and expects that handle to see its key as deleted.
 */
#include "registry/tests/RegistryFixture.h"

#include "core/HandleTable.h"

namespace {

TEST_F(RegistryTest, CreateReportsNewKeyOnceThenExistingKey)
{
    DWORD disposition = 0;
    HKEY first = CreateKey(u"Software\\Ostrel\\Varnock", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // Opening the same path again reports the existing key, not a second creation.
    HKEY second = CreateKey(u"Software\\Ostrel\\Varnock", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    HKEY parent = CreateKey(u"Software\\Ostrel", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY) << "keys along the path were made too";
    HKEY sibling = CreateKey(u"Software\\Ostrel\\Other", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // An empty path opens HKEY_CURRENT_USER itself, which always exists.
    HKEY same = CreateKey(u"", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY) << "an empty path names the root itself";
    EXPECT_NE(first, second) << "each open gives its own handle";
    for (HKEY key : {first, second, parent, sibling, same})
        EXPECT_EQ(RegCloseKey(key), kOk);
}

TEST_F(RegistryTest, KeyPathsIgnoreCaseAndKeepTheirFirstSpelling)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    ASSERT_EQ(Set(key, u"Version", REG_SZ, TextBytes(u"0.81", true)), kOk);
    RegCloseKey(key);

    // Other letter case, a trailing backslash, and leading or doubled backslashes all name the
    // same key.
    const char16_t* spellings[] = {u"SOFTWARE\\ostrel\\VARNOCK", u"software\\OSTREL\\varnock\\",
                                   u"\\Software\\\\Ostrel\\Varnock"};
    for (const char16_t* spelling : spellings) {
        HKEY open = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, spelling, 0, KEY_READ, &open), kOk)
            << platform::Utf16ToUtf8(spelling);
        DWORD type = 0;
        std::vector<BYTE> bytes;
        // Value names ignore case too: "VERSION" finds "Version".
        EXPECT_EQ(Get(open, u"VERSION", &type, &bytes), kOk);
        RegCloseKey(open);
    }
    DWORD disposition = 0;
    // The case rule covers letters outside ASCII: the lower-case path below opens the key made
    // with upper case.
    RegCloseKey(CreateKey(u"SOFTWARE\\OSTREL\\VARNOCK\\ÄRGER", &disposition));
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(CreateKey(u"software\\ostrel\\varnock\\ärger", &disposition));
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software", 0, 0, &software), kOk);
    WCHAR name[REG_MAX_KEY_NAME + 1];
    DWORD length = REG_MAX_KEY_NAME + 1;
    ASSERT_EQ(RegEnumKeyExW(software, 0, name, &length, nullptr, nullptr, nullptr, nullptr), kOk);
    // The first subkey is listed as "Ostrel", the spelling it was created with, despite the
    // upper-case and lower-case paths used since.
    EXPECT_EQ(std::u16string(name, length), u"Ostrel");
    RegCloseKey(software);
}

TEST_F(RegistryTest, OpeningAMissingKeyFails)
{
    // The non-null starting value shows that a failed open resets the output handle to null.
    HKEY key = HKEY(0x1234u);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Nobody", 0, KEY_READ, &key), kNotFound);
    EXPECT_EQ(key, nullptr);
    // A null output pointer is refused before any lookup.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, nullptr), kInvalidParameter);
}

TEST_F(RegistryTest, SubkeysAreEnumeratedByName)
{
    for (const char16_t* path : {u"Root\\beta", u"Root\\Alpha", u"Root\\gamma\\deep"})
        RegCloseKey(CreateKey(path));
    HKEY root = CreateKey(u"Root");
    std::vector<std::u16string> names;
    WCHAR name[16];
    DWORD length = 16;
    // length is both input and output: the call writes the name length into it, so it is reset to
    // the buffer size before each next call.
    for (DWORD i = 0; RegEnumKeyExW(root, i, name, &length, nullptr, nullptr, nullptr, nullptr) == kOk; ++i) {
        names.emplace_back(name, length);
        length = 16;
    }
    // Order ignores case, so "Alpha" sorts before "beta"; "deep" is absent because only direct
    // children are listed.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));
    WCHAR tiny[3] = {u'x', u'x', u'x'};
    length = 3;
    // "Alpha" needs 5 characters plus a terminator, 6 in all; the 3-character buffer gets nothing
    // and length reports 6.
    EXPECT_EQ(RegEnumKeyExW(root, 0, tiny, &length, nullptr, nullptr, nullptr, nullptr), kMoreData);
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(tiny[0], u'x');
    length = 16;
    // Index 3 is past the three children.
    EXPECT_EQ(RegEnumKeyExW(root, 3, name, &length, nullptr, nullptr, nullptr, nullptr), kNoMoreItems);
    RegCloseKey(root);
}

TEST_F(RegistryTest, DeletingAKeyRemovesItsSubkeysAndValues)
{
    HKEY deep = CreateKey(u"Software\\Ostrel\\Varnock\\Columns\\Deep");
    ASSERT_EQ(Set(deep, u"Width", REG_DWORD, Bytes({9, 0, 0, 0})), kOk);
    RegCloseKey(deep);
    HKEY keep = CreateKey(u"Software\\Ostrel\\Keep");
    ASSERT_EQ(Set(keep, u"Width", REG_DWORD, Bytes({7, 0, 0, 0})), kOk);

    // The path is lower case, yet it deletes Varnock with Columns\Deep below it.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"software\\ostrel\\varnock"), kOk);
    HKEY open = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Ostrel\\Varnock\\Columns", 0, 0, &open), kNotFound);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Ostrel\\Varnock", 0, 0, &open), kNotFound);
    // A second delete finds nothing.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Ostrel\\Varnock"), kNotFound);
    DWORD type = 0;
    std::vector<BYTE> bytes;
    EXPECT_EQ(Get(keep, u"Width", &type, &bytes), kOk) << "the sibling stays";

    DWORD disposition = 0;
    deep = CreateKey(u"Software\\Ostrel\\Varnock\\Columns\\Deep", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // A key made again at a deleted path does not bring back the old values.
    EXPECT_EQ(Get(deep, u"Width", &type, &bytes), kNotFound) << "a new key starts without values";
    RegCloseKey(deep);
    RegCloseKey(keep);
}

TEST_F(RegistryTest, DeletingWithAnEmptyPathRemovesTheOpenKeyButNeverARoot)
{
    HKEY key = CreateKey(u"Software\\Gone");
    // With a null path the key of the handle itself is deleted.
    EXPECT_EQ(RegDeleteKeyW(key, nullptr), kOk);
    // Root keys cannot be deleted, whether the path is empty or null.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u""), kAccessDenied);
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, nullptr), kAccessDenied);
    RegCloseKey(key);
}

TEST_F(RegistryTest, HandleOfADeletedKeyReportsKeyDeleted)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    ASSERT_EQ(Set(key, u"DateFormat", REG_DWORD, Bytes({0, 0, 0, 0})), kOk);
    ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Ostrel"), kOk);
    // The old handle keeps naming the deleted key, not whatever key now lives at its path.
    RegCloseKey(CreateKey(u"Software\\Ostrel\\Varnock"));  // the same path again is another key

    DWORD size = 4, type = 0;
    BYTE data[4];
    HKEY sub = nullptr;
    WCHAR name[8];
    DWORD length = 8;
    EXPECT_EQ(RegQueryValueExW(key, u"DateFormat", nullptr, &type, data, &size), kKeyDeleted);
    EXPECT_EQ(Set(key, u"DateFormat", REG_DWORD, Bytes({1, 0, 0, 0})), kKeyDeleted);
    EXPECT_EQ(RegDeleteValueW(key, u"DateFormat"), kKeyDeleted);
    EXPECT_EQ(RegCreateKeyExW(key, u"Sub", 0, nullptr, 0, 0, nullptr, &sub, nullptr), kKeyDeleted);
    // Even an empty relative path from the dead handle fails.
    EXPECT_EQ(RegOpenKeyExW(key, u"", 0, 0, &sub), kKeyDeleted);
    EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), kKeyDeleted);
    EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), kKeyDeleted);
    EXPECT_EQ(RegDeleteKeyW(key, nullptr), kKeyDeleted);
    // Closing still succeeds, so the handle can be released.
    EXPECT_EQ(RegCloseKey(key), kOk) << "a handle of a deleted key is still closed normally";
}

TEST_F(RegistryTest, ClosedForeignOrInventedHandlesAreInvalid)
{
    HKEY closed = CreateKey(u"Software");
    ASSERT_EQ(RegCloseKey(closed), kOk);
    // A live handle of another kind in the shared handle table must not pass as a registry key.
    DWORD window = platform::HandleTable::Instance().Add(platform::HandleKind::Window, std::make_shared<int>(1));
    HKEY invalid[] = {closed, HKEY(nullptr), HKEY(window), HKEY(0x7FFFFFFFu), HKEY(0x80000005u)};
    for (HKEY key : invalid) {
        DWORD size = 0;
        HKEY sub = nullptr;
        EXPECT_EQ(RegQueryValueExW(key, u"x", nullptr, nullptr, nullptr, &size), kInvalidHandle) << key.value;
        EXPECT_EQ(Set(key, u"x", REG_BINARY, {}), kInvalidHandle) << key.value;
        EXPECT_EQ(RegCreateKeyExW(key, u"x", 0, nullptr, 0, 0, nullptr, &sub, nullptr), kInvalidHandle);
        EXPECT_EQ(RegDeleteKeyW(key, u"x"), kInvalidHandle);
        EXPECT_EQ(RegCloseKey(key), kInvalidHandle) << key.value;
    }
    // The window entry is taken out of the table so it does not reach other tests.
    platform::HandleTable::Instance().Remove(window, platform::HandleKind::Window);
    // Roots are not in the handle table, so closing one succeeds without effect.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), kOk) << "closing a root does nothing";
}

TEST_F(RegistryTest, OversizedKeyNamesAreRejected)
{
    std::u16string longest(REG_MAX_KEY_NAME, u'k');
    // A name of REG_MAX_KEY_NAME characters is accepted; one character more is refused.
    std::u16string tooLong(REG_MAX_KEY_NAME + 1, u'k');
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, longest.c_str(), 0, nullptr, 0, 0, nullptr, &key, nullptr), kOk);
    RegCloseKey(key);
    // The too-long name is refused both as the whole path and as a middle part; a path made of
    // REG_MAX_KEY_PATH + 1 backslashes is refused for its length alone, though it holds no names.
    std::u16string paths[] = {tooLong, u"Software\\" + tooLong + u"\\x", std::u16string(REG_MAX_KEY_PATH + 1, u'\\')};
    for (const std::u16string& path : paths) {
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, 0, nullptr, &key, nullptr),
                  kInvalidParameter);
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, 0, &key), kInvalidParameter);
        EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str()), kInvalidParameter);
    }
}

TEST_F(RegistryTest, EachDeviceHasItsOwnRegistry)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    ASSERT_EQ(Set(key, u"Here", REG_DWORD, Bytes({1, 0, 0, 0})), kOk);
    std::string other = Device() + "/other-device";
    // Switching the device directory switches registries: the old handle reports kKeyDeleted, not
    // kInvalidHandle.
    platform::SetDeviceDirectory(other);
    DWORD type = 0;
    std::vector<BYTE> bytes;
    EXPECT_EQ(Get(key, u"Here", &type, &bytes), kKeyDeleted) << "a key of another device";
    HKEY there = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Ostrel\\Varnock", 0, 0, &there), kNotFound);
    platform::SetDeviceDirectory(Device());
    // Switching back makes the same handle usable again.
    EXPECT_EQ(Get(key, u"Here", &type, &bytes), kOk) << "back on the first device";
    RegCloseKey(key);
}

TEST_F(RegistryTest, ReplacedFileIsNoticedAndItsKeysAreGone)
{
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    ASSERT_EQ(Set(key, u"Here", REG_DWORD, Bytes({1, 0, 0, 0})), kOk);
    // Another program takes the file away while this process has it open.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::rename((RegistryFile() + suffix).c_str(), (RegistryFile() + ".old" + suffix).c_str());
    DWORD type = 0;
    std::vector<BYTE> bytes;
    // The open handle notices that the file is gone and reports its key deleted.
    EXPECT_EQ(Get(key, u"Here", &type, &bytes), kKeyDeleted);
    // Creating the key again builds a fresh file, which holds none of the old values.
    HKEY fresh = CreateKey(u"Software\\Ostrel\\Varnock");
    EXPECT_EQ(Get(fresh, u"Here", &type, &bytes), kNotFound);
    RegCloseKey(fresh);
    RegCloseKey(key);
}

}  // namespace
