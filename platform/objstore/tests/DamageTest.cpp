// Damaged data: garbled property blobs read safely, damaged store files kept aside, and
// the store check that finds both.
#include "objstore/tests/StoreTestSupport.h"

#include "objstore/PropertyCodec.h"
#include "objstore/StoreCheck.h"

#include "core/Device.h"
#include "core/LastError.h"

#include <dirent.h>
#include <fstream>
#include <sqlite3.h>

namespace objstore_test {
namespace {

using platform::objstore::PropertyCodec;
using platform::objstore::StoreCheck;
using platform::objstore::StoredProperty;

// A record of three properties in stored form: I4 1, LPWSTR 2 ("abc"), BLOB 3 (2 bytes).
std::vector<BYTE> SampleBlob()
{
    std::u16string text = u"abc";
    std::vector<BYTE> bytes = {9, 8};
    // The CEPROPVALs point into text and bytes, which stay alive until Encode has run.
    CEPROPVAL values[] = {I4(1, 7), Text(2, text.c_str()), Blob(3, bytes)};
    std::vector<StoredProperty> properties;
    for (const CEPROPVAL& value : values)
        properties.push_back(PropertyCodec::FromValue(value));
    std::vector<BYTE> blob;
    PropertyCodec::Encode(properties, &blob);
    return blob;
}

// Keeps the first length bytes; every caller passes a length shorter than the blob.
std::vector<BYTE> Cut(std::vector<BYTE> blob, size_t length)
{
    blob.resize(length);
    return blob;
}

// Overwrites bytes in place from offset at, so the patch must end within the blob: the blob count
// patched at 27 ends at 31 of the sample's 33 bytes.
std::vector<BYTE> Patched(std::vector<BYTE> blob, size_t at, std::vector<BYTE> bytes)
{
    std::copy(bytes.begin(), bytes.end(), blob.begin() + static_cast<long>(at));
    return blob;
}

// Offsets in the sample: format byte 0; I4 at 1..8; the string's identifier at 9, its
// count at 13, its units at 17..22; the blob's identifier at 23, count at 27, bytes at 31.
struct Garbling {
    const char* what;
    std::vector<BYTE> blob;
    size_t readable;
} const kGarblings[] = {
    {"whole", SampleBlob(), 3},
    {"empty", {}, 0},
    {"wrong format byte", Patched(SampleBlob(), 0, {7}), 0},
    {"string count far past the end", Patched(SampleBlob(), 13, {0xFF, 0xFF, 0xFF, 0x7F}), 1},
    {"blob count one past the end", Patched(SampleBlob(), 27, {3, 0, 0, 0}), 2},
    {"unknown type", Patched(SampleBlob(), 23, {0x77, 0}), 2},
    {"cut in the first identifier", Cut(SampleBlob(), 3), 0},
    {"cut in a count", Cut(SampleBlob(), 15), 1},
};

TEST(PropertyCodecTest, DecodesTheWholePropertiesOfGarbledBlobs)
{
    for (const Garbling& garbling : kGarblings) {
        // An exact-size heap copy lets the address sanitizer catch any read past the end.
        std::unique_ptr<BYTE[]> copy(new BYTE[garbling.blob.size() + 1]);
        std::copy(garbling.blob.begin(), garbling.blob.end(), copy.get());
        std::vector<StoredProperty> properties;
        bool whole = PropertyCodec::Decode({copy.get(), garbling.blob.size()}, &properties);
        EXPECT_EQ(whole, garbling.readable == 3 && garbling.blob.size() > 1) << garbling.what;
        EXPECT_EQ(properties.size(), garbling.readable) << garbling.what;
    }
    // Cut anywhere, the blob yields only properties that lie wholly inside it.
    std::vector<BYTE> blob = SampleBlob();
    // Every length tried is shorter than the 33-byte sample, so its last property never decodes.
    // Each property returned must end within the copy, because its data points into that copy.
    for (size_t length = 0; length < blob.size(); ++length) {
        std::unique_ptr<BYTE[]> copy(new BYTE[length + 1]);
        std::copy(blob.begin(), blob.begin() + static_cast<long>(length), copy.get());
        std::vector<StoredProperty> properties;
        PropertyCodec::Decode({copy.get(), length}, &properties);
        EXPECT_LT(properties.size(), 3u) << "cut at " << length;
        for (const StoredProperty& property : properties)
            EXPECT_LE(property.data + property.size, copy.get() + length) << "cut at " << length;
    }
}

class DamageTest : public StoreTest {
protected:
    // Changes the stored bytes through a separate SQLite connection, going past the codec and the
    // store's own rules.
    void Overwrite(CEOID record, const std::vector<BYTE>& blob)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "UPDATE ce_records SET props = ?1 WHERE oid = ?2", -1, &statement, nullptr);
        // An empty vector's data may be null, and binding a null pointer would store NULL into the
        // NOT NULL props column; a zero-length blob keeps it an empty blob.
        if (blob.empty())
            sqlite3_bind_zeroblob(statement, 1, 0);
        else
            sqlite3_bind_blob(statement, 1, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(statement, 2, record);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    std::vector<std::string> DamagedFiles()
    {
        std::vector<std::string> names;
        // Lists each kept-aside file once, leaving out the write-ahead-log files that sit beside
        // them.
        DIR* dir = opendir(Device().c_str());
        while (dirent* entry = dir ? readdir(dir) : nullptr) {
            std::string name = entry->d_name;
            if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos)
                names.push_back(name);
        }
        if (dir)
            closedir(dir);
        return names;
    }
};

TEST_F(DamageTest, GarbledRecordsReadAsWhatCanBeDecoded)
{
    HANDLE database = CreateAndOpen(u"Garbled");
    CEPROPVAL value = I4(1, 1);
    CEOID record = CeWriteRecordProps(database, 0, 1, &value);
    // Each pass writes the next garbling over the same record and seeks back to it before reading.
    for (const Garbling& garbling : kGarblings) {
        Overwrite(record, garbling.blob);
        ASSERT_EQ(CeSeekDatabase(database, CEDB_SEEK_CEOID, record, nullptr), record);
        ReadRecord read;
        Read(database, &read);
        ASSERT_EQ(read.oid, record) << garbling.what;
        EXPECT_EQ(read.count, garbling.readable) << garbling.what;
        ReadRecord listed;
        // Asking for the blob property alone yields one value. That value is marked not found
        // unless the whole blob decodes, since in every garbled case the fault lies at or before
        // that property.
        Read(database, &listed, {PROPID_FROM(3, CEVT_BLOB)});
        ASSERT_EQ(listed.count, 1) << garbling.what;
        EXPECT_EQ(listed.Values()[0].wFlags, garbling.readable == 3 ? 0 : CEDB_PROPNOTFOUND) << garbling.what;
    }
}

TEST_F(DamageTest, GarbledRecordsAreKeptAsTheyAreAndReported)
{
    HANDLE database = CreateAndOpen(u"Kept");
    CEPROPVAL value = I4(1, 1);
    CEOID record = CeWriteRecordProps(database, 0, 1, &value);
    EXPECT_TRUE(StoreCheck::Run(Device()).empty());
    // kGarblings[3] makes the string's count run far past the end, so only the I4 decodes.
    Overwrite(record, kGarblings[3].blob);
    // A write into a record whose blob does not decode wholly is refused, since merging would lose
    // the part past the fault.
    EXPECT_EQ(CeWriteRecordProps(database, record, 1, &value), 0u) << "merging would drop the undecodable part";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    std::vector<std::string> problems = StoreCheck::Run(Device());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("damaged property data"), std::string::npos) << problems[0];
    EXPECT_TRUE(CeDeleteRecord(database, record)) << "a damaged record can still be deleted";
}

