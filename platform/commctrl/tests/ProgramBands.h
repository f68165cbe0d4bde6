// The command bands, toolbar buttons, tooltips and view combo box exactly as the task-list
// program builds them from its resource library, for the tests that look at the whole set.
#pragma once

#include "user/User.h"

namespace bartest {

struct ProgramBands {
    HWND bands;
    HWND combo;
    HIMAGELIST images;
    HWND status;
    HWND list;
};

// Loads the program's resource library once (null when it cannot be found).
HMODULE ProgramResources();
// The bands in parent; wide adds the wide screen's menu and the adornments.
ProgramBands MakeProgramBands(HWND parent, bool wide);
// The rest of the program's window for a screenshot: the two-part status bar at the bottom
// and a task list between it and the bands.
void AddListAndStatusBar(ProgramBands& made, HWND parent);
void DestroyProgramBands(ProgramBands& made);

}  // namespace bartest
