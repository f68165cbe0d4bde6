// objstore_test_writer DEVICE COMMAND ARGS: another process writing to a device's store,
// for the multi-process tests. After each change it writes one byte (or, for "touch", the
// new record's identifier) to standard output, so a test can tell how far it got.
//
//   create DATABASE COUNT TAG        COUNT new records {1: TAG, 2: n, 3: "TAG-n", 4: n bytes}
//   bump DATABASE RECORD NUMBER COUNT  sets property NUMBER (CEVT_I4) of RECORD to 1..COUNT
//   churn DATABASE SEED              creates, changes and deletes consistent records forever
//   touch DATABASE                   creates one record and prints its identifier
//   crash DATABASE                   the same, then ends as a crash would, closing nothing
#include "objstore/tests/WriterRecords.h"

#include "core/Device.h"
#include "core/LastError.h"
#include "core/WideText.h"
#include "sqlite/LockWait.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

using namespace objstore_test;

namespace {

void Progress(char mark)
{
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, &mark, 1);
}

int Failed(const char* what)
{
    std::fprintf(stderr, "objstore_test_writer: %s failed: error %u\n", what, GetLastError());
    return 1;
}

int Create(HANDLE database, long count, long tag)
{
    for (long n = 0; n < count; ++n) {
        std::u16string text = platform::Utf8ToUtf16(std::to_string(tag) + "-" + std::to_string(n));
        std::vector<BYTE> bytes(static_cast<size_t>(n % 97), static_cast<BYTE>(n));
        CEPROPVAL values[4] = {};
        values[0].propid = PROPID_FROM(1, CEVT_I4);
        values[0].val.lVal = tag;
        values[1].propid = PROPID_FROM(2, CEVT_I4);
        values[1].val.lVal = n;
        values[2].propid = PROPID_FROM(3, CEVT_LPWSTR);
        values[2].val.lpwstr = text.data();
        values[3].propid = PROPID_FROM(4, CEVT_BLOB);
        values[3].val.blob = CEBLOB{static_cast<DWORD>(bytes.size()), bytes.data()};
        if (!CeWriteRecordProps(database, 0, 4, values))
            return Failed("create");
        Progress('.');
    }
    return 0;
}

int Bump(HANDLE database, CEOID record, WORD number, long count)
{
    for (long n = 1; n <= count; ++n) {
        CEPROPVAL value{};
        value.propid = PROPID_FROM(number, CEVT_I4);
        value.val.lVal = n;
        if (!CeWriteRecordProps(database, record, 1, &value))
            return Failed("bump");
        Progress('.');
    }
    return 0;
}

// Each step creates a record, changes one or deletes one; every record always holds one
// generation in all four of its properties (see ChurnRecord).
int Churn(HANDLE database, unsigned seed)
{
    std::vector<CEOID> records;
    for (LONG generation = 1;; ++generation) {
        seed = seed * 1103515245u + 12345u;
        unsigned choice = (seed >> 16) % 10;
        ChurnRecord record(generation);
        if (choice < 5 || records.empty()) {
            CEOID oid = CeWriteRecordProps(database, 0, ChurnRecord::kCount, record.Values());
            if (!oid)
                return Failed("churn create");
            records.push_back(oid);
        } else if (choice < 9) {
            CEOID oid = records[(seed >> 8) % records.size()];
            if (!CeWriteRecordProps(database, oid, ChurnRecord::kCount, record.Values()))
                return Failed("churn change");
        } else {
            size_t at = (seed >> 8) % records.size();
            if (!CeDeleteRecord(database, records[at]))
                return Failed("churn delete");
            records.erase(records.begin() + static_cast<long>(at));
        }
        Progress('.');
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: objstore_test_writer DEVICE COMMAND DATABASE ARGS...\n");
        return 2;
    }
    platform::SetDeviceDirectory(argv[1]);
    platform::sqlite::SetLockWait(kTestLockWaitMs);
    std::string command = argv[2];
    std::u16string name = platform::Utf8ToUtf16(argv[3]);
    CEOID oid = 0;
    HANDLE database = CeOpenDatabase(&oid, name.c_str(), 0, 0, nullptr);
    if (database == INVALID_HANDLE_VALUE)
        return Failed("open");
    if (command == "create" && argc == 6)
        return Create(database, std::atol(argv[4]), std::atol(argv[5]));
    if (command == "bump" && argc == 7)
        return Bump(database, static_cast<CEOID>(std::strtoul(argv[4], nullptr, 0)),
                    static_cast<WORD>(std::atoi(argv[5])), std::atol(argv[6]));
    if (command == "churn" && argc == 5)
        return Churn(database, static_cast<unsigned>(std::atol(argv[4])));
    if ((command == "touch" || command == "crash") && argc == 4) {
        CEPROPVAL value{};
        value.propid = PROPID_FROM(1, CEVT_I4);
        value.val.lVal = 1;
        CEOID record = CeWriteRecordProps(database, 0, 1, &value);
        if (!record)
            return Failed(command.c_str());
        std::printf("%u\n", record);
        std::fflush(stdout);
        if (command == "crash")
            _exit(0);
        return 0;
    }
    std::fprintf(stderr, "objstore_test_writer: unknown command or arguments\n");
    return 2;
}
