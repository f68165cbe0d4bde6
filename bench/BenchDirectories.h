// What the benchmark programs share: where the built programs are, and temporary device
// directories removed when the benchmark ends.
#pragma once

#include <cstdlib>
#include <stdlib.h>
#include <string>
#include <vector>

namespace bench {

inline std::string BinDirectory()
{
    const char* bin = std::getenv("VARNOCK_BIN_DIR");
    return bin ? bin : VARNOCK_BIN_DIR_DEFAULT;
}

inline std::vector<std::string>& Directories()
{
    static std::vector<std::string>* directories = [] {
        std::atexit([] {
            for (const std::string& directory : Directories())
                std::system(("rm -rf '" + directory + "'").c_str());
        });
        return new std::vector<std::string>;
    }();
    return *directories;
}

// A new directory under /tmp named after the benchmark, removed at exit.
inline std::string NewDirectory(const std::string& name)
{
    std::string pattern = "/tmp/varnock-" + name + "-XXXXXX";
    std::string directory = mkdtemp(pattern.data());
    Directories().push_back(directory);
    return directory;
}

}  // namespace bench
