// The table behind every handle: a 32-bit value that names an object of one kind.
#pragma once

#include "core/WinTypes.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

enum class HandleKind : BYTE {
    None = 0,
    Window,
    RegistryKey,
    Module,
    Menu,
    Accelerators,
    Icon,
    Cursor,
    DeviceContext,
    Font,
    Brush,
    Pen,
    Bitmap,
    Region,
    Resource,
    Global,
    ImageList,
    Database,
    File,
    PropertyPage,
    Other,
};

// A handle value is (generation << 20) | index: index 0 is never used, so 0 stays the null
// handle, and the generation changes each time a slot is reused, so a handle kept after
// its object was closed does not reach the slot's next object. Bit 31 stays clear so
// handles never collide with the predefined registry roots.
class HandleTable {
public:
    static HandleTable& Instance();

    DWORD Add(HandleKind kind, std::shared_ptr<void> object);
    std::shared_ptr<void> Get(DWORD value, HandleKind kind) const;
    // Removes the entry; returns the object so the caller can finish with it after the
    // handle is already dead.
    std::shared_ptr<void> Remove(DWORD value, HandleKind kind);
    bool IsValid(DWORD value, HandleKind kind) const;
    size_t CountOf(HandleKind kind) const;

private:
    struct Slot {
        std::shared_ptr<void> object;
        HandleKind kind = HandleKind::None;
        WORD generation = 0;
    };
    static constexpr DWORD kIndexBits = 20;
    static constexpr DWORD kIndexMask = (1u << kIndexBits) - 1;
    static constexpr DWORD kGenerationMask = 0x7FF;

    const Slot* Find(DWORD value, HandleKind kind) const;

    mutable std::mutex mutex_;
    std::vector<Slot> slots_{1};
    std::vector<DWORD> free_;
};

// Typed access: Handles<Window>::Add(kind, ptr) -> HWND, Get(hwnd) -> Window*.
template <class Object, class Handle>
class TypedHandles {
public:
    explicit TypedHandles(HandleKind kind) : kind_(kind) {}

    Handle Add(std::shared_ptr<Object> object) const
    {
        return Handle(HandleTable::Instance().Add(kind_, std::move(object)));
    }
    std::shared_ptr<Object> Get(Handle handle) const
    {
        return std::static_pointer_cast<Object>(HandleTable::Instance().Get(handle.value, kind_));
    }
    std::shared_ptr<Object> Remove(Handle handle) const
    {
        return std::static_pointer_cast<Object>(HandleTable::Instance().Remove(handle.value, kind_));
    }
    bool IsValid(Handle handle) const { return HandleTable::Instance().IsValid(handle.value, kind_); }

private:
    HandleKind kind_;
};

}  // namespace platform
