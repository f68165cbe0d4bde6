// Reads input scripts into commands; see ScriptParser.cpp for the commands.
#pragma once

#include "testing/ScriptCommand.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Parses the whole script before anything runs, so a bad script fails at once. On
// failure, error reads "NAME:LINE: what is wrong" and commands is left alone.
bool ParseScript(std::string_view text, const std::string& name, std::vector<ScriptCommand>& commands,
                 std::string& error);

// Reads and parses the script file at path (named by path in errors).
bool LoadScript(const std::string& path, std::vector<ScriptCommand>& commands, std::string& error);

}  // namespace platform
