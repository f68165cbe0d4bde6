#include "installer/Installer.h"

#include "core/WideText.h"
#include "installer/ApplicationManager.h"
#include "loader/Loader.h"
#include "loader/Resources.h"
#include "registry/Registry.h"
#include "resources/installer/ResourceIds.h"
#include "user/User.h"

namespace {

constexpr const WCHAR* kAppPathsKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE";
constexpr const WCHAR* kDefaultPackage = u".\\Install.ini";
constexpr DWORD kPathBufferBytes = 260;
constexpr int kMessageBufferChars = 1024;

void ShowManagerMissing(HMODULE resources)
{
    WCHAR caption[kMessageBufferChars] = {0};
    WCHAR text[kMessageBufferChars] = {0};
    LoadStringW(resources, IDS_MANAGER_MISSING_CAPTION, caption, kMessageBufferChars);
    LoadStringW(resources, IDS_MANAGER_MISSING_TEXT, text, kMessageBufferChars);
    MessageBoxW(nullptr, text, caption, MB_ICONHAND);
}

// Opens the App Paths key for reading and reads its default value as bytes; its registry type is not looked at. A value that
// fills the buffer without a terminator is cut at the buffer's end rather than read past it.
bool ReadManagerPath(std::u16string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kAppPathsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    WCHAR buffer[kPathBufferBytes / sizeof(WCHAR) + 1] = {0};
    DWORD size = kPathBufferBytes;
    LONG result = RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return false;
    path = buffer;
    return true;
}

}  // namespace

int RunInstaller(const WCHAR* commandLine)
{
    HMODULE resources = LoadLibraryW(u"RESDLL.DLL");
    if (!resources) {
        MessageBoxW(nullptr, u"Cannot find 'RESDLL.DLL'!\n Varnock installation is aborted.",
                    u"Varnock installation is aborted", MB_ICONHAND);
        return 0;
    }
    std::u16string path;
    if (!ReadManagerPath(path)) {
        ShowManagerMissing(resources);
        FreeLibrary(resources);
        return 0;
    }
    const WCHAR* argument = commandLine && *commandLine ? commandLine : kDefaultPackage;
    std::string pathText = platform::Utf16ToUtf8(path);
    std::string file = ResolveApplicationManager(pathText);
    // Once the manager runs, the installer is done at once: no clean-up, no waiting.
    if (!file.empty() && StartApplicationManager(file, pathText, platform::Utf16ToUtf8(argument)))
        return 0;
    FreeLibrary(resources);
    return 0;
}
