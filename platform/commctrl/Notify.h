// WM_NOTIFY: the header every common control's notification starts with, the codes shared
// by all controls, and the helper that sends a notification to a control's parent.
#pragma once

#include "user/WindowApi.h"

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

// Codes every control may send; each control's own codes live in its header.
constexpr UINT NM_FIRST = 0u;
constexpr UINT NM_OUTOFMEMORY = NM_FIRST - 1;
constexpr UINT NM_CLICK = NM_FIRST - 2;
constexpr UINT NM_DBLCLK = NM_FIRST - 3;
constexpr UINT NM_RETURN = NM_FIRST - 4;
constexpr UINT NM_RCLICK = NM_FIRST - 5;
constexpr UINT NM_RDBLCLK = NM_FIRST - 6;
constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;
constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 12;

namespace platform {

// Fills the header's sender fields (window, identifier, code) and sends WM_NOTIFY to the
// control's parent; returns the parent's answer (0 when the control has no parent).
LRESULT SendNotify(HWND control, UINT code, NMHDR* header);

}  // namespace platform
