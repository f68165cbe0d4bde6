// The state of a dialog the platform runs itself (a property sheet, the colour dialog),
// found from its window. It is kept beside the window rather than in DWL_USER, which stays
// the caller's: hooks and callbacks are given the window and may use that slot as they
// would in any dialog.
#pragma once

#include "user/WindowApi.h"

#include <unordered_map>

namespace platform {

template <typename State>
class DialogStates {
public:
    static void Attach(HWND hwnd, State* state) { Map()[hwnd.value] = state; }
    static void Detach(HWND hwnd) { Map().erase(hwnd.value); }
    // After the run, whatever became of its window.
    static void Forget(const State* state)
    {
        std::erase_if(Map(), [state](const auto& entry) { return entry.second == state; });
    }
    // Null for a window that is not (or no longer) such a dialog.
    static State* Get(HWND hwnd)
    {
        auto found = Map().find(hwnd.value);
        return found == Map().end() ? nullptr : found->second;
    }

private:
    static std::unordered_map<DWORD, State*>& Map()
    {
        static std::unordered_map<DWORD, State*> states;
        return states;
    }
};

}  // namespace platform
