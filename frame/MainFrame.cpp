// The main frame's life and its window procedure.
#include "frame/MainFrame.h"

#include "gdi/Gdi.h"
#include "resources/vkres/ResourceIds.h"
#include "tasklist/TaskListView.h"
#include "user/User.h"

#include <new>

namespace {

// The one frame that the static WindowProc sends messages to. It is set in the constructor, before
// Create, so messages sent while CreateWindowExW runs already reach HandleMessage.
MainFrame* gFrame = nullptr;

}  // namespace

MainFrame* MainFrame::Current()
{
    return gFrame;
}

MainFrame::MainFrame(HINSTANCE instanceHandle, HMODULE resources, const WCHAR* titleText, int& useKctrlSwitch)
    : window(), instance(instanceHandle), resourceLibrary(resources), className(titleText), title(titleText),
      viewCombo(), taskList(nullptr), statusBar(nullptr), useKctrl(useKctrlSwitch), smallIcon(), textBuffer()
{
    // The settings are loaded before any window exists, so Create builds the status bar and task
    // list from them.
    frameSettings.Load();
    gFrame = this;
}

MainFrame::~MainFrame()
{
    // State is saved before the list and status bar are deleted. The later DestroyWindow sends
    // WM_DESTROY while gFrame is still this frame, which saves the frame state again and posts the
    // quit.
    SaveFrameState();
    if (taskList)
        taskList->SaveState();
    delete taskList;
    taskList = nullptr;
    delete statusBar;
    statusBar = nullptr;
    if (smallIcon)
        DestroyIcon(smallIcon);
    smallIcon = HICON();
    if (window && IsWindow(window))
        DestroyWindow(window);
    window = HWND();
    if (gFrame == this)
        gFrame = nullptr;
}

// Returns 0 when the class, the window, the task list object or its Open fails. The command bands
// cannot fail Create, because their Create always returns 1.
int MainFrame::Create()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(resourceLibrary, MAKEINTRESOURCEW(IDI_VARNOCK));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    if (!RegisterClassW(&windowClass))
        return 0;
    window = CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, HWND(), HMENU(), instance, nullptr);
    if (!window)
        return 0;
    smallIcon = HICON(LoadImageW(resourceLibrary, MAKEINTRESOURCEW(IDI_VARNOCK), IMAGE_ICON, 16, 16, 0));
    if (smallIcon)
        SendMessageW(window, WM_SETICON, ICON_SMALL, static_cast<LPARAM>(smallIcon.value));
    // With nothrow, a failed allocation comes back as null and is caught by the same test as a
    // failed Open.
    taskList = new (std::nothrow) TaskListView(window, instance, resourceLibrary, title, *this, useKctrl, frameSettings);
    if (!taskList || !taskList->Open())
        return 0;
    commandBands.Create(window, instance, resourceLibrary);
    viewCombo = commandBands.ViewCombo();
    // The layout is restored right after the bands are built, before the window is shown.
    commandBands.RestoreLayout();
    frameSettings.showStatusBar = frameSettings.showStatusBar == 1 ? 0 : 1;
    ToggleStatusBar();
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    // The list fills only after the window is shown and updated, using the saved view.
    taskList->Refresh(kViewSaved);
    return 1;
}

// The area is the client area minus the bands above and the status bar below. If those together
// are taller than the client, bottom is set equal to top, so the height is 0 and never negative.
void MainFrame::GetListArea(RECT& area)
{
    GetClientRect(window, &area);
    area.top += commandBands.Height();
    if (statusBar)
        area.bottom -= statusBar->Height();
    if (area.bottom < area.top)
        area.bottom = area.top;
}

// Only parts 0 and 1 are taken. The text is kept in statusTexts even when there is no status bar,
// so OnSize can send it again later.
void MainFrame::SetStatusText(int part, const WCHAR* text)
{
    if (part != 0 && part != 1)
        return;
    statusTexts[part] = text;
    if (statusBar)
        statusBar->SetText(part, statusTexts[part].Text());
}

void MainFrame::OnSize()
{
    // The status bar is redocked before the list is resized, because GetListArea reads its height.
    // Both texts are then sent again to the redocked bar.
    if (statusBar)
        statusBar->Redock();
    if (taskList)
        taskList->Resize();
    SetStatusText(0, statusTexts[0].Text());
    SetStatusText(1, statusTexts[1].Text());
}

// The layout of the bands can only be read while they exist, so it is saved when the
// window goes, whichever way it goes; the destructor saves again for an exit that leaves
// the window standing.
void MainFrame::OnDestroyWindow()
{
    SaveFrameState();
    PostQuitMessage(0);
}

void MainFrame::SaveFrameState()
{
    frameSettings.Save();
    commandBands.SaveLayout();
}

// Before a frame is constructed, or after it is gone, every message goes to the default procedure.
LRESULT CALLBACK MainFrame::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!gFrame)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return gFrame->HandleMessage(hwnd, message, wParam, lParam);
}

LRESULT MainFrame::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
    case WM_SETTINGCHANGE:
        return 0;
    case WM_DESTROY:
        OnDestroyWindow();
        return 0;
    case WM_SIZE:
        if (hwnd == window)
            OnSize();
        return 0;
    case WM_ACTIVATE:
        if (taskList)
            taskList->FocusList();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (taskList && item && item->CtlType == ODT_LISTVIEW)
            taskList->DrawRow(*item);
        return 0;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // TRUE only when the task list measured a list view row. Anything else reports that it was
        // not handled.
        if (taskList && item && item->CtlType == ODT_LISTVIEW)
            return taskList->MeasureRow(*item) ? TRUE : FALSE;
        return FALSE;
    }
    case WM_NOTIFY:
        return OnNotify(hwnd, wParam, reinterpret_cast<NMHDR*>(lParam));
    case WM_CHAR:
        return -1;
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        return 0;
    // The store's created, deleted and changed notifications go to the task list along with their
    // parameters. Before the list exists they are dropped.
    case DB_CEOID_CREATED:
    case DB_CEOID_RECORD_DELETED:
    case DB_CEOID_CHANGED:
        if (taskList)
            taskList->OnStoreNotification(message, wParam, lParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
