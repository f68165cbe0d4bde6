#include "core/Device.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex gDeviceMutex;
std::string* gDevice = nullptr;  // the chosen directory; empty when it cannot be created
bool gDeviceMade = false;        // whether it has been created (or found) yet
std::string* gProgram = nullptr;

std::string DataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share";
}

std::string FromEnvironmentOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

// Directories are made private to their user: the device holds notes and private tasks.
bool MakeDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash)))
        return false;
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

namespace {

// The directory is created on first use, not when it is chosen, so that a program asked
// only for its usage creates nothing. The caller holds gDeviceMutex.
const std::string& ChosenDevice()
{
    if (!gDevice)
        gDevice = new std::string(FromEnvironmentOr("HANDHELD_DEVICE", DataHome() + "/varnock/device"));
    if (!gDeviceMade) {
        gDeviceMade = true;
        if (!MakeDirectories(*gDevice))
            gDevice->clear();
    }
    return *gDevice;
}

}  // namespace

std::string DeviceDirectory()
{
    std::lock_guard lock(gDeviceMutex);
    return ChosenDevice();
}

// Asked on every store call: it compares without copying the path.
bool IsDeviceDirectory(const std::string& path)
{
    std::lock_guard lock(gDeviceMutex);
    return ChosenDevice() == path;
}

void SetDeviceDirectory(const std::string& path)
{
    std::lock_guard lock(gDeviceMutex);
    delete gDevice;
    gDevice = new std::string(path);
    while (gDevice->size() > 1 && gDevice->back() == '/')
        gDevice->pop_back();
    gDeviceMade = false;
}

std::string DeviceModuleDirectory()
{
    std::string device = DeviceDirectory();
    return device.empty() ? std::string() : device + "/Windows";
}

std::string DefaultDesktopDirectory()
{
    return FromEnvironmentOr("HANDHELD_DESKTOP", DataHome() + "/varnock/desktop");
}

std::string ProgramDirectory()
{
    std::lock_guard lock(gDeviceMutex);
    if (!gProgram) {
        char path[PATH_MAX];
        ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
        std::string exe = length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
        size_t slash = exe.find_last_of('/');
        gProgram = new std::string(slash == std::string::npos ? std::string() : exe.substr(0, slash));
    }
    return *gProgram;
}

void SetProgramDirectory(const std::string& path)
{
    std::lock_guard lock(gDeviceMutex);
    delete gProgram;
    gProgram = new std::string(path);
}

}  // namespace platform
