// gallery: every control of the platform's window libraries on a screen of its own, for
// looking at them at each screen size and for driving them from scripts. The command line
// may name the page to start on ("gallery --screen 640x480 'List view'").
#include "Gallery.h"
#include "GalleryPage.h"

#include "commctrl/CommCtrl.h"
#include "entry/ProcessEntry.h"

namespace {

int GalleryMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show)
{
    gallery::SetInstance(instance);
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES |
                                ICC_DATE_CLASSES};
    InitCommonControlsEx(&init);
    gallery::Gallery gallery;
    if (!gallery.Create(commandLine ? commandLine : u""))
        return -1;
    ShowWindow(gallery.Window(), show);
    MSG msg{};
    while (GetMessageW(&msg, HWND(), 0, 0)) {
        if (IsDialogMessageW(gallery.Window(), &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace

int main(int argc, char** argv)
{
    platform::ProgramInfo info;
    info.name = "gallery";
    info.summary = "Every control of the platform's window libraries, one screen each";
    info.usage = "gallery [OPTIONS] [PAGE]";
    return platform::RunProgram(argc, argv, info, GalleryMain);
}
