// Finding and starting the desktop's application manager in place of the installer.
#pragma once

#include <string>

// The file to run for the manager's path as read from the registry, by the rules of a
// start that replaces the calling program: a bare name is taken relative to the current
// directory; a file part without extension is tried with .com, .exe, .bat and .cmd in that
// order; a name with an extension must exist as named. Empty when nothing fits.
std::string ResolveApplicationManager(const std::string& path);

// Replaces this process with the manager: argument 0 is the path as read, argument 1 the
// single argument, passed unchanged (no shell, no quoting). Returns only on failure.
void StartApplicationManager(const std::string& file, const std::string& path, const std::string& argument);
