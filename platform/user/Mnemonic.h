// The mnemonic of a label: the character after a single "&" ("&&" is a plain ampersand).
// Menus and the dialog manager both look for it.
#pragma once

#include "core/WinTypes.h"

#include <string_view>

namespace platform {

// The mnemonic character in lower case; 0 when the label marks none.
WCHAR MnemonicOf(std::u16string_view label);

}  // namespace platform
