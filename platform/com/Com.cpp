/*
 * Implements the component object model entry points on top of the ComRuntime singleton, which
 * keeps the per-thread initialisation counts and the cache of loaded server modules.
 * CoGetClassObject needs an initialised thread. It reads the class's InprocServer32 default value
 * from HKEY_CLASSES_ROOT\CLSID\<guid>, gets that module from the runtime and calls its
 * DllGetClassObject. CoCreateInstance builds on it by asking for IClassFactory and creating the
 * object through it. CLSIDFromProgID uses the same registry reader on <progid>\CLSID.
 */
#include "com/Com.h"

#include "com/ComRuntime.h"
#include "core/WideText.h"
#include "loader/Loader.h"
#include "registry/Registry.h"

#include <string>

namespace {

constexpr DWORD kMaxValueChars = 260;

std::u16string GuidText(REFGUID guid)
{
    WCHAR text[kGuidTextLength];
    StringFromGUID2(guid, text, kGuidTextLength);
    return text;
}

// Reads the default value of HKEY_CLASSES_ROOT\path as text; false when the key or the
// value is missing or is not a string.
bool ReadClassesRootText(const std::u16string& path, std::u16string* text)
{
    HKEY key{};
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    WCHAR buffer[kMaxValueChars + 1] = {};
    DWORD type = 0;
    // The byte size leaves out the buffer's last character, so there is always room for the
    // terminator written below.
    DWORD size = kMaxValueChars * sizeof(WCHAR);
    LONG status = RegQueryValueExW(key, u"", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    // Terminates at the returned size, clamped to the buffer. For example, 10 bytes gives index 5;
    // a stored terminator already inside the value is harmless.
    buffer[size / sizeof(WCHAR) < kMaxValueChars ? size / sizeof(WCHAR) : kMaxValueChars] = 0;
    *text = buffer;
    // An empty default value counts as missing.
    return !text->empty();
}

}  // namespace

HRESULT CoInitializeEx(void* reserved, DWORD model)
{
    return ComRuntime::Instance().InitializeThread(model);
}

HRESULT CoInitialize(void* reserved)
{
    // A plain CoInitialize always asks for the apartment model.
    return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

void CoUninitialize()
{
    ComRuntime::Instance().UninitializeThread();
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    ComRuntime& runtime = ComRuntime::Instance();
    if (!runtime.ThreadInitialized())
        return CO_E_NOTINITIALIZED;
    // Only in-process servers are supported, so any other context reads as not registered.
    if (!(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    std::u16string moduleName;
    if (!ReadClassesRootText(u"CLSID\\" + GuidText(clsid) + u"\\InprocServer32", &moduleName))
        return REGDB_E_CLASSNOTREG;
    HMODULE module{};
    // Returns the module already loaded under the same name, ignoring case, or loads it and caches
    // it.
    HRESULT hr = runtime.ServerModule(moduleName, &module);
    if (FAILED(hr))
        return hr;
    auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(GetProcAddress(module, "DllGetClassObject"));
    if (!getClassObject)
        return CO_E_ERRORINDLL;
    return getClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    hr = factory->CreateInstance(outer, iid, object);
    // The factory is released whether or not creation succeeded; its result passes through
    // unchanged.
    factory->Release();
    return hr;
}

void CoFreeUnusedLibraries()
{
    ComRuntime::Instance().FreeUnusedModules();
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid)
{
    if (!progId || !clsid)
        return E_INVALIDARG;
    std::u16string text;
    if (!ReadClassesRootText(std::u16string(progId) + u"\\CLSID", &text))
        return REGDB_E_CLASSNOTREG;
    // Any parse failure of the registry text is reported as an unregistered class.
    return SUCCEEDED(CLSIDFromString(text.c_str(), clsid)) ? S_OK : REGDB_E_CLASSNOTREG;
}
