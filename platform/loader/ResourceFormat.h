// The layout of the resource data that vkrc embeds in a module and the loader reads back.
//
// A module exports one array, VarnockResources, holding a directory followed by the bytes
// of each resource. All numbers are little-endian.
//
//   header   magic "VKRS", DWORD version (1), DWORD entry count, DWORD total size
//   entries  WORD type, WORD name kind (0 number, 1 text), DWORD name (the number, or the
//            offset of the text: WORD length, then that many UTF-16 units, upper case),
//            DWORD data offset, DWORD data size
//   data     each resource starts on a 4-byte boundary
//
// The resources themselves are in the platform's own binary layouts: RT_STRING blocks of
// 16 counted strings (block n holds the strings 16(n-1) .. 16n-1), menu templates
// (MENUITEMTEMPLATE), accelerator entries of 8 bytes, dialog templates (DLGTEMPLATE with
// DLGITEMTEMPLATE items), bitmaps as a BITMAPINFOHEADER with 32-bit bottom-up BGRA pixels
// (alpha 0 marks a transparent pixel, 255 an opaque one), icon images as a
// BITMAPINFOHEADER of twice the height with 32-bit pixels followed by the 1-bit AND mask,
// icon groups as a GRPICONDIR naming their RT_ICON images, and version information as a
// VS_VERSIONINFO block (VersionInfo.h).
#pragma once

#include "core/WinTypes.h"

namespace platform::resfmt {

constexpr char kMagic[4] = {'V', 'K', 'R', 'S'};
constexpr DWORD kVersion = 1;
constexpr size_t kHeaderSize = 16;
constexpr size_t kEntrySize = 16;
constexpr WORD kNameIsNumber = 0;
constexpr WORD kNameIsText = 1;
// The exported symbol that holds the data.
constexpr const char* kSymbol = "VarnockResources";

// Resource types, as the platform numbers them.
constexpr WORD kTypeCursor = 1;
constexpr WORD kTypeBitmap = 2;
constexpr WORD kTypeIcon = 3;
constexpr WORD kTypeMenu = 4;
constexpr WORD kTypeDialog = 5;
constexpr WORD kTypeString = 6;
constexpr WORD kTypeAccelerator = 9;
constexpr WORD kTypeGroupIcon = 14;
constexpr WORD kTypeVersion = 16;

// Menu item flags in a menu template.
constexpr WORD kMenuGrayed = 0x0001;
constexpr WORD kMenuDisabled = 0x0002;
constexpr WORD kMenuChecked = 0x0008;
constexpr WORD kMenuPopup = 0x0010;
constexpr WORD kMenuBarBreak = 0x0020;
constexpr WORD kMenuBreak = 0x0040;
constexpr WORD kMenuEnd = 0x0080;
constexpr WORD kMenuSeparator = 0x0800;
constexpr WORD kMenuHelp = 0x4000;

// The flag that marks the last entry of an accelerator table.
constexpr WORD kAcceleratorLast = 0x0080;

// Dialog template details.
constexpr DWORD kDialogSetFont = 0x40;  // DS_SETFONT: a point size and face follow the caption
constexpr WORD kOrdinalMarker = 0xFFFF;  // a sz_Or_Ord that holds a number

// The predefined control classes that a dialog item names by atom.
struct ControlAtom {
    WORD atom;
    const char16_t* name;
};
constexpr ControlAtom kControlAtoms[] = {
    {0x0080, u"BUTTON"}, {0x0081, u"EDIT"},      {0x0082, u"STATIC"},
    {0x0083, u"LISTBOX"}, {0x0084, u"SCROLLBAR"}, {0x0085, u"COMBOBOX"},
};

constexpr size_t kBitmapInfoHeaderSize = 40;
constexpr size_t kGroupIconHeaderSize = 6;
constexpr size_t kGroupIconEntrySize = 14;
// Images larger than this on either side are refused.
constexpr int kMaxImageSide = 4096;

}  // namespace platform::resfmt
