#include "frame/MainFrame.h"

#include "gdi/Gdi.h"
#include "user/User.h"

namespace {
MainFrame* gFrame = nullptr;
}

MainFrame::MainFrame(HINSTANCE instance, HMODULE resources, const WCHAR* title, int& useKctrl)
    : instance_(instance), resources_(resources), title_(title), useKctrl_(useKctrl)
{
    gFrame = this;
}

MainFrame::~MainFrame()
{
    if (window_ && IsWindow(window_))
        DestroyWindow(window_);
    gFrame = nullptr;
}

int MainFrame::Create()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance_;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    windowClass.lpszClassName = title_;
    if (!RegisterClassW(&windowClass))
        return 0;
    window_ = CreateWindowExW(0, title_, title_, WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                              GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance_, nullptr);
    if (!window_)
        return 0;
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    return 1;
}

void MainFrame::OnPaint(HWND hwnd)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    DrawTextW(dc, title_, -1, &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    EndPaint(hwnd, &paint);
}

LRESULT CALLBACK MainFrame::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        if (gFrame) {
            gFrame->OnPaint(hwnd);
            return 0;
        }
        break;
    case WM_DESTROY:
        if (gFrame && gFrame->window_ == hwnd)
            gFrame->window_ = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
