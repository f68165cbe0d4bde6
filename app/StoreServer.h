// Registration of the task store's COM server, run at every start so the store's class is
// known before a session opens.
#pragma once

#include "core/WinTypes.h"

// Loads "pimstore.dll" and calls its DllRegisterServer; E_FAIL when the library or the
// export is missing, otherwise what the registration returned.
HRESULT RegisterStoreServer();
