// OpenClipboard, CloseClipboard, EmptyClipboard, SetClipboardData, GetClipboardData,
// IsClipboardFormatAvailable, GetClipboardOwner, CountClipboardFormats.
//
// The clipboard lives in this process only. Reading (GetClipboardData) and writing need it
// open, as on the platform; IsClipboardFormatAvailable does not.
//
// Not supported: delayed rendering (a null block), WM_RENDERFORMAT, WM_DESTROYCLIPBOARD,
// synthesised formats (CF_TEXT is not made from CF_UNICODETEXT), clipboard viewers.
#include "user/Clipboard.h"

#include "core/LastError.h"
#include "user/MessageQueue.h"

#include <map>

namespace {

constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418;

struct ClipboardState {
    bool open = false;
    HWND opener;
    HWND owner;
    std::map<UINT, HGLOBAL> blocks;
};

ClipboardState gClipboard;

void FreeBlocks()
{
    for (auto& [format, block] : gClipboard.blocks)
        GlobalFree(block);
    gClipboard.blocks.clear();
}

bool RequireOpen()
{
    if (gClipboard.open)
        return true;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
}

}  // namespace

BOOL OpenClipboard(HWND owner)
{
    if (gClipboard.open || (owner && !IsWindow(owner))) {
        SetLastError(gClipboard.open ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    gClipboard.open = true;
    gClipboard.opener = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!RequireOpen())
        return FALSE;
    gClipboard.open = false;
    gClipboard.opener = HWND();
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!RequireOpen())
        return FALSE;
    FreeBlocks();
    gClipboard.owner = gClipboard.opener;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    if (!RequireOpen())
        return HANDLE();
    HGLOBAL block(data);
    if (!block || format == 0 || (GlobalSize(block) == 0 && !GlobalLock(block))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HANDLE();
    }
    auto existing = gClipboard.blocks.find(format);
    if (existing != gClipboard.blocks.end() && existing->second != block)
        GlobalFree(existing->second);
    gClipboard.blocks[format] = block;
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    if (!RequireOpen())
        return HANDLE();
    auto found = gClipboard.blocks.find(format);
    return found == gClipboard.blocks.end() ? HANDLE() : HANDLE(found->second);
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    return gClipboard.blocks.count(format) ? TRUE : FALSE;
}

HWND GetClipboardOwner()
{
    return gClipboard.owner && IsWindow(gClipboard.owner) ? gClipboard.owner : HWND();
}

int CountClipboardFormats()
{
    return static_cast<int>(gClipboard.blocks.size());
}
