#include "pimstore/ServerRegistration.h"

#include "com/Com.h"
#include "core/LastError.h"
#include "core/WideText.h"
#include "pimstore/CategoryDatabase.h"
#include "pimstore/Poom.h"
#include "pimstore/TaskDatabase.h"
#include "registry/Registry.h"

#include <cstring>
#include <string>

namespace pimstore {

namespace {

constexpr WCHAR kModuleName[] = u"pimstore.dll";
constexpr WCHAR kProgId[] = u"PocketOutlook.Application";
constexpr WCHAR kDescription[] = u"Pocket Outlook Application";

std::u16string ClassText()
{
    WCHAR guid[kGuidTextLength];
    StringFromGUID2(CLSID_Application, guid, kGuidTextLength);
    return guid;
}

std::u16string ClassKey()
{
    return u"CLSID\\" + ClassText();
}

}  // namespace

// True when HKEY_CLASSES_ROOT\path holds the text as its default value, as WriteKey writes it.
bool ServerRegistration::HasKey(const WCHAR* path, const WCHAR* text)
{
    HKEY key{};
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    WCHAR stored[kLongestText] = {};
    DWORD type = 0;
    DWORD size = sizeof stored;
    LONG status = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(stored), &size);
    RegCloseKey(key);
    DWORD expected = static_cast<DWORD>((wcslen(text) + 1) * sizeof(WCHAR));
    return status == ERROR_SUCCESS && type == REG_SZ && size == expected && std::memcmp(stored, text, size) == 0;
}

// Writes the default value of HKEY_CLASSES_ROOT\path, creating the key.
bool ServerRegistration::WriteKey(const WCHAR* path, const WCHAR* text)
{
    HKEY key{};
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        &disposition) != ERROR_SUCCESS)
        return false;
    DWORD bytes = static_cast<DWORD>((wcslen(text) + 1) * sizeof(WCHAR));
    LONG status = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// Programs register the server at every start; a registration that is there already is
// left alone, so a start writes nothing (and works on a full disk).
HRESULT ServerRegistration::Register()
{
    std::u16string classKey = ClassKey();
    std::u16string classText = ClassText();
    std::u16string progIdKey = kProgId;
    const std::u16string keys[][2] = {
        {classKey, kDescription},
        {classKey + u"\\InprocServer32", kModuleName},
        {classKey + u"\\ProgID", kProgId},
        {progIdKey, kDescription},
        {progIdKey + u"\\CLSID", classText},
    };
    for (const auto& [path, text] : keys) {
        if (!HasKey(path.c_str(), text.c_str()) && !WriteKey(path.c_str(), text.c_str()))
            return SELFREG_E_CLASS;
    }
    TaskDatabase tasks;
    if (!tasks.Open() || !CategoryDatabase::EnsureExists()) {
        DWORD error = GetLastError();
        return HRESULT_FROM_WIN32(error ? error : ERROR_CANTWRITE);
    }
    return S_OK;
}

// Removes the keys, deepest first; the databases stay, with the tasks in them.
HRESULT ServerRegistration::Unregister()
{
    std::u16string classKey = ClassKey();
    std::u16string progIdKey = kProgId;
    const std::u16string keys[] = {
        classKey + u"\\InprocServer32", classKey + u"\\ProgID", classKey, progIdKey + u"\\CLSID", progIdKey,
    };
    for (const std::u16string& key : keys)
        RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
    HKEY check{};
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, classKey.c_str(), 0, KEY_READ, &check) == ERROR_SUCCESS) {
        RegCloseKey(check);
        return SELFREG_E_CLASS;
    }
    return S_OK;
}

}  // namespace pimstore
