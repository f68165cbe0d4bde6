/*
 * Maps UIDs from imported files to task identifiers, using records in an object-store database
 * that Open loads wholly into memory. chunks_ mirrors the records, each holding a list of (UID,
 * identifier) pairs. places_ finds a UID's chunk and entry position, and uids_ answers the reverse
 * question. Set and DropGone change only memory and mark chunks dirty; Flush then writes each
 * dirty chunk back as one blob and deletes the records of emptied chunks. A random mark record
 * lets the device's own UIDs be computed by OwnUid and parsed back by TaskOf, so they are never
 * stored.
 */
#include "tools/handheld/UidMap.h"

#include "core/LastError.h"
#include "core/Memory.h"
#include "core/WideText.h"
#include "pimstore/TaskSchema.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr WCHAR kDatabaseName[] = u"Task UIDs";
constexpr DWORD kDatabaseType = 0x55494453;
// A record holds either the device's mark or a chunk of entries.
constexpr CEPROPID kMark = PROPID_FROM(1, CEVT_LPWSTR);
// An entries record holds a blob in the layout that ReadChunk parses and Flush writes.
constexpr CEPROPID kEntries = PROPID_FROM(2, CEVT_BLOB);
// A chunk is written whole when one of its entries changes: small enough to write often,
// large enough that a big import adds few records.
constexpr size_t kChunkBytes = 32768;
// Ends every UID that OwnUid makes; TaskOf checks for it before parsing the identifier.
constexpr char kOwnSuffix[] = "@varnock";

// Sixteen hexadecimal digits from the system's random source.
std::string NewMark()
{
    unsigned char bytes[8] = {};
    int file = open("/dev/urandom", O_RDONLY);
    ssize_t got = file >= 0 ? read(file, bytes, sizeof bytes) : -1;
    if (file >= 0)
        close(file);
    // This path runs when /dev/urandom cannot be opened or gives fewer than 8 bytes. It seeds from
    // the process id and a stack address, then steps a linear congruential generator once per
    // byte, keeping the top byte of each step.
    if (got != static_cast<ssize_t>(sizeof bytes)) {
        unsigned long long seed = static_cast<unsigned long long>(getpid()) * 0x9E3779B97F4A7C15ull ^
                                  reinterpret_cast<unsigned long long>(&got);
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>((seed = seed * 6364136223846793005ull + 1) >> 56);
    }
    // Each snprintf writes two digits and a NUL, and the next call overwrites that NUL. A byte of
    // 0x0a becomes "0a", so the 8 bytes fill 16 characters plus the final NUL.
    char text[17];
    for (int i = 0; i < 8; ++i)
        std::snprintf(text + 2 * i, 3, "%02x", bytes[i]);
    return text;
}

// True unless the store says the identifier names no task: a record of another database, or
// nothing at all. A store that cannot answer keeps the entry.
bool TaskMayExist(CEOID tasks, LONG oid)
{
    // ERROR_INVALID_PARAMETER is the only error taken as "no such object"; any other failure keeps
    // the entry. On success, the object must be a record whose parent is the tasks database.
    CEOIDINFO info{};
    if (!CeOidGetInfo(static_cast<CEOID>(oid), &info))
        return GetLastError() != ERROR_INVALID_PARAMETER;
    return info.wObjType == OBJTYPE_RECORD && info.infRecord.oidParent == tasks;
}

}  // namespace

UidMap::~UidMap()
{
    if (database_ != INVALID_HANDLE_VALUE)
        CloseHandle(database_);
}

// When the database does not exist and create is false, this returns true with no handle and an
// empty map, without calling ReadAll.
bool UidMap::Open(bool create)
{
    CEOID oid = 0;
    database_ = CeOpenDatabase(&oid, kDatabaseName, 0, CEDB_AUTOINCREMENT, nullptr);
    if (database_ == INVALID_HANDLE_VALUE && !create)
        return true;
    if (database_ == INVALID_HANDLE_VALUE) {
        if (!CeCreateDatabase(kDatabaseName, kDatabaseType, 0, nullptr))
            return false;
        // CeOpenDatabase with a name looks the database up by that name only when the oid passed
        // in is 0.
        oid = 0;
        database_ = CeOpenDatabase(&oid, kDatabaseName, 0, CEDB_AUTOINCREMENT, nullptr);
        if (database_ == INVALID_HANDLE_VALUE)
            return false;
    }
    // A mark is written only when creating and no mark record was found, so an existing mark is
    // never replaced.
    return ReadAll() && (!mark_.empty() || !create || WriteMark());
}

