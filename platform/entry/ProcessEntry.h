// The process entry of every program of the device and of the desktop: takes the runtime
// options, prepares the machine directory and the screen, runs a script if one is given,
// and calls the program's own entry with the rest of the command line.
#pragma once

#include "core/WinTypes.h"

namespace platform {

using ProgramEntry = int (*)(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);

struct ProgramInfo {
    const char* name = "program";
    const char* summary = "";
    const char* usage = "";
    bool desktop = false;  // runs on the desktop machine (--desktop) instead of the device
};

// Returns the exit status of the process (the entry's result; -1 becomes 255).
int RunProgram(int argc, char** argv, const ProgramInfo& info, ProgramEntry entry);

}  // namespace platform
