#include "commctrl/CommCtrl.h"

namespace {
bool gAvailable = true;
}

namespace platform {
void SetCommonControlsAvailable(bool available)
{
    gAvailable = available;
}
}  // namespace platform

void InitCommonControls() {}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    if (!gAvailable || !init || init->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    return TRUE;
}
