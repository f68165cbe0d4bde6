/*
 * Checks what the registry does with a file it cannot use: one that is not SQLite, cut short,
 * scribbled over, holding another schema or version, failing SQLite's check, or lacking root keys.
 * Each DamageCase's damage function builds or spoils the file at RegistryFile() before the test
 * body makes its first registry call, and that call is where the file is examined. Damage
 * functions that first write through the registry call platform::CloseRegistry, so that the edit
 * meets no open connection and the next call opens the file afresh. The other tests cover journal
 * files beside the file, two damages in one second, a lone WAL, and a sound file, which must stay
 * silent.
 */
#include "registry/tests/RegistryFixture.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

// A file that cannot be opened yields an empty string, because the iterator range is then empty.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream replaces any earlier content and is flushed and closed at the end of
    // the statement, so the bytes are on disk before the next line.
    std::ofstream(path, std::ios::binary) << bytes;
}

void RunSql(const std::string& path, const char* sql)
{
    // Opens the file with SQLite directly, not through the registry; an ASSERT failure here leaves
    // only this helper. sqlite3_exec runs every statement in a semicolon-separated string, which
    // the impossible-type case relies on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Fills the registry with enough values to span many pages, then closes it, so the whole
// content sits in the main file.
void FillRegistry()
{
    HKEY key = RegistryTest::CreateKey(u"Software\\Ostrel\\Varnock");
    // 200 values of 700 bytes each hold 140,000 bytes of data, far more than the first few
    // 4096-byte blocks that the scribble case overwrites.
    std::vector<BYTE> bytes(700, 0x42);
    for (int i = 0; i < 200; ++i) {
        std::u16string name = u"Value" + platform::Utf8ToUtf16(std::to_string(i));
        ASSERT_EQ(RegistryTest::Set(key, name.c_str(), REG_BINARY, bytes), kOk);
    }
    RegCloseKey(key);
    platform::CloseRegistry();
}

// Here what becomes the test's name, damage spoils the file at the given path, and reason is a
// piece of text that must appear in stderr.
struct DamageCase {
    const char* what;
    std::function<void(const std::string& path)> damage;
    const char* reason;  // a part of the report
};

class RegistryDamageTest : public RegistryTest, public ::testing::WithParamInterface<DamageCase> {};

// The damaged file is kept byte for byte under a name with the time, the report names both
// files once, and the program goes on with an empty registry.
TEST_P(RegistryDamageTest, DamagedFileIsMovedAsideAndReportedOnce)
{
    const DamageCase& c = GetParam();
    // The damage runs inside the test, after SetUp has made the fresh device directory and set the
    // fixed clock.
    c.damage(RegistryFile());
    // The snapshot is taken after the damage, so the kept copy is compared with the damaged bytes,
    // not with the original ones.
    std::string before = ReadFile(RegistryFile());

    ::testing::internal::CaptureStderr();
    DWORD disposition = 0;
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock", &disposition);
    // A successful write proves the fresh file is usable, not just created.
    ASSERT_EQ(Set(key, u"After", REG_DWORD, Bytes({1, 0, 0, 0})), kOk);
    RegCloseKey(key);
    std::string report = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY) << "an empty registry";
    // The suffix is the fixture's fixed clock written as date and time digits.
    std::string kept = RegistryFile() + ".damaged-20261216-091500";
    EXPECT_EQ(ReadFile(kept), before) << "kept unchanged";
    EXPECT_NE(report.find(RegistryFile()), std::string::npos) << report;
    EXPECT_NE(report.find(kept), std::string::npos) << report;
    EXPECT_NE(report.find(c.reason), std::string::npos) << report;
    // find equals rfind only when "registry:" occurs at most once; a missing report also passes
    // here, but the checks at 74 and 75 catch it.
    EXPECT_EQ(report.find("registry:"), report.rfind("registry:")) << "reported once: " << report;
}

std::string Truncate(const std::string& path, double fraction)
{
    std::string bytes = ReadFile(path);
    // The product is rounded down, so a 9-byte file with a fraction of 0.5 keeps 4 bytes.
    return bytes.substr(0, static_cast<size_t>(bytes.size() * fraction));
}

