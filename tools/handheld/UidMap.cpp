#include "tools/handheld/UidMap.h"

#include "core/LastError.h"
#include "core/Memory.h"
#include "core/WideText.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr WCHAR kDatabaseName[] = u"Task UIDs";
constexpr DWORD kDatabaseType = 0x55494453;
constexpr CEPROPID kUid = PROPID_FROM(1, CEVT_LPWSTR);
constexpr CEPROPID kTask = PROPID_FROM(2, CEVT_UI4);
// The record of the device's mark carries this property instead of a task.
constexpr CEPROPID kMark = PROPID_FROM(3, CEVT_LPWSTR);
constexpr char kOwnSuffix[] = "@varnock";

// Sixteen hexadecimal digits from the system's random source.
std::string NewMark()
{
    unsigned char bytes[8] = {};
    int file = open("/dev/urandom", O_RDONLY);
    ssize_t got = file >= 0 ? read(file, bytes, sizeof bytes) : -1;
    if (file >= 0)
        close(file);
    if (got != static_cast<ssize_t>(sizeof bytes)) {
        unsigned long long seed = static_cast<unsigned long long>(getpid()) * 0x9E3779B97F4A7C15ull ^
                                  reinterpret_cast<unsigned long long>(&got);
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>((seed = seed * 6364136223846793005ull + 1) >> 56);
    }
    char text[17];
    for (int i = 0; i < 8; ++i)
        std::snprintf(text + 2 * i, 3, "%02x", bytes[i]);
    return text;
}

}  // namespace

UidMap::~UidMap()
{
    if (database_ != INVALID_HANDLE_VALUE)
        CloseHandle(database_);
}

bool UidMap::Open(bool create)
{
    CEOID oid = 0;
    database_ = CeOpenDatabase(&oid, kDatabaseName, 0, CEDB_AUTOINCREMENT, nullptr);
    if (database_ == INVALID_HANDLE_VALUE && !create)
        return true;
    if (database_ == INVALID_HANDLE_VALUE) {
        if (!CeCreateDatabase(kDatabaseName, kDatabaseType, 0, nullptr))
            return false;
        oid = 0;
        database_ = CeOpenDatabase(&oid, kDatabaseName, 0, CEDB_AUTOINCREMENT, nullptr);
        if (database_ == INVALID_HANDLE_VALUE)
            return false;
    }
    return ReadAll() && (!mark_.empty() || !create || WriteMark());
}

bool UidMap::ReadAll()
{
    if (!CeSeekDatabase(database_, CEDB_SEEK_BEGINNING, 0, nullptr))
        return GetLastError() == ERROR_NO_MORE_ITEMS;
    LPBYTE buffer = nullptr;
    DWORD size = 0;
    for (;;) {
        WORD count = 0;
        CEOID record = CeReadRecordProps(database_, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size);
        if (!record)
            break;
        const auto* values = reinterpret_cast<const CEPROPVAL*>(buffer);
        std::string uid;
        LONG task = 0;
        for (WORD i = 0; i < count; ++i) {
            if (values[i].wFlags & CEDB_PROPNOTFOUND)
                continue;
            if (values[i].propid == kUid && values[i].val.lpwstr)
                uid = platform::Utf16ToUtf8(values[i].val.lpwstr);
            else if (values[i].propid == kTask)
                task = static_cast<LONG>(values[i].val.ulVal);
            else if (values[i].propid == kMark && values[i].val.lpwstr)
                mark_ = platform::Utf16ToUtf8(values[i].val.lpwstr);
        }
        if (!uid.empty() && task > 0) {
            tasks_[uid] = {task, record};
            uids_[task] = uid;
        }
    }
    DWORD error = GetLastError();
    if (buffer)
        LocalFree(buffer);
    return error == ERROR_NO_MORE_ITEMS;
}

bool UidMap::WriteMark()
{
    std::string mark = NewMark();
    std::u16string text = platform::Utf8ToUtf16(mark);
    CEPROPVAL value{};
    value.propid = kMark;
    value.val.lpwstr = text.data();
    if (!CeWriteRecordProps(database_, 0, 1, &value))
        return false;
    mark_ = mark;
    return true;
}

std::string UidMap::OwnUid(LONG oid) const
{
    return mark_ + "-" + std::to_string(oid) + kOwnSuffix;
}

std::string UidMap::UidOf(LONG oid) const
{
    auto found = uids_.find(oid);
    return found != uids_.end() ? found->second : OwnUid(oid);
}

LONG UidMap::TaskOf(const std::string& uid) const
{
    auto found = tasks_.find(uid);
    if (found != tasks_.end())
        return found->second.oid;
    std::string prefix = mark_ + "-";
    if (mark_.empty() || uid.compare(0, prefix.size(), prefix) != 0 || uid.size() <= prefix.size() + sizeof kOwnSuffix - 1 ||
        uid.compare(uid.size() - (sizeof kOwnSuffix - 1), std::string::npos, kOwnSuffix) != 0)
        return 0;
    std::string digits = uid.substr(prefix.size(), uid.size() - prefix.size() - (sizeof kOwnSuffix - 1));
    if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    long long oid = std::atoll(digits.c_str());
    return oid > 0 && oid <= 0x7FFFFFFF ? static_cast<LONG>(oid) : 0;
}

bool UidMap::Set(const std::string& uid, LONG oid)
{
    auto found = tasks_.find(uid);
    if (found == tasks_.end() && uid == OwnUid(oid))
        return true;
    if (found != tasks_.end() && found->second.oid == oid)
        return true;
    std::u16string text = platform::Utf8ToUtf16(uid);
    CEPROPVAL values[2] = {};
    values[0].propid = kUid;
    values[0].val.lpwstr = text.data();
    values[1].propid = kTask;
    values[1].val.ulVal = static_cast<ULONG>(oid);
    CEOID record = found != tasks_.end() ? found->second.record : 0;
    CEOID written = CeWriteRecordProps(database_, record, record ? 1 : 2, record ? values + 1 : values);
    if (!written)
        return false;
    if (found != tasks_.end())
        uids_.erase(found->second.oid);
    tasks_[uid] = {oid, written};
    uids_[oid] = uid;
    return true;
}
