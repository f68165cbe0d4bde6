// The desktop installer: hands the package description to the desktop's application
// manager, or tells the user why it cannot.
#pragma once

#include "core/WinTypes.h"

// Runs the installer with the command line after the program name. Returns the exit code,
// which is 0 in every case in which it returns; when the manager starts, it replaces this
// process and the call does not return.
int RunInstaller(const WCHAR* commandLine);
