// The command bands, toolbar buttons, tooltips and view combo box exactly as the task-list
// program builds them from its resource library, for the tests that look at the whole set.
#pragma once

#include "user/User.h"

namespace bartest {

struct ProgramBands {
    HWND bands;
    HWND combo;
    HIMAGELIST images;
};

// Loads the program's resource library once (null when it cannot be found).
HMODULE ProgramResources();
// The bands in parent; wide adds the wide screen's menu and the adornments.
ProgramBands MakeProgramBands(HWND parent, bool wide);
void DestroyProgramBands(ProgramBands& made);

}  // namespace bartest
