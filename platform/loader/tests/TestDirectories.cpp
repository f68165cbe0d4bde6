/*
 * Gives each test a throwaway tree under /tmp, made unique by mkdtemp, with program and device
 * module directories. The constructor installs these as the platform's program and device
 * directories, and the destructor deletes the whole tree. These are process-wide settings, so the
 * most recently constructed instance decides where modules are searched. BuiltModule locates
 * modules built for the tests, and CopyModule reads one and writes it under a new name.
 */
#include "platform/loader/tests/TestDirectories.h"

#include "core/Device.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace loadertest {

// VARNOCK_BIN_DIR when ctest runs the tests, else the bin folder beside the tests' own one.
std::string BuiltModule(const std::string& name)
{
    // A variable that is set but empty counts as unset.
    const char* bin = std::getenv("VARNOCK_BIN_DIR");
    if (bin && *bin)
        return std::string(bin) + "/" + name + ".so";
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Two levels up from the executable, then bin: /x/build/tests/loader_tests gives
    // /x/build/bin/<name>.so.
    return (self.parent_path().parent_path() / "bin" / (name + ".so")).string();
}

TestDirectories::TestDirectories()
{
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/loader-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    root_ = made ? made : "/tmp/loader-test-failed";
    platform::MakeDirectories(ProgramDir());
    platform::MakeDirectories(ModuleDir());
    platform::SetProgramDirectory(ProgramDir());
    platform::SetDeviceDirectory(root_ + "/device");
}

TestDirectories::~TestDirectories()
{
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

bool TestDirectories::CopyModule(const std::string& builtName, const std::string& directory,
                                 const std::string& fileName) const
{
    std::string contents;
    return ReadFile(BuiltModule(builtName), contents) && WriteFile(directory + "/" + fileName, contents);
}

bool TestDirectories::WriteFile(const std::string& path, const std::string& contents) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << contents;
    file.close();
    // Checked after close, so errors from the final flush count too.
    return !file.fail();
}

bool TestDirectories::ReadFile(const std::string& path, std::string& contents)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::stringstream text;
    text << file.rdbuf();
    contents = text.str();
    return true;
}

}  // namespace loadertest
