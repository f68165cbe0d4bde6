// The basic types, macros and result codes of the component object model.
#pragma once

#include "core/WinTypes.h"

using OLECHAR = WCHAR;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using LPCLSID = CLSID*;
using LPIID = IID*;

// Automation's boolean: true is all bits set.
using VARIANT_BOOL = SHORT;
// VARIANT_TRUE is -1 so that every bit of the SHORT is set, as the comment above says; a
// VARIANT_BOOL compared with 1 never equals true.
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Interface methods are plain virtual functions returning HRESULT.
#define STDMETHODCALLTYPE
// STDMETHODCALLTYPE expands to nothing. STDMETHODIMP and STDMETHODIMP_ therefore give only the
// return type of a method defined outside its class, while STDMETHOD and STDMETHOD_ add virtual
// for declarations inside the interface.
#define STDMETHODIMP HRESULT
#define STDMETHODIMP_(type) type
#define STDMETHOD(method) virtual HRESULT method
#define STDMETHOD_(type, method) virtual type method
// PURE expands to "= 0", so STDMETHOD(Name)(args) PURE declares a pure virtual method.
#define PURE = 0

constexpr HRESULT NOERROR = S_OK;

// Class contexts of CoCreateInstance; only in-process servers exist here.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
// CLSCTX_ALL is 0x17: both in-process bits plus the local and remote server bits.
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

// Threading models of CoInitializeEx.
constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

constexpr HRESULT MakeHresultFromWin32(DWORD error)
{
    // Only the low 16 bits of the error are kept, under the failure bit and the Win32 facility.
    // For example, error 2 gives 0x80070002, and error 0 maps to S_OK rather than to 0x80070000.
    return error == 0 ? S_OK : static_cast<HRESULT>((error & 0xFFFFu) | 0x80070000u);
}
#define HRESULT_FROM_WIN32(error) MakeHresultFromWin32(error)

// Each literal has its top bit set, and the cast turns it from an unsigned value into an HRESULT
// so that it compares directly with results returned by the calls.
constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);
constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8u);
constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9u);
constexpr HRESULT RPC_E_CHANGED_MODE = static_cast<HRESULT>(0x80010106u);
constexpr HRESULT REGDB_E_READREGDB = static_cast<HRESULT>(0x80040150u);
constexpr HRESULT REGDB_E_WRITEREGDB = static_cast<HRESULT>(0x80040151u);
constexpr HRESULT REGDB_E_KEYMISSING = static_cast<HRESULT>(0x80040152u);
constexpr HRESULT SELFREG_E_TYPELIB = static_cast<HRESULT>(0x80040200u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
