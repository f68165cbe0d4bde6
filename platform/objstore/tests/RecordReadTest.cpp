// Reading records: seeking, reading all or listed properties, buffers, walking to the end.
#include "objstore/tests/StoreTestSupport.h"

#include "core/LastError.h"
#include "core/Memory.h"
#include "core/WideText.h"

#include <cstdint>

namespace objstore_test {
namespace {

// Each test fills its own databases through the fixture's CreateAndOpen. FiveRecords keeps the
// identifiers it writes so later checks can compare against them.
class RecordReadTest : public StoreTest {
protected:
    // Five records whose property 1 is their index.
    HANDLE FiveRecords(DWORD flags)
    {
        // The flags go to CreateAndOpen. CEDB_AUTOINCREMENT makes each read advance, and 0 keeps
        // the position where it is.
        HANDLE database = CreateAndOpen(u"Five", flags);
        for (LONG i = 0; i < 5; ++i) {
            CEPROPVAL value = I4(1, i);
            // records_[i] holds the record whose property 1 equals i. Records are written in index
            // order.
            records_[i] = CeWriteRecordProps(database, 0, 1, &value);
            EXPECT_NE(records_[i], 0u);
        }
        return database;
    }
    CEOID records_[5] = {};
};

TEST_F(RecordReadTest, SeeksEveryWay)
{
    HANDLE database = FiveRecords(0);
    struct Case {
        DWORD type;
        DWORD value;  // for CEDB_SEEK_CEOID: the index of the record whose identifier is sought
        LONG expected;  // index reached, -1 when the seek fails
    } cases[] = {
        {CEDB_SEEK_BEGINNING, 0, 0},
        {CEDB_SEEK_BEGINNING, 4, 4},
        {CEDB_SEEK_BEGINNING, 5, -1},
        {CEDB_SEEK_CURRENT, 1, 3},  // each case starts at index 2
        {CEDB_SEEK_CURRENT, static_cast<DWORD>(-2), 0},
        {CEDB_SEEK_CURRENT, 0, 2},
        {CEDB_SEEK_CURRENT, 3, -1},
        {CEDB_SEEK_CURRENT, static_cast<DWORD>(-3), -1},
        {CEDB_SEEK_END, 0, 4},
        {CEDB_SEEK_END, 1, 3},
        {CEDB_SEEK_END, static_cast<DWORD>(-1), 3},
        {CEDB_SEEK_END, 5, -1},
        {CEDB_SEEK_CEOID, 3, 3},
    };
    for (const Case& c : cases) {
        DWORD index = 99;
        // Every case starts from index 2. For example, CEDB_SEEK_CURRENT with 1 reaches 3 and with
        // -2 reaches 0. With 3 it would reach 5, and with -3 it would reach -1; both lie outside
        // 0..4, so both fail.
        ASSERT_EQ(CeSeekDatabase(database, CEDB_SEEK_BEGINNING, 2, &index), records_[2]);
        ASSERT_EQ(index, 2u);
        // For CEDB_SEEK_CEOID the table holds an index, and the identifier stored at that index is
        // passed instead.
        DWORD value = c.type == CEDB_SEEK_CEOID ? records_[c.value] : c.value;
        CEOID found = CeSeekDatabase(database, c.type, value, &index);
        // The value is cast back to LONG so that negative offsets print as, say, -2 and not as a
        // large unsigned number.
        SCOPED_TRACE(testing::Message() << "seek type " << c.type << " value " << static_cast<LONG>(c.value));
        if (c.expected < 0) {
            // A seek that fails returns 0 and sets ERROR_NO_MORE_ITEMS.
            EXPECT_EQ(found, 0u);
            EXPECT_EQ(GetLastError(), ERROR_NO_MORE_ITEMS);
            continue;
        }
        EXPECT_EQ(found, records_[c.expected]);
        EXPECT_EQ(index, static_cast<DWORD>(c.expected));
        ReadRecord record;
        Read(database, &record);
        EXPECT_EQ(record.oid, records_[c.expected]) << "a read takes the record sought";
    }
    CEOID other = 0;
    HANDLE otherDatabase = CreateAndOpen(u"Other", 0, nullptr, &other);
    CEPROPVAL value = I4(1, 1);
    CEOID foreign = CeWriteRecordProps(otherDatabase, 0, 1, &value);
    // Seeking to a record of another database fails with ERROR_INVALID_PARAMETER instead of
    // ERROR_NO_MORE_ITEMS.
    EXPECT_EQ(CeSeekDatabase(database, CEDB_SEEK_CEOID, foreign, nullptr), 0u) << "a record of another database";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(RecordReadTest, AutoIncrementWalksToTheEnd)
{
    HANDLE database = FiveRecords(CEDB_AUTOINCREMENT);
    DWORD index = 99;
    // The index is preset to 99, so the check at the seek shows the seek wrote the index.
    ASSERT_EQ(CeSeekDatabase(database, CEDB_SEEK_BEGINNING, 0, &index), records_[0]);
    for (LONG i = 0; i < 5; ++i) {
        ReadRecord record;
        Read(database, &record);
        ASSERT_EQ(record.oid, records_[i]) << "records come in creation order";
        ASSERT_EQ(record.count, 1);
        EXPECT_EQ(record.Values()[0].val.lVal, i);
    }
    ReadRecord end;
    // After the fifth record the next read finds nothing: it returns identifier 0 and
    // ERROR_NO_MORE_ITEMS.
    Read(database, &end);
    EXPECT_EQ(end.oid, 0u);
    EXPECT_EQ(end.error, ERROR_NO_MORE_ITEMS);
}

TEST_F(RecordReadTest, WithoutAutoIncrementAReadStaysPut)
{
    HANDLE database = FiveRecords(0);
    ReadRecord first, again;
    Read(database, &first);
    // No seek comes first, and without CEDB_AUTOINCREMENT the second read returns the same record
    // as the first.
    Read(database, &again);
    EXPECT_EQ(first.oid, records_[0]) << "a new handle starts at the first record";
    EXPECT_EQ(again.oid, records_[0]);
}

TEST_F(RecordReadTest, ReadsListedPropertiesAndFlagsMissingOnes)
{
    HANDLE database = CreateAndOpen(u"Listed");
    CEPROPVAL values[] = {I4(1, 10), Text(2, u"two"), I2(3, -3)};
    ASSERT_NE(CeWriteRecordProps(database, 0, 3, values), 0u);
    ReadRecord record;
    // Results follow the order of this list (3, 9, 2), not the order the properties were written.
    // Property 9 was never written, so its entry carries CEDB_PROPNOTFOUND.
    Read(database, &record, {PROPID_FROM(3, CEVT_I2), PROPID_FROM(9, CEVT_I4), PROPID_FROM(2, CEVT_LPWSTR)});
    ASSERT_NE(record.oid, 0u);
    ASSERT_EQ(record.count, 3);
    const CEPROPVAL* v = record.Values();
    EXPECT_EQ(v[0].propid, PROPID_FROM(3, CEVT_I2));
    EXPECT_EQ(v[0].val.iVal, -3);
    EXPECT_EQ(v[0].wFlags, 0);
    EXPECT_EQ(v[1].propid, PROPID_FROM(9, CEVT_I4));
    EXPECT_EQ(v[1].wFlags, CEDB_PROPNOTFOUND);
    EXPECT_EQ(std::u16string(v[2].val.lpwstr), u"two");

    ReadRecord all;
    // Read without a list, the record gives back all three properties in the order they were
    // written.
    Read(database, &all);
    ASSERT_EQ(all.count, 3);
    EXPECT_EQ(all.Values()[0].propid, values[0].propid) << "all properties come in the order they were written";
    EXPECT_EQ(all.Values()[2].propid, values[2].propid);
}

// The strings and blobs sit after the array, inside the buffer, terminated and aligned.
TEST_F(RecordReadTest, BufferHoldsTheValuesItPointsTo)
{
    HANDLE database = CreateAndOpen(u"Layout");
    std::vector<BYTE> bytes = {1, 2, 3};
    CEPROPVAL values[] = {Blob(1, bytes), Text(2, u"odd"), Text(3, u"")};
    ASSERT_NE(CeWriteRecordProps(database, 0, 3, values), 0u);
    ReadRecord record;
    Read(database, &record);
    ASSERT_EQ(record.count, 3);
    const BYTE* begin = record.buffer;
    const BYTE* end = record.buffer + record.size;
    const CEPROPVAL* v = record.Values();
    EXPECT_EQ(v[0].val.blob.dwCount, 3u);
    // The three blob bytes lie after the three CEPROPVAL entries and end inside the buffer.
    EXPECT_TRUE(v[0].val.blob.lpb >= begin + 3 * sizeof(CEPROPVAL) && v[0].val.blob.lpb + 3 <= end);
    EXPECT_EQ(std::vector<BYTE>(v[0].val.blob.lpb, v[0].val.blob.lpb + 3), bytes);
    for (int i : {1, 2}) {
        auto* text = reinterpret_cast<const BYTE*>(v[i].val.lpwstr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(text) % alignof(WCHAR), 0u);
        // The length plus one counts the terminator, so even the empty string must fit one WCHAR
        // inside the buffer.
        EXPECT_TRUE(text >= begin && text + (wcslen(v[i].val.lpwstr) + 1) * sizeof(WCHAR) <= end);
    }
    EXPECT_EQ(std::u16string(v[1].val.lpwstr), u"odd");
    EXPECT_EQ(std::u16string(v[2].val.lpwstr), u"");
}

TEST_F(RecordReadTest, AllowReallocGrowsTheCallersBuffer)
{
    HANDLE database = CreateAndOpen(u"Grow");
    std::u16string longText(500, u'x');
    CEPROPVAL value = Text(1, longText.c_str());
    ASSERT_NE(CeWriteRecordProps(database, 0, 1, &value), 0u);
    // The 8-byte buffer is too small. Because CEDB_ALLOWREALLOC lets the call replace it, the
    // buffer comes from LocalAlloc and is freed with LocalFree.
    LPBYTE buffer = static_cast<LPBYTE>(LocalAlloc(LMEM_FIXED, 8));
    DWORD size = 8;
    WORD count = 0;
    ASSERT_NE(CeReadRecordProps(database, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size), 0u);
    // The buffer must hold at least one CEPROPVAL plus 501 WCHARs: 500 characters and the
    // terminator.
    EXPECT_GE(size, sizeof(CEPROPVAL) + 501 * sizeof(WCHAR));
    // The replaced buffer is at least as large as the size the call reports.
    EXPECT_GE(LocalSize(buffer), size);
    EXPECT_EQ(std::u16string(reinterpret_cast<CEPROPVAL*>(buffer)->val.lpwstr), longText);
    LocalFree(buffer);
}

TEST_F(RecordReadTest, SmallBufferWithoutReallocFailsWithTheSizeNeeded)
{
    HANDLE database = CreateAndOpen(u"Small", CEDB_AUTOINCREMENT);
    CEPROPVAL values[] = {Text(1, u"some text"), I4(2, 2)};
    CEOID record = CeWriteRecordProps(database, 0, 2, values);
    alignas(CEPROPVAL) BYTE small[16];
    LPBYTE buffer = small;
    DWORD size = sizeof small;
    WORD count = 0;
    // Without CEDB_ALLOWREALLOC the read fails with ERROR_INSUFFICIENT_BUFFER and raises size to
    // the number of bytes it needs.
    EXPECT_EQ(CeReadRecordProps(database, 0, &count, nullptr, &buffer, &size), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(buffer, small) << "the buffer is not replaced";
    ASSERT_GT(size, sizeof small);

    // size / sizeof(CEPROPVAL) + 1 elements give at least size bytes, aligned for CEPROPVAL.
    std::vector<CEPROPVAL> big(size / sizeof(CEPROPVAL) + 1);
    buffer = reinterpret_cast<LPBYTE>(big.data());
    // The database advances on each read, yet the retry returns the first record, because the read
    // that failed did not move the position.
    EXPECT_EQ(CeReadRecordProps(database, 0, &count, nullptr, &buffer, &size), record)
        << "the failed read did not advance";
    EXPECT_EQ(count, 2);
}

TEST_F(RecordReadTest, EmptyDatabaseReadsNothing)
{
    HANDLE database = CreateAndOpen(u"Empty", CEDB_AUTOINCREMENT);
    DWORD index = 5;
    // In an empty database, seeking to the beginning returns 0.
    EXPECT_EQ(CeSeekDatabase(database, CEDB_SEEK_BEGINNING, 0, &index), 0u);
    ReadRecord record;
    Read(database, &record);
    EXPECT_EQ(record.oid, 0u);
    EXPECT_EQ(record.error, ERROR_NO_MORE_ITEMS);
    // Nothing was read, so the buffer stays null.
    EXPECT_EQ(record.buffer, nullptr);
}

TEST_F(RecordReadTest, RefusesBadArguments)
{
    HANDLE database = CreateAndOpen(u"Args");
    WORD count = 0;
    LPBYTE buffer = nullptr;
    DWORD size = 0;
    // A null count pointer is refused with ERROR_INVALID_PARAMETER.
    EXPECT_EQ(CeReadRecordProps(database, 0, nullptr, nullptr, &buffer, &size), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // A made-up handle value is refused with ERROR_INVALID_HANDLE, as is INVALID_HANDLE_VALUE in
    // the seek below.
    EXPECT_EQ(CeReadRecordProps(HANDLE(0x1234u), 0, &count, nullptr, &buffer, &size), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(CeSeekDatabase(INVALID_HANDLE_VALUE, CEDB_SEEK_BEGINNING, 0, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
}  // namespace objstore_test
