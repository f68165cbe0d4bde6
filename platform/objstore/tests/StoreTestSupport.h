// What the object-store tests share: a private device directory per test, small builders
// for property values, a record read into an owned buffer, and the writer process.
#pragma once

#include "objstore/ObjectStore.h"
#include "objstore/tests/WriterRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace objstore_test {

std::string MakeTemporaryDirectory();
void RemoveTree(const std::string& path);

// Each test runs on a fresh, empty device directory, removed afterwards.
class StoreTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& Device() const { return device_; }
    std::string StorePath() const { return device_ + "/store.db"; }

    // Creates a database and opens it; fails the test when either step fails.
    HANDLE CreateAndOpen(const char16_t* name, DWORD flags = 0, HWND notify = nullptr, CEOID* oid = nullptr);

private:
    std::string device_;
    std::vector<HANDLE> handles_;
};

CEPROPVAL I2(WORD number, SHORT value);
CEPROPVAL I4(WORD number, LONG value);
CEPROPVAL Text(WORD number, const char16_t* value);
CEPROPVAL Blob(WORD number, const std::vector<BYTE>& bytes);
CEPROPVAL Delete(CEPROPID propid);

// One record read with CEDB_ALLOWREALLOC into a buffer this object frees.
struct ReadRecord {
    CEOID oid = 0;
    DWORD error = 0;
    WORD count = 0;
    LPBYTE buffer = nullptr;
    DWORD size = 0;

    ReadRecord() = default;
    ReadRecord(const ReadRecord&) = delete;
    ReadRecord& operator=(const ReadRecord&) = delete;
    ~ReadRecord();

    const CEPROPVAL* Find(CEPROPID propid) const;
    const CEPROPVAL* Values() const { return reinterpret_cast<const CEPROPVAL*>(buffer); }
};

// Reads the current record: all properties, or the listed ones.
void Read(HANDLE database, ReadRecord* record, std::vector<CEPROPID> ids = {});

// The writer program beside the test program, started as another process on the device.
// Its standard output comes back through a pipe.
struct WriterProcess {
    int pid = -1;
    int output = -1;

    // Starts objstore_test_writer DEVICE args...
    static WriterProcess Start(const std::string& device, const std::vector<std::string>& args);
    // Waits for it to end; its exit status, or -1 when it did not exit normally.
    int Wait();
    // Reads n bytes of its output (fewer when it ends first).
    std::string ReadOutput(size_t n);
    std::string ReadAllOutput();
    void Kill();
};

}  // namespace objstore_test
