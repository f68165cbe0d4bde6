// The desktop installer: hands the package description to the desktop's application
// manager, or tells the user why it cannot.
#pragma once

#include "core/WinTypes.h"

// Runs the installer with the command line after the program name. Returns the exit code,
// which is 0 in every case; when the manager starts, it returns as soon as the manager's
// process exists, without waiting for it.
int RunInstaller(const WCHAR* commandLine);
