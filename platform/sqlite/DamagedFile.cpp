#include "sqlite/DamagedFile.h"

#include "core/DateTime.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace platform::sqlite {

namespace {

bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

std::string TimeStamp()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    return text;
}

// A name under which neither the file nor one of its companions exists yet.
std::string FreeDamagedName(const std::string& path)
{
    std::string base = path + ".damaged-" + TimeStamp();
    for (int number = 1;; ++number) {
        std::string candidate = number == 1 ? base : base + "." + std::to_string(number);
        bool taken = Exists(candidate);
        for (const char* suffix : DamagedFile::kCompanions)
            taken = taken || Exists(candidate + suffix);
        if (!taken)
            return candidate;
    }
}

}  // namespace

// Every file of the set is moved, the main file first; one that does not exist is skipped, so
// journal files left without their database are moved the same way.
bool DamagedFile::MoveAside(const std::string& path, const std::string& reason, const char* label,
                            const char* noun)
{
    std::string target = FreeDamagedName(path);
    const char* const suffixes[] = {"", "-wal", "-shm", "-journal"};
    for (const char* suffix : suffixes) {
        std::string from = path + suffix;
        if (std::rename(from.c_str(), (target + suffix).c_str()) != 0 && errno != ENOENT) {
            // Every later call finds the same file again; it is reported only the first time.
            static std::string* reported = new std::string;
            std::string report = path + " " + reason + ", and " + from + " cannot be moved aside (" +
                                 std::strerror(errno) + "); the " + noun + " is not available";
            if (report != *reported)
                std::fprintf(stderr, "%s: %s\n", label, report.c_str());
            *reported = report;
            return false;
        }
    }
    std::fprintf(stderr, "%s: %s %s; it is kept as %s and an empty %s takes its place\n", label, path.c_str(),
                 reason.c_str(), target.c_str(), noun);
    return true;
}

}  // namespace platform::sqlite
