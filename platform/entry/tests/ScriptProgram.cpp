// A small program run through the process entry, for the script tests: a main window with
// an accelerator table, whose commands it reports on stdout, one a line:
//   Ctrl+N  "command 100"
// Typed characters that reach the main window are reported as "char X".
#include "entry/ProcessEntry.h"
#include "user/User.h"

#include <cstdio>

namespace {

constexpr int kCommandNew = 100;

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        std::printf("command %d\n", LOWORD(wParam));
        std::fflush(stdout);
        return 0;
    case WM_CHAR:
        std::printf("char %c\n", static_cast<char>(wParam));
        std::fflush(stdout);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

int ProgramMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MainProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    windowClass.lpszClassName = u"ScriptProgram";
    RegisterClassW(&windowClass);
    HWND main = CreateWindowExW(0, u"ScriptProgram", u"Script program", WS_VISIBLE, 0, 0, CW_USEDEFAULT,
                                CW_USEDEFAULT, HWND(), HMENU(), instance, nullptr);
    ShowWindow(main, show);
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'N', kCommandNew}};
    HACCEL accelerators = CreateAcceleratorTableW(keys, 1);
    MSG msg{};
    while (GetMessageW(&msg, HWND(), 0, 0)) {
        if (TranslateAcceleratorW(main, accelerators, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DestroyAcceleratorTable(accelerators);
    return static_cast<int>(msg.wParam);
}

}  // namespace

int main(int argc, char** argv)
{
    platform::ProgramInfo info;
    info.name = "script-program";
    info.usage = "script-program [options]";
    return platform::RunProgram(argc, argv, info, ProgramMain);
}
