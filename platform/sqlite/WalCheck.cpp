#include "sqlite/WalCheck.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::sqlite {

namespace {

// The log's layout, from SQLite's file format: a 32-byte header, then frames of a 24-byte
// header and one page. All numbers are big-endian; the checksums add 32-bit words in the
// byte order that the magic number's lowest bit names.
constexpr size_t kHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;
constexpr uint32_t kMagic = 0x377f0682;
constexpr uint32_t kVersion = 3007000;

uint32_t BigEndian(const unsigned char* at)
{
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

uint32_t LittleEndian(const unsigned char* at)
{
    return (uint32_t{at[3]} << 24) | (uint32_t{at[2]} << 16) | (uint32_t{at[1]} << 8) | uint32_t{at[0]};
}

struct Checksum {
    uint32_t first = 0;
    uint32_t second = 0;
    bool bigEndian = false;

    // Adds bytes, a multiple of 8 in length.
    void Add(const unsigned char* bytes, size_t size)
    {
        for (size_t at = 0; at + 8 <= size; at += 8) {
            uint32_t x = bigEndian ? BigEndian(bytes + at) : LittleEndian(bytes + at);
            uint32_t y = bigEndian ? BigEndian(bytes + at + 4) : LittleEndian(bytes + at + 4);
            first += x + second;
            second += y + first;
        }
    }
    bool Matches(const unsigned char* stored) const
    {
        return BigEndian(stored) == first && BigEndian(stored + 4) == second;
    }
};

// Reads exactly size bytes at offset; false at the end of the file or on an error.
bool ReadAt(int fd, unsigned char* buffer, size_t size, off_t offset)
{
    size_t done = 0;
    while (done < size) {
        ssize_t got = pread(fd, buffer + done, size - done, offset + static_cast<off_t>(done));
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

bool IsPageSize(uint32_t size)
{
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

}  // namespace

// The log is read a frame at a time, so a large one costs no more memory than a page.
std::string WalCheck::Problem(const std::string& walPath)
{
    int fd = open(walPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string problem = Scan(fd);
    close(fd);
    return problem;
}

std::string WalCheck::Scan(int fd)
{
    struct stat info {};
    unsigned char header[kHeaderBytes];
    if (fstat(fd, &info) != 0 || static_cast<size_t>(info.st_size) <= kHeaderBytes ||
        !ReadAt(fd, header, kHeaderBytes, 0))
        return {};
    uint32_t magic = BigEndian(header);
    Checksum sum;
    sum.bigEndian = (magic & 1) != 0;
    sum.Add(header, 24);
    uint32_t pageSize = BigEndian(header + 8);
    if ((magic & ~1u) != kMagic || BigEndian(header + 4) != kVersion || !IsPageSize(pageSize) ||
        !sum.Matches(header + 24))
        return "has a write-ahead log whose header is damaged, so every change in it would be lost";
    size_t frameBytes = kFrameHeaderBytes + pageSize;
    size_t frames = (static_cast<size_t>(info.st_size) - kHeaderBytes) / frameBytes;
    std::vector<unsigned char> frame(frameBytes);
    auto readFrame = [&](size_t index) {
        return ReadAt(fd, frame.data(), frameBytes, static_cast<off_t>(kHeaderBytes + index * frameBytes));
    };
    auto sameGeneration = [&] {
        return BigEndian(frame.data() + 8) == BigEndian(header + 16) &&
               BigEndian(frame.data() + 12) == BigEndian(header + 20);
    };
    for (size_t index = 0; index < frames; ++index) {
        if (!readFrame(index) || !sameGeneration())
            return {};  // the rest is an earlier generation of the log
        sum.Add(frame.data(), 8);
        sum.Add(frame.data() + kFrameHeaderBytes, pageSize);
        if (BigEndian(frame.data()) != 0 && sum.Matches(frame.data() + 16))
            continue;
        // SQLite stops here. Only a commit further on means a confirmed change is lost.
        for (size_t later = index + 1; later < frames && readFrame(later) && sameGeneration(); ++later) {
            if (BigEndian(frame.data() + 4) != 0) {
                char text[160];
                std::snprintf(text, sizeof text,
                              "has a write-ahead log damaged at frame %zu of %zu, so committed changes after it "
                              "would be lost",
                              index + 1, frames);
                return text;
            }
        }
        return {};
    }
    return {};
}

}  // namespace platform::sqlite
