// The whole compilation: a script (with its includes) to the resource data of a module, and
// that data to the C++ source file the module is built from.
#pragma once

#include "tools/vkrc/ResourceEncoding.h"
#include "tools/vkrc/ScriptLexer.h"

#include <set>
#include <string>

namespace vkrc {

struct Compilation {
    Bytes blob;                   // the resource data (platform/loader/ResourceFormat.h)
    std::set<std::string> files;  // every script file read
    ScriptError error;            // set when compiling failed
};

bool CompileFile(const std::string& path, Compilation& result);
// Compiles script text given directly (name is used in error messages).
bool CompileText(const std::string& text, const std::string& name, Compilation& result);

// The C++ source that defines the exported array VarnockResources with the data.
std::string SourceFor(const Bytes& blob, const std::string& scriptName);
// A make-style dependency list: output depends on every file read.
std::string DependenciesFor(const std::string& output, const std::set<std::string>& files);

}  // namespace vkrc
