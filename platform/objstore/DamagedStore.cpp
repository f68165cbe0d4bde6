#include "objstore/DamagedStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace platform::objstore {

namespace {

// The host's wall-clock time, not the device clock: the name must tell the user when the
// damage was found, and must differ from earlier ones even when a test fixed the clock.
std::string TimeStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::string FreeName(const std::string& base)
{
    std::string name = base;
    for (int n = 2; access(name.c_str(), F_OK) == 0 || access((name + "-wal").c_str(), F_OK) == 0; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

std::string DamagedStore::KeepAside(const std::string& path, const std::string& reason)
{
    std::string aside = FreeName(path + ".damaged-" + TimeStamp());
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        std::fprintf(stderr, "objstore: the store %s is damaged (%s) and cannot be moved aside: %s\n", path.c_str(),
                     reason.c_str(), std::strerror(errno));
        return {};
    }
    std::rename((path + "-wal").c_str(), (aside + "-wal").c_str());
    unlink((path + "-shm").c_str());
    std::fprintf(stderr, "objstore: the store %s is damaged (%s); it is kept as %s and an empty store replaces it\n",
                 path.c_str(), reason.c_str(), aside.c_str());
    return aside;
}

}  // namespace platform::objstore
