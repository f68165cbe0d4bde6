// The application object: the start-up sequence, the message loop and the teardown.
#pragma once

#include "core/WinTypes.h"

class KanjiControls;
class MainFrame;

constexpr int kMessageBufferChars = 4096;

class TaskApp {
public:
    // Runs the start-up steps up to the text view's class; a step that abandons the start
    // sets the start-up-failed flag (StartFailed).
    TaskApp(HINSTANCE instance, const WCHAR* title);
    ~TaskApp();  // the teardown
    TaskApp(const TaskApp&) = delete;
    TaskApp& operator=(const TaskApp&) = delete;

    int CreateMainWindow();
    int Run();

    static bool StartFailed();
    static void ResetStartFailed();
    // The first-run mark (the first of the start-up steps that write).
    static void WriteFirstRunMark();

    HINSTANCE instance = nullptr;
    HMODULE resourceLibrary = nullptr;
    const WCHAR* title = nullptr;
    MainFrame* frame = nullptr;
    int kanjiInitialised = 0;
    KanjiControls* kanji = nullptr;
    HWND mainWindow = nullptr;
    HACCEL accelerators = nullptr;
    WCHAR messageBuffer[kMessageBufferChars] = {};
    int useKctrl = 1;

private:
    bool Construct();
    void ReadUseKctrl();
    bool LoadResourceLibrary();
    bool InitialiseCommonControls();
    bool RegisterStore();
    void BindKanjiLibrary();
    void ShowMessage(UINT stringId, UINT icon);

    bool constructed_ = false;
};

// The program's entry: the single-instance rule, the application object, the loop.
int VarnockMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);
