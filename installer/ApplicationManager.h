// Finding and starting the desktop's application manager.
#pragma once

#include <string>

// The file to run for the manager's path as read from the registry, by the rules of the
// desktop's program start: a bare name is taken relative to the current directory; a file
// part without extension is tried with .com, .exe, .bat and .cmd in that order; a name with
// an extension must exist as named. Names are found regardless of case, as the desktop's
// file system finds them. Empty when nothing fits.
std::string ResolveApplicationManager(const std::string& path);

// Starts the manager as a new process that inherits this one's descriptors and
// environment: argument 0 is the path as read, argument 1 the single argument, passed
// unchanged (no shell, no quoting). Does not wait for it. False when it cannot be started.
bool StartApplicationManager(const std::string& file, const std::string& path, const std::string& argument);