const DamageCase kDamageCases[] = {
    {"text file", [](const std::string& path) { WriteFile(path, "HKCU\\Software = nothing\n"); },
     "not an SQLite database"},
    {"few bytes", [](const std::string& path) { WriteFile(path, "SQLite"); }, "not an SQLite database"},
    {"truncated registry",
     [](const std::string& path) {
         // The file is read whole first, then replaced by its first half.
         FillRegistry();
         WriteFile(path, Truncate(path, 0.5));
     },
     "registry.db"},
    {"registry with a scribbled page",
     [](const std::string& path) {
         FillRegistry();
         std::string bytes = ReadFile(path);
         // Overwrites 600 bytes starting at offset 12288, stopping early at the end of the file; i
         // * 31 cut to a char gives a changing byte pattern.
         for (size_t i = 4096 * 3; i < 4096 * 3 + 600 && i < bytes.size(); ++i)
             bytes[i] = static_cast<char>(i * 31);
         WriteFile(path, bytes);
     },
     "registry.db"},
    {"foreign database", [](const std::string& path) { RunSql(path, "CREATE TABLE notes(text TEXT)"); },
     "not a Varnock registry"},
    {"registry of another version",
     [](const std::string& path) {
         // Creating a key makes the registry write its schema; closing hands the file over so that
         // RunSql edits it alone.
         RegCloseKey(RegistryTest::CreateKey(u"x"));
         platform::CloseRegistry();
         RunSql(path, "UPDATE registry_format SET value = '2' WHERE name = 'version'");
     },
     "not a Varnock registry"},
    {"registry with a value of impossible type",
     [](const std::string& path) {
         HKEY key = RegistryTest::CreateKey(u"x");
         RegistryTest::Set(key, u"v", REG_DWORD, RegistryTest::Bytes({1, 0, 0, 0}));
         RegCloseKey(key);
         platform::CloseRegistry();
         // ignore_check_constraints stops any CHECK constraint on the column from refusing -1, so
         // only the registry's own integrity check can catch it.
         RunSql(path, "PRAGMA ignore_check_constraints=1; UPDATE key_values SET type = -1");
     },
     "integrity check"},
    {"registry without its roots",
     [](const std::string& path) {
         RegCloseKey(RegistryTest::CreateKey(u"x"));
         platform::CloseRegistry();
         // Removes the keys row with id 2; the reason expected is that root keys are missing.
         RunSql(path, "DELETE FROM keys WHERE id = 2");
     },
     "root keys"},
};

// Test names may hold only letters, digits and '_', so every other character is replaced: "text
// file" becomes "text_file".
INSTANTIATE_TEST_SUITE_P(Files, RegistryDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 ch = isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST_F(RegistryTest, DamagedFileKeepsItsJournalFilesBesideIt)
{
    WriteFile(RegistryFile(), "not a registry");
    // The WAL is a plain file standing beside the damaged file.
    WriteFile(RegistryFile() + "-wal", "wal bytes");
    ::testing::internal::CaptureStderr();
    RegCloseKey(CreateKey(u"Software"));
    ::testing::internal::GetCapturedStderr();
    // The WAL keeps its "-wal" ending after the kept name, so it stays paired with the moved main
    // file.
    EXPECT_EQ(ReadFile(RegistryFile() + ".damaged-20261216-091500-wal"), "wal bytes");
}

// A foreign database whose last changes are still in its WAL (its writer ended without closing)
// is kept with main file and WAL exactly as they were: nothing is folded into it on the way.
TEST_F(RegistryTest, ForeignDatabaseKeepsItsUnfoldedWal)
{
    std::string path = RegistryFile();
    // The child writes through a separate process, so its exit without sqlite3_close leaves the
    // changes only in the WAL.
    pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES ('kept')",
                     nullptr, nullptr, nullptr);
        _exit(0);  // without closing, so the WAL keeps the changes
    }
    int status = 0;
    // Waiting makes sure both files are finished before they are read.
    waitpid(child, &status, 0);
    std::string main = ReadFile(path), wal = ReadFile(path + "-wal");
    // Without a non-empty WAL the test would not cover an unfolded journal.
    ASSERT_GT(wal.size(), 0u);

    ::testing::internal::CaptureStderr();
    RegCloseKey(CreateKey(u"Software"));
    ::testing::internal::GetCapturedStderr();
    std::string kept = path + ".damaged-20261216-091500";
    EXPECT_EQ(ReadFile(kept), main);
    // Byte equality of both files shows that inspecting the foreign file did not checkpoint it.
    EXPECT_EQ(ReadFile(kept + "-wal"), wal);
}

TEST_F(RegistryTest, SecondDamageInOneSecondGetsItsOwnName)
{
    for (int round = 0; round < 2; ++round) {
        // Closing at the start of each round makes the second round reopen and check the newly
        // written file.
        platform::CloseRegistry();
        WriteFile(RegistryFile(), "damage " + std::to_string(round));
        ::testing::internal::CaptureStderr();
        RegCloseKey(CreateKey(u"Software"));
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(ReadFile(RegistryFile() + ".damaged-20261216-091500"), "damage 0");
    // The second damage, under the same fixed second, gets ".2" added rather than overwriting the
    // first kept file.
    EXPECT_EQ(ReadFile(RegistryFile() + ".damaged-20261216-091500.2"), "damage 1");
}

TEST_F(RegistryTest, JournalWithoutItsDatabaseIsMovedAsideBeforeAFreshStart)
{
    // A WAL with no main file beside it.
    WriteFile(RegistryFile() + "-wal", std::string(4096, 'w'));
    ::testing::internal::CaptureStderr();
    RegCloseKey(CreateKey(u"Software"));
    std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(RegistryFile() + ".damaged-20261216-091500-wal"), std::string(4096, 'w'));
    EXPECT_NE(report.find("journal"), std::string::npos) << report;
}

TEST_F(RegistryTest, SoundRegistryIsNeverReported)
{
    // FillRegistry closes the registry, so the open below reads and checks the full file.
    FillRegistry();
    ::testing::internal::CaptureStderr();
    HKEY key = CreateKey(u"Software\\Ostrel\\Varnock");
    DWORD type = 0;
    std::vector<BYTE> bytes;
    EXPECT_EQ(Get(key, u"Value199", &type, &bytes), kOk);
    RegCloseKey(key);
    // Any stderr output would count as a report.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
