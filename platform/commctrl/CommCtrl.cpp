#include "commctrl/CommCtrl.h"

#include "commctrl/DateTimePick.h"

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
    if ((init->dwICC & ICC_DATE_CLASSES) && !platform::RegisterDateTimePickClass())
        return FALSE;
    return TRUE;
}
