// What the task list asks of the window that hosts it (the main frame): the area its list
// window may take, and the two status texts (the counts, the view's name).
#pragma once

#include "core/WinTypes.h"

class TaskListHost {
public:
    virtual void GetListArea(RECT& area) = 0;
    virtual void SetStatusText(int part, const WCHAR* text) = 0;

protected:
    ~TaskListHost() = default;
};
