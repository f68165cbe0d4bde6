// A small program run through the process entry, for the script tests: a main window with
// an accelerator table, whose commands it reports on stdout, one a line:
//   Ctrl+N  "command 100"
//   Ctrl+D  "command 200", then the dialog 200 of its resources (a name, a check box, a list
//           of colours, OK and Cancel), and when it has ended "dialog RESULT name NAME
//           urgent 0|1", with " colour COLOUR" when a colour is selected
// Typed characters that reach the main window are reported as "char X". The main window
// shows "Commands: N", the number of commands it has had. With "dialog" on its command
// line, it opens the dialog once before its loop starts.
#include "core/WideText.h"
#include "entry/ProcessEntry.h"
#include "user/User.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kCommandNew = 100;
constexpr int kCommandDialog = 200;
constexpr int kName = 201;
constexpr int kUrgent = 202;
constexpr int kColours = 203;

HINSTANCE gInstance;
int gCommands = 0;

struct Answer {
    std::u16string name;
    UINT urgent = 0;
    std::u16string colour;
};

INT_PTR CALLBACK NameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWL_USER, lParam);
        for (const char16_t* colour : {u"Red", u"Green", u"Blue", u"Cyan", u"Magenta", u"Yellow", u"Black", u"White"})
            SendDlgItemMessageW(dialog, kColours, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
        return TRUE;
    }
    if (message != WM_COMMAND || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL))
        return FALSE;
    auto* answer = reinterpret_cast<Answer*>(GetWindowLongPtrW(dialog, DWL_USER));
    WCHAR name[64] = {0};
    GetDlgItemTextW(dialog, kName, name, 64);
    answer->name = name;
    answer->urgent = IsDlgButtonChecked(dialog, kUrgent);
    LRESULT colour = SendDlgItemMessageW(dialog, kColours, LB_GETCURSEL, 0, 0);
    if (colour >= 0 && SendDlgItemMessageW(dialog, kColours, LB_GETTEXT, static_cast<WPARAM>(colour),
                                           reinterpret_cast<LPARAM>(name)) > 0)
        answer->colour = name;
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
}

void RunNameDialog(HWND owner)
{
    Answer answer;
    INT_PTR result = DialogBoxParamW(gInstance, MAKEINTRESOURCEW(kCommandDialog), owner, NameProc,
                                     reinterpret_cast<LPARAM>(&answer));
    std::string colour = answer.colour.empty() ? "" : " colour " + platform::Utf16ToUtf8(answer.colour);
    std::printf("dialog %ld name %s urgent %u%s\n", static_cast<long>(result),
                platform::Utf16ToUtf8(answer.name).c_str(), answer.urgent, colour.c_str());
    std::fflush(stdout);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        std::printf("command %d\n", LOWORD(wParam));
        std::fflush(stdout);
        ++gCommands;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (LOWORD(wParam) == kCommandDialog)
            RunNameDialog(hwnd);
        return 0;
    case WM_CHAR:
        std::printf("char %c\n", static_cast<char>(wParam));
        std::fflush(stdout);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC hdc = BeginPaint(hwnd, &paint);
        std::u16string text = u"Commands: " + platform::Utf8ToUtf16(std::to_string(gCommands));
        RECT line{4, 4, 200, 24};
        DrawTextW(hdc, text.c_str(), -1, &line, DT_LEFT | DT_SINGLELINE);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

int ProgramMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show)
{
    gInstance = instance;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MainProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    windowClass.lpszClassName = u"ScriptProgram";
    RegisterClassW(&windowClass);
    HWND main = CreateWindowExW(0, u"ScriptProgram", u"Script program", WS_VISIBLE, 0, 0, CW_USEDEFAULT,
                                CW_USEDEFAULT, HWND(), HMENU(), instance, nullptr);
    ShowWindow(main, show);
    if (std::u16string(commandLine) == u"dialog")
        RunNameDialog(main);
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'N', kCommandNew}, {FVIRTKEY | FCONTROL, 'D', kCommandDialog}};
    HACCEL accelerators = CreateAcceleratorTableW(keys, 2);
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