TEST_F(DamageTest, CheckFindsRecordsOfMissingDatabasesAndReusableIdentifiers)
{
    CreateAndOpen(u"Checked");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
    // The record names database 4242, which was never created. A next_oid of 5 lies below
    // identifiers already handed out, which start at 65537. The check reports the two problems in
    // that order.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO ce_records(oid, db, props) VALUES(9000000, 4242, x'01');"
                           "UPDATE ce_meta SET value = 5 WHERE key = 'next_oid'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::vector<std::string> problems = StoreCheck::Run(Device());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("which does not exist"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("next object identifier"), std::string::npos) << problems[1];
}

// A store file that is not a store is moved aside with the time in its name, reported on
// stderr, and an empty store takes its place; the damaged bytes are kept.
TEST_F(DamageTest, DamagedStoreFileIsKeptAsideAndReported)
{
    struct Case {
        const char* what;
        std::string contents;
    } cases[] = {
        {"garbage", std::string(8192, 'x')},
        {"a cut SQLite header", std::string("SQLite format 3\0", 16) + std::string(84, '\x07')},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh device directory, since each one leaves a new store and a
        // kept-aside file behind.
        std::string device = MakeTemporaryDirectory();
        platform::SetDeviceDirectory(device);
        std::ofstream(device + "/store.db", std::ios::binary) << c.contents;
        // The damage report is written during the first store call, so stderr is captured around
        // CeCreateDatabase.
        testing::internal::CaptureStderr();
        CEOID created = CeCreateDatabase(u"Fresh", 0, 0, nullptr);
        std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(created, 0u) << c.what;
        EXPECT_NE(report.find("damaged"), std::string::npos) << c.what << ": " << report;
        EXPECT_NE(report.find(".damaged-"), std::string::npos) << c.what << ": " << report;
        std::vector<std::string> problems = StoreCheck::Run(device);
        EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems[0]);
        size_t aside = report.find(device + "/store.db.damaged-");
        ASSERT_NE(aside, std::string::npos) << report;
        // The kept file's path runs from the device directory up to the next space or line end in
        // the report.
        std::string name = report.substr(aside, report.find_first_of(" \n", aside) - aside);
        std::ifstream kept(name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, c.contents) << c.what;
        // The fixture's device is restored before the temporary directory is removed.
        platform::SetDeviceDirectory(Device());
        RemoveTree(device);
    }
}

