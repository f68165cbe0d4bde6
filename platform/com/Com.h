// The component object model of the platform: initialisation per thread, creation of
// objects of in-process servers registered under HKEY_CLASSES_ROOT\CLSID, and the
// library's types (IUnknown, IClassFactory, BSTR, GUID text).
//
// Not supported: out-of-process servers, apartments beyond the per-thread count,
// marshalling, aggregation by the runtime itself.
#pragma once

#include "com/Bstr.h"
#include "com/ComTypes.h"
#include "com/Guid.h"
#include "com/IClassFactory.h"
#include "com/IUnknown.h"
#include "core/DateTime.h"

// Balanced per thread: the first call of a thread returns S_OK, later ones S_FALSE; each
// successful call needs one CoUninitialize. A different model on an initialised thread
// gives RPC_E_CHANGED_MODE.
HRESULT CoInitializeEx(void* reserved, DWORD model);
HRESULT CoInitialize(void* reserved);
// When the last initialised thread of the process uninitialises, the server modules
// loaded for it are unloaded.
void CoUninitialize();

// Finds the class's InprocServer32 module in the registry, loads it (once per process)
// and asks its DllGetClassObject for the class factory. Needs an initialised thread
// (CO_E_NOTINITIALIZED); REGDB_E_CLASSNOTREG when the class is not registered for an
// in-process server; CO_E_DLLNOTFOUND when the module cannot be loaded; CO_E_ERRORINDLL
// when it lacks DllGetClassObject.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
// Unloads the loaded server modules whose DllCanUnloadNow returns S_OK.
void CoFreeUnusedLibraries();

// HKEY_CLASSES_ROOT\<progid>\CLSID; REGDB_E_CLASSNOTREG when it is missing or malformed.
HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid);
