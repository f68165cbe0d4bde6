// The runtime options every program of the device takes before its own arguments.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct RuntimeOptions {
    std::string device;       // --device DIR
    std::string desktop;      // --desktop DIR
    int screenWidth = 240;    // --screen WxH
    int screenHeight = 320;
    int scale = 2;            // --scale N
    bool headless = false;    // --headless
    std::string script;       // --script FILE
    std::string screenshot;   // --screenshot FILE
    bool help = false;        // --help
    bool version = false;     // --version
    std::vector<std::string> arguments;  // what is left, in order, for the program itself
};

// Takes the runtime options from argv; the first argument that is not one of them, and
// everything after it (or after "--"), is left for the program. Returns false with a
// message naming the bad option.
bool ParseRuntimeOptions(int argc, char** argv, RuntimeOptions& options, std::string& error);

// Checks the value that follows an option taking one (null when there is none): an empty
// text or another option is refused. Returns the message, empty when the value is good.
std::string CheckOptionValue(const std::string& option, const char* value);

// The program's command line: its own arguments joined by single spaces.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// Usage text of the runtime options, for --help.
const char* RuntimeOptionsHelp();

}  // namespace platform
