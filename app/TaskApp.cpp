/*
 * Runs the program's start. The constructor performs the start-up steps and records a failure in a
 * file-wide flag. VarnockMain checks that flag before it creates the main window and runs the
 * message loop. Deleting the object saves UseKCTRL and releases the resource library, the kanji
 * controls and the frame. The constructed_ flag links the two ends: only a start that reached the
 * end of Construct saves or frees anything. A failed start leaves its object alive in
 * gAbandonedApp.
 */
#include "app/TaskApp.h"

#include "app/RegKey.h"
#include "app/StoreServer.h"
#include "commctrl/CommCtrl.h"
#include "frame/MainFrame.h"
#include "loader/Loader.h"
#include "loader/Resources.h"
#include "registry/Registry.h"
#include "resources/vkres/ResourceIds.h"
#include "text/KanjiControls.h"
#include "text/TextView.h"
#include "user/User.h"

#include <new>

namespace {

constexpr const WCHAR* kSettingsKey = u"Software\\Ostrel\\Varnock";
constexpr const WCHAR* kVersion = u"0.81";

// File-wide, so VarnockMain can read the constructor's result after new returns; ResetStartFailed
// clears it for a later start in the same process.
bool gStartFailed = false;
TaskApp* gAbandonedApp = nullptr;

}  // namespace

bool TaskApp::StartFailed()
{
    return gStartFailed;
}

void TaskApp::ResetStartFailed()
{
    gStartFailed = false;
}

TaskApp::TaskApp(HINSTANCE instanceHandle, const WCHAR* titleText) : instance(instanceHandle), title(titleText)
{
    if (!Construct())
        gStartFailed = true;
}

// Each step that cannot go on abandons the start at once; later steps do not run.
bool TaskApp::Construct()
{
    // Set to 1 before the registry is read, so a missing or malformed UseKCTRL leaves the kanji
    // library on.
    useKctrl = 1;
    WriteFirstRunMark();
    ReadUseKctrl();
    // Short-circuits: without the resource library, neither common controls nor the store are set
    // up.
    if (!LoadResourceLibrary() || !InitialiseCommonControls() || !RegisterStore())
        return false;
    kanji = new (std::nothrow) KanjiControls;
    if (!kanji)
        return false;
    KanjiControls::SetCurrent(kanji);
    BindKanjiLibrary();
    RegisterTextViewClass(instance);
    constructed_ = true;
    return true;
}

// The machine-wide key marks the first run: "Version" is written only when the key is new,
// in the same step that makes the key, so that no key is ever left without it.
void TaskApp::WriteFirstRunMark()
{
    RegKey key;
    // Size 0 lets RegKey count the text, terminator included.
    key.CreateWithFirstValue(HKEY_LOCAL_MACHINE, kSettingsKey, u"Version", REG_SZ, kVersion, 0);
    key.Close();
}

void TaskApp::ReadUseKctrl()
{
    RegKey key;
    key.Create(HKEY_CURRENT_USER, kSettingsKey);
    DWORD type = 0, value = 0, size = sizeof value;
    // Only a DWORD of exactly four bytes is taken; any other type or size leaves useKctrl at 1.
    if (key.ReadValue(u"UseKCTRL", &type, &value, &size) && type == REG_DWORD && size == sizeof value)
        useKctrl = static_cast<int>(value);
    key.Close();
}

bool TaskApp::LoadResourceLibrary()
{
    resourceLibrary = LoadLibraryW(u"VKRESDLL.dll");
    if (resourceLibrary)
        return true;
    MessageBoxW(nullptr, u"Cannot load Resource DLL (VKRESDLL.DLL)!!\nVarnock cannot start!", title, MB_ICONHAND);
    return false;
}

bool TaskApp::InitialiseCommonControls()
{
    InitCommonControls();
    // Only the date classes are requested; a failure here abandons the start even though
    // InitCommonControls already ran.
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
    if (InitCommonControlsEx(&init))
        return true;
    ShowMessage(IDS_ERR_COMMON_CONTROLS, MB_ICONHAND);
    return false;
}

