// The device a program runs on: its directory (store, registry, installed modules) and the
// program's own directory.
#pragma once

#include <string>

namespace platform {

// The device directory: --device DIR, else HANDHELD_DEVICE, else
// $XDG_DATA_HOME/varnock/device (~/.local/share/varnock/device). Created (private to the
// user) on first use, not when it is set; an empty string when it cannot be created.
std::string DeviceDirectory();
// Whether the device directory (as DeviceDirectory gives it) is path.
bool IsDeviceDirectory(const std::string& path);
void SetDeviceDirectory(const std::string& path);

// Where modules installed on the device live: DEVICE/Windows.
std::string DeviceModuleDirectory();

// The desktop machine's directory (the installer's registry): --desktop DIR, else
// HANDHELD_DESKTOP, else $XDG_DATA_HOME/varnock/desktop.
std::string DefaultDesktopDirectory();

// The running program's own directory (modules are looked for there first).
std::string ProgramDirectory();
void SetProgramDirectory(const std::string& path);

// Creates the directory and its parents, readable by their owner only; true when it
// exists afterwards.
bool MakeDirectories(const std::string& path);

}  // namespace platform
