// What the task list's tests share: a temporary device with the task store registered and
// the resource library loaded, and reading and writing the program's registry values raw.
#pragma once

#include "app/StoreServer.h"
#include "core/Device.h"
#include "core/WideText.h"
#include "loader/Loader.h"
#include "options/Settings.h"
#include "registry/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace tasklisttest {

// Gives each test a fresh device. SetUp makes a unique temporary directory and points the
// platform's device directory there, sets the program directory from VARNOCK_BIN_DIR, registers
// the store server and loads the resource library whose handle the lists and stores take. TearDown
// frees the library and deletes the directory. The static helpers write and read raw values under
// kSettingsKeyPath in HKEY_CURRENT_USER, so tests can seed or check saved settings without going
// through the options code.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so pattern holds the created name afterwards.
        char pattern[] = "/tmp/varnock-tasklist-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        platform::SetDeviceDirectory(directory);
        platform::SetProgramDirectory(std::getenv("VARNOCK_BIN_DIR"));
        // A failed ASSERT in SetUp stops the test before its body runs.
        ASSERT_EQ(RegisterStoreServer(), S_OK);
        resources = LoadLibraryW(u"VKRESDLL.dll");
        ASSERT_TRUE(resources);
    }
    void TearDown() override
    {
        FreeLibrary(resources);
        // The whole temporary tree is deleted with a shell command.
        std::system(("rm -rf " + directory).c_str());
    }

    static void WriteValue(const WCHAR* name, DWORD type, const void* data, DWORD size)
    {
        HKEY key{};
        DWORD disposition = 0;
        // RegCreateKeyExW creates the key if it is missing, so writing works even on a fresh
        // device.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  &disposition),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    static void WriteNumber(const WCHAR* name, LONG value)
    {
        // Stored as a 4-byte REG_DWORD, which is the size ReadNumber accepts.
        WriteValue(name, REG_DWORD, &value, sizeof value);
    }
    // The value's bytes; empty when it is missing.
    static std::vector<BYTE> ReadValue(const WCHAR* name, DWORD* type = nullptr)
    {
        HKEY key{};
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return {};
        // A value larger than 4096 bytes makes the query fail, and the read then returns empty.
        std::vector<BYTE> bytes(4096);
        DWORD size = static_cast<DWORD>(bytes.size());
        DWORD stored = 0;
        LONG result = RegQueryValueExW(key, name, nullptr, &stored, bytes.data(), &size);
        RegCloseKey(key);
        if (result != ERROR_SUCCESS)
            return {};
        if (type)
            *type = stored;
        // The query sets size to the number of bytes actually stored, so the vector is trimmed to
        // exactly the value's bytes.
        bytes.resize(size);
        return bytes;
    }
    static LONG ReadNumber(const WCHAR* name)
    {
        std::vector<BYTE> bytes = ReadValue(name);
        LONG value = 0;
        // Any value not exactly 4 bytes long, including a missing one, reads as 0.
        if (bytes.size() == sizeof value)
            std::memcpy(&value, bytes.data(), sizeof value);
        return value;
    }

    std::string directory;
    HMODULE resources{};
};

}  // namespace tasklisttest
