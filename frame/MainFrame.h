// The main frame window.
//
// FIXME: for now a plain top-level window of class and title "Varnock"; the command bands,
// status bar and task list join it later.
#pragma once

#include "core/WinTypes.h"

class MainFrame {
public:
    MainFrame(HINSTANCE instance, HMODULE resources, const WCHAR* title, int& useKctrl);
    ~MainFrame();
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    int Create();
    HWND Window() const { return window_; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint(HWND hwnd);

    HINSTANCE instance_;
    HMODULE resources_;
    const WCHAR* title_;
    int& useKctrl_;
    HWND window_ = nullptr;
};
