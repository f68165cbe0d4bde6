// The default handling of stylus presses on a window's frame: scroll bars and the
// caption's close button.
#pragma once

#include "user/Window.h"

namespace platform {

class NonClient {
public:
    static LRESULT OnButtonDown(Window& window, LRESULT hit, POINT screen);
    static LRESULT OnMouseMove(Window& window, LRESULT hit, POINT screen);
    static LRESULT OnButtonUp(Window& window, LRESULT hit, POINT screen);
};

}  // namespace platform
