// Cursors: LoadCursorW, SetCursor, GetCursor, ShowCursor.
//
// The handheld shows no arrow; the only cursor that shows is the wait cursor, which the
// display draws over the screen while it is set.
//
// Not supported: cursors from resources (LoadCursorW with an instance returns null),
// cursor shapes other than the arrow and the wait cursor.
#include "core/HandleTable.h"
#include "core/LastError.h"
#include "user/DisplayLink.h"
#include "user/InputApi.h"

namespace platform {

namespace {

struct Cursor {
    WORD id;
};

const TypedHandles<Cursor, HCURSOR> kCursors(HandleKind::Cursor);

HCURSOR SystemCursor(WORD id)
{
    static HCURSOR arrow = kCursors.Add(std::make_shared<Cursor>(Cursor{32512}));
    static HCURSOR wait = kCursors.Add(std::make_shared<Cursor>(Cursor{32514}));
    return id == 32514 ? wait : arrow;
}

HCURSOR gCurrent;

}  // namespace

}  // namespace platform

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name)
{
    if (instance || !IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return HCURSOR();
    }
    WORD id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    if (id != 32512 && id != 32514) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return HCURSOR();
    }
    return platform::SystemCursor(id);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = platform::gCurrent;
    platform::gCurrent = cursor;
    platform::DisplayLink::ShowWaitCursor(cursor && cursor == platform::SystemCursor(32514));
    return old;
}

HCURSOR GetCursor()
{
    return platform::gCurrent;
}

int ShowCursor(BOOL show)
{
    static int count = 0;
    count += show ? 1 : -1;
    return count;
}
