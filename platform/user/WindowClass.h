// A registered window class and the process's table of them.
#pragma once

#include "user/WindowApi.h"

#include <memory>
#include <string>

namespace platform {

class WindowClass {
public:
    // Looks a class up by name, ignoring ASCII case as the platform does. The instance is
    // not part of the key: every class of this process is visible to every module.
    static std::shared_ptr<WindowClass> Find(std::u16string_view name);
    static ATOM Register(const WNDCLASSW& description);
    static bool Unregister(std::u16string_view name);
    // Classes the window library registers for itself (message box, desktop, ...): they
    // are registered on first use and never unregistered.
    static std::shared_ptr<WindowClass> System(std::u16string_view name, WNDPROC proc, UINT style,
                                               int windowExtra = 0);

    std::u16string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
    int windowCount = 0;  // live windows of the class; such a class cannot be unregistered
};

}  // namespace platform
