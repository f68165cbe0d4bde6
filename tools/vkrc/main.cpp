// vkrc: compiles a resource script into the C++ source file of a resource module.
#include "tools/vkrc/Compiler.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

void PrintUsage(FILE* out)
{
    std::fprintf(out,
                 "usage: vkrc [--depfile FILE] SCRIPT OUTPUT.cpp\n"
                 "\n"
                 "Compiles the resource script SCRIPT (tools/vkrc/FORMAT.md) into OUTPUT.cpp,\n"
                 "which defines the module's resource data. --depfile writes the files the\n"
                 "script reads, for the build.\n");
}

// Opens for binary output, truncating any old contents. The stream's failure state covers opening,
// writing and closing, so a failure in any of them makes this return false.
bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    return !file.fail();
}

}  // namespace

int main(int argc, char** argv)
{
    std::string depfile;
    std::string script;
    std::string output;
    // Options and the two paths may come in any order; a third path or an unknown option ends with
    // exit code 2.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            PrintUsage(stdout);
            return 0;
        }
        // A --depfile with no value after it falls to the next test and is refused as an unknown
        // option.
        if (!std::strcmp(argv[i], "--depfile") && i + 1 < argc) {
            depfile = argv[++i];
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "vkrc: unknown option '%s'\n", argv[i]);
            return 2;
        } else if (script.empty()) {
            script = argv[i];
        } else if (output.empty()) {
            output = argv[i];
        } else {
            PrintUsage(stderr);
            return 2;
        }
    }
    // The script path is taken first, so an empty output also covers a missing script.
    if (output.empty()) {
        PrintUsage(stderr);
        return 2;
    }
    vkrc::Compilation compilation;
    // A compile error prints the error's text and exits with 1.
    if (!vkrc::CompileFile(script, compilation)) {
        std::fprintf(stderr, "%s\n", compilation.error.Text().c_str());
        return 1;
    }
    if (!WriteFile(output, vkrc::SourceFor(compilation.blob, script))) {
        std::fprintf(stderr, "vkrc: cannot write '%s'\n", output.c_str());
        return 1;
    }
    // The dependency file is written only after the output file was written.
    if (!depfile.empty() && !WriteFile(depfile, vkrc::DependenciesFor(output, compilation.files))) {
        std::fprintf(stderr, "vkrc: cannot write '%s'\n", depfile.c_str());
        return 1;
    }
    return 0;
}
