/*
 * Fills a notification header from the control's window and dialog identifier, then sends it to
 * the parent as WM_NOTIFY.
 */
#include "commctrl/Notify.h"

#include "user/User.h"

namespace platform {

LRESULT SendNotify(HWND control, UINT code, NMHDR* header)
{
    header->hwndFrom = control;
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    header->code = code;
    HWND parent = GetParent(control);
    if (!parent)
        return 0;
    return SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

}  // namespace platform
