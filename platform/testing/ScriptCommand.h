// One command of an input script, as the parser made it from one line.
#pragma once

#include "testing/KeyStroke.h"

#include <string>

namespace platform {

struct ScriptCommand {
    enum class Kind { Tap, DoubleTap, Hold, Key, Type, Idle, Screenshot, Dump, Close, Wait, Expect, ExpectNot };
    // What a stylus command aims at: a screen point, the control with an identifier in the
    // active window, or a text the screen shows.
    enum class Aim { Point, Control, Text };

    // A command made in code names its kind and line; the rest is filled in after.
    ScriptCommand(Kind commandKind = Kind::Idle, int lineNumber = 0) : kind(commandKind), line(lineNumber) {}

    Kind kind = Kind::Idle;
    int line = 0;            // the script line, from 1
    Aim aim = Aim::Point;    // tap, dbltap, hold
    int x = 0;               // Aim::Point: screen pixels
    int y = 0;
    int id = 0;              // Aim::Control: the control's identifier
    KeyStroke key;           // key
    std::string text;        // type, expect, expect-not, Aim::Text: the text (UTF-8); screenshot, dump: the file
    int milliseconds = 0;    // wait
};

}  // namespace platform
