// One command of an input script, as the parser made it from one line.
#pragma once

#include "testing/KeyStroke.h"

#include <string>

namespace platform {

struct ScriptCommand {
    enum class Kind { Tap, DoubleTap, Hold, Key, Type, Idle, Screenshot, Dump, Close, Wait };

    // A command made in code names its kind and line; the rest is filled in after.
    ScriptCommand(Kind commandKind = Kind::Idle, int lineNumber = 0) : kind(commandKind), line(lineNumber) {}

    Kind kind = Kind::Idle;
    int line = 0;            // the script line, from 1
    int x = 0;               // tap, dbltap, hold: screen pixels
    int y = 0;
    KeyStroke key;           // key
    std::string text;        // type: the text (UTF-8); screenshot, dump: the file
    int milliseconds = 0;    // wait
};

}  // namespace platform
