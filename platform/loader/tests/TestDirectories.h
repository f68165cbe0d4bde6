// A private program directory and device for one test, and the modules built for the tests.
#pragma once

#include <string>

namespace loadertest {

// The path of a module built beside the programs.
std::string BuiltModule(const std::string& name);

// Creates ROOT/program and ROOT/device (with its module directory) in a fresh temporary
// directory and makes them the program's and the device's directories; removes them again.
class TestDirectories {
public:
    TestDirectories();
    ~TestDirectories();

    std::string Root() const { return root_; }
    std::string ProgramDir() const { return root_ + "/program"; }
    std::string ModuleDir() const { return root_ + "/device/Windows"; }

    // Copies a built module into a directory under another file name.
    bool CopyModule(const std::string& builtName, const std::string& directory, const std::string& fileName) const;
    bool WriteFile(const std::string& path, const std::string& contents) const;
    static bool ReadFile(const std::string& path, std::string& contents);

private:
    std::string root_;
};

}  // namespace loadertest
