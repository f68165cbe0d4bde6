// A fresh device directory for each test, with the clock fixed, and small helpers for
// reading and writing values.
#pragma once

#include "core/DateTime.h"
#include "core/Device.h"
#include "core/WideText.h"
#include "registry/Registry.h"
#include "sqlite/LockWait.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Error codes as the registry functions return them, for comparisons without sign warnings.
constexpr LONG kOk = ERROR_SUCCESS;
constexpr LONG kNotFound = ERROR_FILE_NOT_FOUND;
constexpr LONG kMoreData = ERROR_MORE_DATA;
constexpr LONG kInvalidHandle = ERROR_INVALID_HANDLE;
constexpr LONG kInvalidParameter = ERROR_INVALID_PARAMETER;
constexpr LONG kKeyDeleted = ERROR_KEY_DELETED;
constexpr LONG kNoMoreItems = ERROR_NO_MORE_ITEMS;
constexpr LONG kAccessDenied = ERROR_ACCESS_DENIED;

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SYSTEMTIME clock{2026, 12, 3, 16, 9, 15, 0, 0};
        platform::SetFixedClock(clock);
        char pattern[] = "/tmp/varnock-registry-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        device_ = pattern;
        platform::SetDeviceDirectory(device_);
        // Several tests run writers in several processes at once; they wait for each other
        // as a tool would, not as briefly as a program's UI thread does.
        platform::sqlite::SetLockWait(kTestLockWaitMs);
    }

    void TearDown() override
    {
        platform::CloseRegistry();
        std::string command = "rm -rf '" + device_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        platform::ClearFixedClock();
        platform::sqlite::SetLockWait(platform::sqlite::kInteractiveLockWaitMs);
    }

    static constexpr DWORD kTestLockWaitMs = 20000;

    const std::string& Device() const { return device_; }
    std::string RegistryFile() const { return device_ + "/registry.db"; }

public:
    // Creates or opens a key under HKEY_CURRENT_USER; fails the test when it cannot.
    static HKEY CreateKey(const char16_t* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        DWORD ignored = 0;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, 0, nullptr, &key,
                                  disposition ? disposition : &ignored),
                  kOk);
        return key;
    }

    static LONG Set(HKEY key, const char16_t* name, DWORD type, const std::vector<BYTE>& bytes)
    {
        return RegSetValueExW(key, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
    }

    // Reads a whole value, asking its size first, and again when another process made the
    // value bigger in between.
    static LONG Get(HKEY key, const char16_t* name, DWORD* type, std::vector<BYTE>* bytes)
    {
        for (;;) {
            DWORD size = 0;
            LONG status = RegQueryValueExW(key, name, nullptr, type, nullptr, &size);
            if (status != kOk)
                return status;
            bytes->assign(size, 0);
            status = RegQueryValueExW(key, name, nullptr, type, bytes->data(), &size);
            if (status != kMoreData) {
                bytes->resize(size);
                return status;
            }
        }
    }

    // SQLite's verdict on the file: "ok" when sound.
    static std::string IntegrityCheck(const std::string& path)
    {
        sqlite3* db = nullptr;
        std::string verdict = "cannot open";
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* check = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
            int result = sqlite3_step(check);
            verdict = result == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                                           : sqlite3_errmsg(db);
            sqlite3_finalize(check);
        }
        sqlite3_close(db);
        return verdict;
    }

    static std::vector<BYTE> Bytes(std::initializer_list<int> values)
    {
        std::vector<BYTE> bytes;
        for (int value : values)
            bytes.push_back(static_cast<BYTE>(value));
        return bytes;
    }

    static std::vector<BYTE> TextBytes(std::u16string_view text, bool terminator)
    {
        std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(text.data()),
                                reinterpret_cast<const BYTE*>(text.data() + text.size()));
        if (terminator)
            bytes.insert(bytes.end(), 2, 0);
        return bytes;
    }

private:
    std::string device_;
};

// A value that shows whether it was written whole: its size and every byte follow from the
// number in its first four bytes, so a torn or mixed value never passes Check.
struct Stamp {
    static std::vector<BYTE> Make(DWORD number)
    {
        std::vector<BYTE> bytes(8 + (number * 37) % 3000, static_cast<BYTE>(number * 13 + 1));
        std::memcpy(bytes.data(), &number, 4);
        DWORD inverse = ~number;
        std::memcpy(bytes.data() + 4, &inverse, 4);
        return bytes;
    }
    // The number the value carries, or -1 when it is not whole.
    static long long Check(const std::vector<BYTE>& bytes)
    {
        if (bytes.size() < 8)
            return -1;
        DWORD number = 0;
        std::memcpy(&number, bytes.data(), 4);
        return bytes == Make(number) ? static_cast<long long>(number) : -1;
    }
};
