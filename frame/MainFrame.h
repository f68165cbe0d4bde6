// The main frame window: the command bands at its top, the optional status bar at its
// bottom and the task list between them. Its window procedure routes every message; its
// command dispatch turns menu, key and toolbar commands into views and list commands.
// The window procedure (MainFrame.cpp) and the command and notification dispatch
// (MainFrameCommands.cpp) are split by concern.
#pragma once

#include "app/WString.h"
#include "commctrl/Notify.h"
#include "frame/CommandBands.h"
#include "frame/FrameSettings.h"
#include "frame/StatusBar.h"
#include "tasklist/TaskListHost.h"

class TaskListView;

class MainFrame : public TaskListHost {
public:
    MainFrame(HINSTANCE instance, HMODULE resourceLibrary, const WCHAR* title, int& useKctrl);
    virtual ~MainFrame();
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    // The process's one frame, for its window procedure; null when there is none.
    static MainFrame* Current();

    int Create();
    HWND Window() const { return window; }
    TaskListView* TaskList() const { return taskList; }

    // TaskListHost: the area between the bands and the status bar; the status texts.
    void GetListArea(RECT& area) override;
    void SetStatusText(int part, const WCHAR* text) override;
    const WString& StatusText(int part) const { return statusTexts[part == 1 ? 1 : 0]; }
    HWND CommandBandsWindow() const { return commandBands.Window(); }
    HWND ViewCombo() const { return viewCombo; }
    HWND StatusWindow() const { return statusBar ? statusBar->Window() : HWND(); }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnSize();
    void OnDestroyWindow();
    void SaveFrameState();

    // Commands and notifications (MainFrameCommands.cpp).
    void OnCommand(WPARAM wParam, LPARAM lParam);
    bool OnControlNotification(WORD id, WORD code);
    void OnMenuCommand(UINT command);
    void ShowView(int viewCode);
    void SelectCombo(int item);
    LRESULT OnNotify(HWND hwnd, WPARAM wParam, NMHDR* header);
    LRESULT OnListNotify(HWND hwnd, WPARAM wParam, NMHDR* header);
    void ResetToDefaults();
    void ToggleStatusBar();

    HWND window;
    HINSTANCE instance;
    HMODULE resourceLibrary;
    const WCHAR* className;
    const WCHAR* title;
    CommandBands commandBands;
    HWND viewCombo;
    TaskListView* taskList;
    StatusBar* statusBar;
    FrameSettings frameSettings;
    int& useKctrl;
    WString statusTexts[2];
    HICON smallIcon;
    WCHAR textBuffer[4096];
};
