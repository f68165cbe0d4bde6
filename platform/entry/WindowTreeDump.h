// The window tree as text, one window a line, children indented under their parent:
//   CLASS "TEXT" id=N style=0xXXXXXXXX rect=L,T,R,B [hidden] [focus] [active]
// FIXME: list views' items and status bars' parts join once those controls exist.
#pragma once

#include <string>

namespace platform {

std::string DumpWindowTree();

}  // namespace platform
