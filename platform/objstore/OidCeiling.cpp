#include "objstore/OidCeiling.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform::objstore {

namespace {

// The number is written whole at the start of the file, always in this many bytes.
constexpr size_t kRecordBytes = 24;

// The file is outside input: anything but a number at its start reads as no ceiling.
ULONGLONG ReadCeiling(int fd)
{
    char text[kRecordBytes + 1] = {};
    ssize_t got = pread(fd, text, kRecordBytes, 0);
    if (got <= 0)
        return 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
    return end != text && (*end == ' ' || *end == '\n') ? value : 0;
}

}  // namespace

ULONGLONG OidCeiling::Value() const
{
    int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    ULONGLONG value = ReadCeiling(fd);
    close(fd);
    return value;
}

bool OidCeiling::Cover(ULONGLONG oid)
{
    int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool covered = oid < ReadCeiling(fd);
    if (!covered) {
        char text[kRecordBytes + 1];
        std::snprintf(text, sizeof text, "%-*llu\n", static_cast<int>(kRecordBytes - 1),
                      static_cast<unsigned long long>(oid + kBlock));
        covered = pwrite(fd, text, kRecordBytes, 0) == static_cast<ssize_t>(kRecordBytes) && fdatasync(fd) == 0;
    }
    close(fd);
    return covered;
}

}  // namespace platform::objstore
