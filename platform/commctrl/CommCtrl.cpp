#include "commctrl/CommCtrl.h"

#include "commctrl/DateTimePick.h"
#include "commctrl/Header.h"
#include "commctrl/ListView.h"
#include "commctrl/TabControl.h"

namespace {
bool gAvailable = true;
}

namespace platform {
void SetCommonControlsAvailable(bool available)
{
    gAvailable = available;
}
}  // namespace platform

namespace {

void RegisterClasses()
{
    platform::RegisterHeaderClass();
    platform::RegisterListViewClass();
    platform::RegisterTabControlClass();
}

}  // namespace

void InitCommonControls()
{
    RegisterClasses();
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    if (!gAvailable || !init || init->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    RegisterClasses();
    if ((init->dwICC & ICC_DATE_CLASSES) && !platform::RegisterDateTimePickClass())
        return FALSE;
    return TRUE;
}