bool UidMap::ReadAll()
{
    // When seeking fails with ERROR_NO_MORE_ITEMS, the database is empty, which counts as success.
    if (!CeSeekDatabase(database_, CEDB_SEEK_BEGINNING, 0, nullptr))
        return GetLastError() == ERROR_NO_MORE_ITEMS;
    LPBYTE buffer = nullptr;
    DWORD size = 0;
    for (;;) {
        WORD count = 0;
        // CEDB_ALLOWREALLOC lets a single buffer grow and be reused for every record; it is freed
        // once, after the loop. The loop ends when a read returns 0, and success requires the last
        // error to be ERROR_NO_MORE_ITEMS.
        CEOID record = CeReadRecordProps(database_, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size);
        if (!record)
            break;
        const auto* values = reinterpret_cast<const CEPROPVAL*>(buffer);
        for (WORD i = 0; i < count; ++i) {
            if (values[i].wFlags & CEDB_PROPNOTFOUND)
                continue;
            if (values[i].propid == kEntries)
                ReadChunk(record, values[i].val.blob.lpb, values[i].val.blob.dwCount);
            else if (values[i].propid == kMark && values[i].val.lpwstr)
                mark_ = platform::Utf16ToUtf8(values[i].val.lpwstr);
        }
    }
    DWORD error = GetLastError();
    if (buffer)
        LocalFree(buffer);
    return error == ERROR_NO_MORE_ITEMS;
}

// Entries are a task identifier (4 bytes), the UID's length (2 bytes) and its UTF-8 bytes.
// The record is outside input: a short or damaged entry ends the chunk.
void UidMap::ReadChunk(CEOID record, const BYTE* data, DWORD size)
{
    Chunk chunk;
    chunk.record = record;
    // Entries are little-endian. The bytes 07 00 00 00 03 00 'a' 'b' 'c' give identifier 7 and UID
    // "abc", and at advances by 9.
    for (DWORD at = 0; data && at + 6 <= size;) {
        LONG oid = static_cast<LONG>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                                     static_cast<DWORD>(data[at + 3]) << 24);
        DWORD length = data[at + 4] | data[at + 5] << 8;
        if (at + 6 + length > size)
            break;
        std::string uid(reinterpret_cast<const char*>(data + at + 6), length);
        at += 6 + length;
        chunk.bytes += 6 + length;
        // The first entry with a given UID wins. Later duplicates, identifiers of 0 or below and
        // empty UIDs are skipped. If two UIDs name one identifier, uids_ keeps the later one.
        if (oid > 0 && !uid.empty() && !places_.count(uid)) {
            // The position uses chunks_.size() because this chunk is pushed only after the loop
            // ends.
            places_[uid] = {chunks_.size(), chunk.entries.size()};
            uids_[oid] = uid;
            chunk.entries.emplace_back(std::move(uid), oid);
        }
    }
    // The chunk is kept even with no entries, so that its record stays known to Flush.
    chunks_.push_back(std::move(chunk));
}

bool UidMap::WriteMark()
{
    std::string mark = NewMark();
    std::u16string text = platform::Utf8ToUtf16(mark);
    CEPROPVAL value{};
    value.propid = kMark;
    value.val.lpwstr = text.data();
    // Record id 0 makes CeWriteRecordProps add a new record.
    if (!CeWriteRecordProps(database_, 0, 1, &value))
        return false;
    mark_ = mark;
    return true;
}

std::string UidMap::OwnUid(LONG oid) const
{
    // A mark M and identifier 42 give "M-42" followed by the suffix.
    return mark_ + "-" + std::to_string(oid) + kOwnSuffix;
}

std::string UidMap::UidOf(LONG oid) const
{
    auto found = uids_.find(oid);
    return found != uids_.end() ? found->second : OwnUid(oid);
}

