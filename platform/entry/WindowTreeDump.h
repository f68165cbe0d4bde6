// The window tree as text, one window a line, children indented under their parent:
//   CLASS "TEXT" id=N style=0xXXXXXXXX rect=L,T,R,B [hidden] [focus] [active]
// and under each window, before its children, lines starting with ". ": what the control
// says of itself (a list view's items, selection and columns, a status bar's parts, a list
// box's items...), then each text its paints drew, where the screen has it:
//   . text "Buy milk" at L,T,R,B [covered]
// Rectangles are in screen coordinates.
#pragma once

#include <string>

namespace platform {

std::string DumpWindowTree();

}  // namespace platform
