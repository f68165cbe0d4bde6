/*
 * Loads the store library only for the registration call and frees it again, whether or not the
 * export was found.
 */
#include "app/StoreServer.h"

#include "loader/Loader.h"

HRESULT RegisterStoreServer()
{
    HMODULE library = LoadLibraryW(u"pimstore.dll");
    if (!library)
        return E_FAIL;
    HRESULT result = E_FAIL;
    auto registerServer = reinterpret_cast<HRESULT (*)()>(GetProcAddress(library, "DllRegisterServer"));
    if (registerServer)
        result = registerServer();
    FreeLibrary(library);
    return result;
}
