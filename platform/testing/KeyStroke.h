// A key press as scripts name it ("Enter", "Ctrl+N", "Shift+Tab") and the input events
// the host keyboard would give for it.
#pragma once

#include "core/WinTypes.h"
#include "display/Display.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct KeyStroke {
    UINT key = 0;  // virtual-key code
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// Parses a key name with optional modifiers, case-insensitively: Ctrl (or Control),
// Shift and Alt joined by '+' before one of Enter, Back, Space, Up, Down, Left, Right,
// Tab, Escape, Delete, Insert, Home, End, PageUp, PageDown, F1..F12, a letter or a digit.
bool ParseKeyStroke(std::string_view name, KeyStroke& stroke, std::string& error);

// The events of pressing and releasing the key: modifiers down, KeyDown, the text the key
// types (letters, digits and space, as the host's text input gives them), KeyUp, modifiers
// up in reverse order.
std::vector<InputEvent> KeyStrokeEvents(const KeyStroke& stroke);

}  // namespace platform
