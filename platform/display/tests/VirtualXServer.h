// An Xvfb of a test's own, on a display number it picks itself (-displayfd), stopped with
// the object; and the environment a test sets for it, restored afterwards.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace displaytest {

// The path of an installed program, empty when there is none.
std::string FindProgram(const char* name);

class VirtualXServer {
public:
    bool Start(const std::string& program, std::string& why);
    ~VirtualXServer();
    const std::string& Name() const { return name_; }

private:
    bool ReadDisplayNumber(int fd);

    pid_t pid_ = -1;
    std::string name_;
};

// Sets or unsets environment variables, and restores them when destroyed.
class Environment {
public:
    void Set(const char* name, const char* value);  // null value: unset
    ~Environment();

private:
    struct Saved {
        const char* name;
        bool had;
        std::string value;
    };
    std::vector<Saved> saved_;
};

}  // namespace displaytest