bool TaskApp::RegisterStore()
{
    // Only E_FAIL counts as failure; any other code the registration returns lets the start go on.
    if (RegisterStoreServer() != E_FAIL)
        return true;
    ShowMessage(IDS_ERR_STORE_SERVER, MB_ICONHAND);
    return false;
}

void TaskApp::BindKanjiLibrary()
{
    if (!useKctrl) {
        kanji->Deactivate();
        return;
    }
    // A failed load turns the option off; a start that completes then saves 0 for UseKCTRL in the
    // destructor.
    if (!kanji->Load()) {
        useKctrl = 0;
        kanji->Deactivate();
        ShowMessage(IDS_KCTRL_NOT_FOUND, MB_ICONASTERISK);
        return;
    }
    int result = kanji->Initialize();
    if (result) {
        // Kept so the destructor calls Release only after a successful Initialize.
        kanjiInitialised = result;
        kanji->Activate();
        return;
    }
    // The library stays loaded for measuring; only drawing through it is switched off.
    useKctrl = 0;
    kanji->Deactivate();
    ShowMessage(IDS_KCTRL_INIT_FAILED, MB_ICONASTERISK);
}

void TaskApp::ShowMessage(UINT stringId, UINT icon)
{
    // Called only after LoadResourceLibrary succeeded, since every later step depends on it; the
    // text is limited to the 4096-character buffer.
    LoadStringW(resourceLibrary, stringId, messageBuffer, kMessageBufferChars);
    MessageBoxW(nullptr, messageBuffer, title, icon);
}

int TaskApp::CreateMainWindow()
{
    // The wait cursor covers the frame's creation, and both ways out clear it.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    frame = new (std::nothrow) MainFrame(instance, resourceLibrary, title, useKctrl);
    if (!frame || !frame->Create()) {
        SetCursor(nullptr);
        return 0;
    }
    accelerators = LoadAcceleratorsW(resourceLibrary, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    mainWindow = frame->Window();
    SetCursor(nullptr);
    return 1;
}

int TaskApp::Run()
{
    MSG msg{};
    // Ends on WM_QUIT, whose wParam becomes the program's exit code.
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        // Keys that match an accelerator go to the main window as commands and are not dispatched
        // again.
        if (!TranslateAcceleratorW(mainWindow, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}

TaskApp::~TaskApp()
{
    if (!constructed_)
        return;  // an abandoned start saves nothing
    RegKey key;
    // Create opens the user key, or makes it, so the setting is saved even where it was never
    // read.
    key.Create(HKEY_CURRENT_USER, kSettingsKey);
    DWORD value = static_cast<DWORD>(useKctrl);
    key.WriteValue(u"UseKCTRL", REG_DWORD, &value, 0);
    key.Close();
    if (resourceLibrary)
        FreeLibrary(resourceLibrary);
    resourceLibrary = nullptr;
    if (kanji) {
        if (kanjiInitialised)
            kanji->Release();
        delete kanji;
        kanji = nullptr;
        KanjiControls::SetCurrent(nullptr);
    }
    delete frame;
    frame = nullptr;
}

int VarnockMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show)
{
    if (previous)
        return -1;
    const WCHAR* title = u"Varnock";
    // A window of class "Varnock" already present is brought to the front, and this start ends
    // with -1, seen as exit status 255.
    if (HWND running = FindWindowW(title, nullptr)) {
        SetForegroundWindow(running);
        return -1;
    }
    TaskApp* app = new (std::nothrow) TaskApp(instance, title);
    if (!app)
        return -1;
    // CreateMainWindow runs only when every start-up step in the constructor succeeded.
    if (TaskApp::StartFailed() || !app->CreateMainWindow()) {
        // The process ends without a teardown, so nothing is saved; the object is kept
        // reachable until exit rather than destroyed.
        gAbandonedApp = app;
        return -1;
    }
    int exitCode = app->Run();
    delete app;
    return exitCode;
}
