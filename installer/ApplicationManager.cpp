/*
 * Turns the manager's path from the registry into an existing host file and starts it. HostPath
 * rewrites separators and anchors bare names, and HasExtension decides whether extensions are
 * tried. FindIgnoringCase rebuilds the path one part at a time, taking an exact name when it
 * exists and otherwise listing the directory through EntryIgnoringCase. The file that
 * ResolveApplicationManager yields is what StartApplicationManager spawns, without waiting for it.
 */
#include "installer/ApplicationManager.h"

#include "core/WideText.h"

#include <algorithm>
#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

bool Exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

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
    // A name with neither a separator nor a drive colon is anchored to the current directory:
    // "ceappmgr" becomes "./ceappmgr", while "C:\x" becomes "C:/x" with no prefix.
    if (host.find('/') == std::string::npos && host.find(':') == std::string::npos)
        host = "./" + host;
    return host;
}

bool HasExtension(const std::string& path)
{
    // The dot must come after the last slash and must not end the path: "a.b/c" and "app." have no
    // extension, while "dir/app.exe" has one.
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
           dot + 1 < path.size();
}

// The entry of the directory whose name equals the given one regardless of case; the first
// in name order when several do. Empty when none does.
std::string EntryIgnoringCase(const std::string& directory, const std::string& name)
{
    std::vector<std::string> matches;
    if (DIR* listing = opendir(directory.empty() ? "/" : directory.c_str())) {
        while (dirent* item = readdir(listing)) {
            if (platform::EqualsIgnoreCase(platform::Utf8ToUtf16(item->d_name), platform::Utf8ToUtf16(name)))
                matches.push_back(item->d_name);
        }
        closedir(listing);
    }
    // Sorting makes the choice independent of the order in which readdir returns the entries.
    std::sort(matches.begin(), matches.end());
    return matches.empty() ? std::string() : matches.front();
}

// The existing path that names the same file as path regardless of case, part by part;
// empty when there is none.
std::string FindIgnoringCase(const std::string& path)
{
    if (Exists(path))
        return path;
    // An absolute path is rebuilt from "", so the first listing is of "/", and a relative one from
    // ".". A leading "./" is skipped. path is never empty here, because ResolveApplicationManager
    // returns early on empty input and HostPath keeps non-empty input non-empty.
    std::string found = path[0] == '/' ? "" : ".";
    size_t start = path[0] == '/' ? 1 : 0;
    if (path.compare(0, 2, "./") == 0)
        start = 2;
    // The loop runs once past the last part: when start equals the size, the part is empty and
    // skipped, and start then passes the size.
    while (start <= path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        std::string exact = found + "/" + part;
        if (Exists(exact)) {
            found = exact;
            continue;
        }
        std::string entry = EntryIgnoringCase(found, part);
        if (entry.empty())
            return std::string();
        found += "/" + entry;
    }
    return found;
}

}  // namespace

std::string ResolveApplicationManager(const std::string& path)
{
    if (path.empty())
        return std::string();
    std::string host = HostPath(path);
    if (HasExtension(host)) {
        std::string file = FindIgnoringCase(host);
        // A directory with a matching name fails IsFile and gives an empty result.
        return IsFile(file) ? file : std::string();
    }
    // The first regular file wins, so "./app" takes app.com over app.exe.
    for (const char* extension : {".com", ".exe", ".bat", ".cmd"}) {
        std::string file = FindIgnoringCase(host + extension);
        if (IsFile(file))
            return file;
    }
    return std::string();
}

bool StartApplicationManager(const std::string& file, const std::string& path, const std::string& argument)
{
    // argv[0] is the path as read, not the resolved file, and a null entry ends the list. The
    // child's pid is never waited on.
    char* arguments[] = {const_cast<char*>(path.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    pid_t child = 0;
    return posix_spawn(&child, file.c_str(), nullptr, nullptr, arguments, environ) == 0;
}
