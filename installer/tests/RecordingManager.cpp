// A stand-in for the desktop's application manager: writes the arguments it was started
// with, argument 0 included, one a line, to the file named by MANAGER_OUT, and the name of
// the file that runs to MANAGER_OUT.file. With MANAGER_HOLD naming a FIFO it then waits
// until the test writes to it, and ends with status 3.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    alarm(20);  // a broken test must not leave the process behind
    const char* path = std::getenv("MANAGER_OUT");
    if (!path)
        return 1;
    FILE* out = std::fopen(path, "w");
    if (!out)
        return 1;
    for (int i = 0; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    char self[4096] = {};
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string file = length > 0 ? std::string(self, static_cast<size_t>(length)) : std::string();
    if (FILE* named = std::fopen((std::string(path) + ".file").c_str(), "w")) {
        std::fprintf(named, "%s\n", file.substr(file.find_last_of('/') + 1).c_str());
        std::fclose(named);
    }
    if (const char* hold = std::getenv("MANAGER_HOLD")) {
        int fd = open(hold, O_RDONLY);
        char byte = 0;
        if (fd >= 0 && read(fd, &byte, 1) >= 0)
            close(fd);
        return 3;
    }
    return 0;
}
