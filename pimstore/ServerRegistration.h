// What the store writes into the registry and the object store when it is registered:
//
//   HKEY_CLASSES_ROOT\CLSID\{05058F23-20BE-11D2-8F18-0000F87A4335}   "Pocket Outlook Application"
//       InprocServer32                                                "pimstore.dll"
//       ProgID                                                        "PocketOutlook.Application"
//   HKEY_CLASSES_ROOT\PocketOutlook.Application                       "Pocket Outlook Application"
//       CLSID                                                         "{05058F23-...}"
//
// and the databases "Tasks Database" and "\Categories Database" (the latter with the
// default categories), so that programs can watch and read them before anyone logs on.
#pragma once

#include "core/WinTypes.h"

namespace pimstore {

class ServerRegistration {
public:
    // SELFREG_E_CLASS when the registry cannot be written; the Win32 error as an
    // HRESULT when the databases cannot be made (never E_FAIL, which callers take to
    // mean that the store itself is missing).
    static HRESULT Register();
    static HRESULT Unregister();

private:
    // Longer than any text the registration writes, terminator included.
    static constexpr size_t kLongestText = 64;

    static bool HasKey(const WCHAR* path, const WCHAR* text);
    static bool WriteKey(const WCHAR* path, const WCHAR* text);
};

}  // namespace pimstore
