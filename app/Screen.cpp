#include "app/Screen.h"

#include "user/User.h"

bool IsTallScreen()
{
    return GetSystemMetrics(SM_CYSCREEN) > 319;
}

bool IsWideScreen()
{
    return GetSystemMetrics(SM_CXSCREEN) > 479;
}

// Each half is divided on its own, so odd sizes round the way the device always did.
void CentreWindow(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    int x = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
    MoveWindow(window, x, y, width, height, TRUE);
}