TEST_F(DamageTest, CheckReportsADamagedFileWithoutMovingIt)
{
    // Run opens the file without repairing it, so it reports the damage and no .damaged- file
    // appears.
    std::ofstream(StorePath(), std::ios::binary) << std::string(4096, 'y');
    std::vector<std::string> problems = StoreCheck::Run(Device());
    ASSERT_FALSE(problems.empty());
    EXPECT_TRUE(DamagedFiles().empty());
}

// A crash left the last records in the log, and two bytes of the log changed since: SQLite
// would drop the log and with it the records. The check says so, and leaves the log as it
// is rather than folding or deleting it.
TEST_F(DamageTest, CheckReportsADamagedLogAndKeepsIt)
{
    CreateAndOpen(u"Logged");
    // This process holds no connection to the store while the child writes and crashes.
    platform::CloseObjectStore();
    WriterProcess writer = WriterProcess::Start(Device(), {"crash", "Logged"});
    ASSERT_NE(writer.ReadAllOutput(), "");
    ASSERT_EQ(writer.Wait(), 0);
    std::ifstream in(StorePath() + "-wal", std::ios::binary);
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(log.size(), 32u);
    // Both flipped bytes lie inside the log's 32-byte header, whose checksum then no longer
    // matches, so SQLite would not accept the log.
    log[20] = static_cast<char>(log[20] ^ 1);
    log[21] = static_cast<char>(log[21] ^ 1);
    std::ofstream(StorePath() + "-wal", std::ios::binary | std::ios::trunc) << log;
    std::vector<std::string> problems = StoreCheck::Run(Device());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("write-ahead log"), std::string::npos) << problems[0];
    // The log must read back byte for byte as written, and no file may have been moved aside.
    std::ifstream after(StorePath() + "-wal", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), log);
    EXPECT_TRUE(DamagedFiles().empty());
}

}  // namespace
}  // namespace objstore_test
