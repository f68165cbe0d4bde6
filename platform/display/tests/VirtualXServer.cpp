/*
 * Starts a private Xvfb for display tests and restores the environment variables they change.
 * Start forks Xvfb with -displayfd pointing at a pipe, reads the display number it writes there
 * into name_, and the destructor stops and reaps the server. Environment records each variable's
 * previous state before changing it and puts each one back when destroyed.
 */
#include "VirtualXServer.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace displaytest {

std::string FindProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // The <= makes the loop also try the part after the last colon.
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

bool VirtualXServer::Start(const std::string& program, std::string& why)
{
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe";
        return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server must not outlive a crashed test
        close(fds[0]);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        std::string fd = std::to_string(fds[1]);
        execl(program.c_str(), program.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        // Reached only if execl fails; 127 is the shell's status for a command that cannot be run.
        _exit(127);
    }
    // The parent closes its write end, so a server that dies before writing makes read return end
    // of file instead of waiting out the poll.
    close(fds[1]);
    // A failed fork leaves pid_ at -1, and the read is skipped.
    bool ok = pid_ > 0 && ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (!ok)
        why = "Xvfb did not start";
    return ok;
}

VirtualXServer::~VirtualXServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

// Xvfb writes the number once it accepts connections; a generous limit only keeps a
// broken server from hanging the test.
bool VirtualXServer::ReadDisplayNumber(int fd)
{
    std::string number;
    pollfd ready{fd, POLLIN, 0};
    // The 20-second limit applies to each byte waited for, not to the whole number.
    while (poll(&ready, 1, 20000) > 0) {
        char c = 0;
        if (read(fd, &c, 1) != 1)
            break;
        if (c == '\n') {
            name_ = ":" + number;
            return !number.empty();
        }
        number += c;
    }
    return false;
}

void Environment::Set(const char* name, const char* value)
{
    const char* old = std::getenv(name);
    // Only the name pointer is kept, so the caller's string must outlive this object.
    saved_.push_back(Saved{name, old != nullptr, old ? old : ""});
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

Environment::~Environment()
{
    // Restored newest first, so a variable set twice ends with the value it had before the first
    // Set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->had)
            setenv(it->name, it->value.c_str(), 1);
        else
            unsetenv(it->name);
    }
}

}  // namespace displaytest
