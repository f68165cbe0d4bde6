// Accelerator tables: LoadAcceleratorsW, CreateAcceleratorTableW, DestroyAcceleratorTable,
// TranslateAcceleratorW.
//
// A virtual-key entry matches WM_KEYDOWN (or WM_SYSKEYDOWN) of its key when Shift, Ctrl
// and Alt are down exactly as its flags say; a character entry matches WM_CHAR of its
// character.
//
// Not supported: WM_INITMENU and WM_INITMENUPOPUP before the command; tables loaded from a
// module are not shared between loads (each load makes its own handle).
#include "user/AcceleratorApi.h"

#include "core/HandleTable.h"
#include "core/LastError.h"
#include "loader/ModuleList.h"
#include "user/InputApi.h"
#include "user/MessageQueue.h"
#include "user/Messages.h"

#include <vector>

namespace platform {

namespace {

struct Accelerators {
    std::vector<ACCEL> entries;
};

const TypedHandles<Accelerators, HACCEL> kTables(HandleKind::Accelerators);

bool Down(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

bool Matches(const ACCEL& entry, const MSG& msg)
{
    if (entry.fVirt & FVIRTKEY) {
        if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || msg.wParam != entry.key)
            return false;
        return Down(VK_SHIFT) == ((entry.fVirt & FSHIFT) != 0) && Down(VK_CONTROL) == ((entry.fVirt & FCONTROL) != 0) &&
               Down(VK_MENU) == ((entry.fVirt & FALT) != 0);
    }
    return (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) && msg.wParam == entry.key;
}

}  // namespace

}  // namespace platform

using namespace platform;

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name)
{
    ResourceName resourceName;
    if (!ResourceNameFrom(name, resourceName)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return HACCEL();
    }
    std::shared_ptr<const AcceleratorTable> table;
    {
        ModuleList& modules = ModuleList::Instance();
        std::lock_guard lock(modules.Mutex());
        auto module = modules.Get(instance);
        if (module)
            table = module->Resources().Accelerators(resourceName);
    }
    if (!table) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return HACCEL();
    }
    auto accelerators = std::make_shared<Accelerators>();
    for (const AcceleratorEntry& entry : table->entries)
        accelerators->entries.push_back(ACCEL{entry.fVirt, entry.key, entry.command});
    return kTables.Add(std::move(accelerators));
}

HACCEL CreateAcceleratorTableW(LPACCEL entries, int count)
{
    if (!entries || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HACCEL();
    }
    auto accelerators = std::make_shared<Accelerators>();
    accelerators->entries.assign(entries, entries + count);
    return kTables.Add(std::move(accelerators));
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    return kTables.Remove(table) ? TRUE : FALSE;
}

int TranslateAcceleratorW(HWND hwnd, HACCEL table, const MSG* msg)
{
    auto accelerators = kTables.Get(table);
    if (!accelerators || !msg || !IsWindow(hwnd)) {
        SetLastError(accelerators ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return 0;
    }
    for (const ACCEL& entry : accelerators->entries) {
        if (Matches(entry, *msg)) {
            SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
            return 1;
        }
    }
    return 0;
}
