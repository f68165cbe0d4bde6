// Accelerator tables: keys that become WM_COMMAND.
#pragma once

#include "core/WinTypes.h"

struct MSG;

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
using LPACCEL = ACCEL*;

// The accelerator table resource of a module (a null module is the program itself).
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
HACCEL CreateAcceleratorTableW(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// When the message is a key of the table, sends WM_COMMAND (high word 1) with the
// command to the window and returns TRUE; the message is then not to be dispatched.
int TranslateAcceleratorW(HWND hwnd, HACCEL table, const MSG* msg);
