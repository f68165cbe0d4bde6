/*
 * Registers the common controls' window classes. InitCommonControls registers header, list view,
 * bar and command bands classes every time. InitCommonControlsEx checks the structure, registers
 * header and list view, then adds the others by the ICC flags, and fails after tests switch it off
 * through SetCommonControlsAvailable.
 */
#include "commctrl/CommCtrl.h"

#include "commctrl/CommandBands.h"
#include "commctrl/DateTimePick.h"
#include "commctrl/Header.h"
#include "commctrl/ListView.h"
#include "commctrl/StatusBar.h"
#include "commctrl/Toolbar.h"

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
}

void RegisterBarClasses()
{
    platform::RegisterStatusBarClass();
    platform::RegisterToolbarClass();
}

}  // namespace

void InitCommonControls()
{
    RegisterClasses();
    RegisterBarClasses();
    platform::RegisterCommandBandsClass();
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    if (!gAvailable || !init || init->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    RegisterClasses();
    if (init->dwICC & ICC_BAR_CLASSES)
        RegisterBarClasses();
    if (init->dwICC & ICC_COOL_CLASSES)
        platform::RegisterCommandBandsClass();
    // A failed date-picker registration fails the call, but classes registered before it stay
    // registered.
    if ((init->dwICC & ICC_DATE_CLASSES) && !platform::RegisterDateTimePickClass())
        return FALSE;
    return TRUE;
}
