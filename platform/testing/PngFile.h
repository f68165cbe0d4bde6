// PNG files of screens and surfaces: written for screenshots, read back by tests.
#pragma once

#include "gdi/Surface.h"

#include <string>

namespace platform {

// Writes the surface as an 8-bit RGB PNG. On failure returns false and says why in
// error, naming the file; a partly written file is removed.
bool WritePng(const Surface& surface, const std::string& path, std::string& error);

// Reads a PNG of any colour type into the surface (transparency is composed onto black,
// grey expands to RGB). On failure returns false, leaves the surface alone and says why in error.
bool ReadPng(const std::string& path, Surface& surface, std::string& error);

}  // namespace platform
