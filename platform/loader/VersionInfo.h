// Version information (RT_VERSION), in the platform's layout: a VS_VERSIONINFO block holding
// a VS_FIXEDFILEINFO, the StringFileInfo of one language ("040904B0": US English, UTF-16)
// and the VarFileInfo with its Translation.
//
// Not supported: GetFileVersionInfoW and GetFileVersionInfoSizeW (a program reads its own
// with FindResourceW(nullptr, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION)).
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <utility>
#include <vector>

#define RT_VERSION MAKEINTRESOURCEW(16)
constexpr WORD VS_VERSION_INFO = 1;
constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;
constexpr DWORD VS_FFI_FILEFLAGSMASK = 0x0000003F;
constexpr DWORD VOS__WINDOWS32 = 0x00000004;
constexpr DWORD VFT_APP = 0x00000001;
constexpr DWORD VFT_DLL = 0x00000002;

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

// Finds a value in a version block: "\" gives the VS_FIXEDFILEINFO (size in bytes),
// "\StringFileInfo\040904B0\NAME" a text (size in characters, its terminator counted),
// "\VarFileInfo\Translation" the language and code page pairs (size in bytes). Names are
// compared without case. A damaged block gives FALSE, never a read past the size that its
// first WORD gives.
BOOL VerQueryValueW(const void* block, LPCWSTR subBlock, void** buffer, UINT* length);

namespace platform {

// VerQueryValueW on a block of known size (a resource's bytes): nothing past blockSize is
// read, whatever the block says of itself.
BOOL QueryVersionValue(const void* block, size_t blockSize, LPCWSTR subBlock, void** buffer, UINT* length);

// What a script gives for a version resource.
struct VersionResource {
    WORD fileVersion[4] = {};
    WORD productVersion[4] = {};
    DWORD fileType = VFT_APP;
    std::vector<std::pair<std::u16string, std::u16string>> strings;  // name, text
};

// The language and code page of the one string table: US English, UTF-16.
inline constexpr char16_t kVersionLanguage[] = u"040904B0";
inline constexpr DWORD kVersionTranslation = 0x04B00409;

}  // namespace platform
