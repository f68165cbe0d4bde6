#include "installer/ApplicationManager.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The desktop's paths may use either separator; the host uses '/'.
std::string HostPath(const std::string& path)
{
    std::string host = path;
    for (char& ch : host) {
        if (ch == '\\')
            ch = '/';
    }
    if (host.find('/') == std::string::npos && host.find(':') == std::string::npos)
        host = "./" + host;
    return host;
}

bool HasExtension(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
           dot + 1 < path.size();
}

}  // namespace

std::string ResolveApplicationManager(const std::string& path)
{
    if (path.empty())
        return std::string();
    std::string host = HostPath(path);
    if (HasExtension(host))
        return IsFile(host) ? host : std::string();
    for (const char* extension : {".com", ".exe", ".bat", ".cmd"}) {
        if (IsFile(host + extension))
            return host + extension;
    }
    return std::string();
}

void StartApplicationManager(const std::string& file, const std::string& path, const std::string& argument)
{
    char* arguments[] = {const_cast<char*>(path.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    execv(file.c_str(), arguments);
}