// Stored entries are checked first; only then is the UID parsed as one of the device's own.
LONG UidMap::TaskOf(const std::string& uid) const
{
    auto found = places_.find(uid);
    if (found != places_.end())
        return chunks_[found->second.chunk].entries[found->second.entry].second;
    std::string prefix = mark_ + "-";
    size_t suffix = sizeof kOwnSuffix - 1;
    // The size test requires at least one character between the prefix and the suffix.
    if (mark_.empty() || uid.size() <= prefix.size() + suffix || uid.compare(0, prefix.size(), prefix) != 0 ||
        uid.compare(uid.size() - suffix, std::string::npos, kOwnSuffix) != 0)
        return 0;
    std::string digits = uid.substr(prefix.size(), uid.size() - prefix.size() - suffix);
    // Ten digits or fewer keep atoll from overflowing. The range check then limits the result to 1
    // through 0x7FFFFFFF, so "M-0" with the suffix gives 0, meaning no task.
    if (digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    long long oid = std::atoll(digits.c_str());
    return oid > 0 && oid <= 0x7FFFFFFF ? static_cast<LONG>(oid) : 0;
}

// UIDs longer than an entry can say are not kept: such a file's tasks are added again.
void UidMap::Set(const std::string& uid, LONG oid)
{
    auto found = places_.find(uid);
    // A UID that matches the device's own form for this identifier is stored only when an entry
    // for it already exists, in which case that entry is updated. A UID longer than 0xFFFF bytes
    // cannot fit the two-byte length.
    if ((found == places_.end() && uid == OwnUid(oid)) || uid.size() > 0xFFFF)
        return;
    if (found != places_.end()) {
        auto& entry = chunks_[found->second.chunk].entries[found->second.entry];
        if (entry.second == oid)
            return;
        // The old identifier loses its reverse mapping before the entry is pointed at the new one.
        uids_.erase(entry.second);
        entry.second = oid;
        chunks_[found->second.chunk].dirty = true;
    } else {
        // A new chunk is started when this entry would push the last one past kChunkBytes. For a
        // chunk at 32,760 bytes and a 4-byte UID, 32,760 + 6 + 4 = 32,770 > 32,768. A new chunk's
        // record is 0, so Flush adds a record for it.
        if (chunks_.empty() || chunks_.back().bytes + 6 + uid.size() > kChunkBytes)
            chunks_.emplace_back();
        Chunk& chunk = chunks_.back();
        places_[uid] = {chunks_.size() - 1, chunk.entries.size()};
        chunk.entries.emplace_back(uid, oid);
        chunk.bytes += 6 + uid.size();
        chunk.dirty = true;
    }
    uids_[oid] = uid;
}

bool UidMap::DropGone()
{
    CEOID tasks = 0;
    // The tasks database is opened only to learn its oid for TaskMayExist. If it cannot be opened,
    // nothing is checked or dropped and the result is false.
    HANDLE database = CeOpenDatabase(&tasks, pimstore::kTasksDatabaseName, 0, 0, HWND{});
    if (database == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(database);
    bool dropped = false;
    for (size_t c = 0; c < chunks_.size(); ++c) {
        Chunk& chunk = chunks_[c];
        // The predicate removes gone entries from places_ and uids_ and shrinks the chunk's byte
        // count, so the indexes change during remove_if itself.
        auto gone = std::remove_if(chunk.entries.begin(), chunk.entries.end(), [&](const auto& entry) {
            if (TaskMayExist(tasks, entry.second))
                return false;
            places_.erase(entry.first);
            uids_.erase(entry.second);
            chunk.bytes -= 6 + entry.first.size();
            return true;
        });
        if (gone == chunk.entries.end())
            continue;
        chunk.entries.erase(gone, chunk.entries.end());
        chunk.dirty = true;
        dropped = true;
        // Removing entries shifts the survivors down, so their places_ positions are rewritten.
        Reindex(c);
    }
    return dropped;
}

void UidMap::Reindex(size_t chunk)
{
    const auto& entries = chunks_[chunk].entries;
    for (size_t i = 0; i < entries.size(); ++i)
        places_[entries[i].first] = {chunk, i};
}

// A chunk left without entries gives up its record.
bool UidMap::Flush()
{
    // A single buffer is cleared and reused for every chunk.
    std::vector<BYTE> bytes;
    for (Chunk& chunk : chunks_) {
        if (!chunk.dirty)
            continue;
        if (chunk.entries.empty()) {
            // A record of 0 was never written, so there is nothing to delete.
            if (chunk.record && !CeDeleteRecord(database_, chunk.record))
                return false;
            chunk.record = 0;
            chunk.dirty = false;
            continue;
        }
        bytes.clear();
        for (const auto& [uid, oid] : chunk.entries) {
            DWORD value = static_cast<DWORD>(oid);
            // Uses the same six-byte little-endian head that ReadChunk parses.
            BYTE head[6] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                            static_cast<BYTE>(value >> 24), static_cast<BYTE>(uid.size()),
                            static_cast<BYTE>(uid.size() >> 8)};
            bytes.insert(bytes.end(), head, head + 6);
            bytes.insert(bytes.end(), uid.begin(), uid.end());
        }
        CEPROPVAL value{};
        value.propid = kEntries;
        value.val.blob.dwCount = static_cast<DWORD>(bytes.size());
        value.val.blob.lpb = bytes.data();
        // Writing to record 0 adds a record; the returned id is kept so that later flushes
        // overwrite it. The first failure stops the loop: chunks written before it are clean, and
        // the rest stay dirty.
        CEOID written = CeWriteRecordProps(database_, chunk.record, 1, &value);
        if (!written)
            return false;
        chunk.record = written;
        chunk.dirty = false;
    }
    return true;
}
