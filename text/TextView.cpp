#include "text/TextView.h"

#include "user/User.h"

int RegisterTextViewClass(HINSTANCE instance)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    windowClass.lpszClassName = u"TextView";
    return RegisterClassW(&windowClass) != 0;
}
