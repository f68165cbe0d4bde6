/*
 * Converts GUIDs to and from their 39-character braced text form. Both directions go through a
 * 16-byte view: GuidToBytes lays out Data1 to Data3 most significant byte first, and GuidFromBytes
 * reverses that. kBytePositions maps each byte to the index of its first hex digit in the text.
 * StringFromGUID2 writes dashes first and then the digit pairs. CLSIDFromString checks the whole
 * shape before it decodes anything, so malformed text leaves the output GUID untouched.
 */
#include "com/Guid.h"

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// Positions of the 16 bytes' first hex digits in "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
constexpr int kBytePositions[16] = {1, 3, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 29, 31, 33, 35};

void GuidToBytes(REFGUID guid, BYTE bytes[16])
{
    // The text shows Data1..Data3 as numbers, most significant digit first.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<BYTE>(guid.Data1 >> (24 - 8 * i));
    bytes[4] = static_cast<BYTE>(guid.Data2 >> 8);
    bytes[5] = static_cast<BYTE>(guid.Data2);
    bytes[6] = static_cast<BYTE>(guid.Data3 >> 8);
    bytes[7] = static_cast<BYTE>(guid.Data3);
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = guid.Data4[i];
}

GUID GuidFromBytes(const BYTE bytes[16])
{
    GUID guid{};
    for (int i = 0; i < 4; ++i)
        guid.Data1 = (guid.Data1 << 8) | bytes[i];
    guid.Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
    guid.Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = bytes[8 + i];
    return guid;
}

int HexValue(OLECHAR ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    return -1;
}

bool IsDashPosition(int i)
{
    // Indices 9, 14, 19 and 24 are the dashes between the digit groups of 8, 4, 4, 4 and 12
    // digits.
    return i == 9 || i == 14 || i == 19 || i == 24;
}

}  // namespace

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size)
{
    // A null or short buffer returns 0 before anything is written, so the caller's buffer keeps
    // its contents.
    if (!buffer || size < kGuidTextLength)
        return 0;
    BYTE bytes[16];
    GuidToBytes(guid, bytes);
    buffer[0] = u'{';
    // Every slot between the braces is set to a dash first; the digit loop then overwrites all of
    // them except the four dash positions.
    for (int i = 1; i < kGuidTextLength - 2; ++i)
        buffer[i] = u'-';
    for (int i = 0; i < 16; ++i) {
        buffer[kBytePositions[i]] = kHexDigits[bytes[i] >> 4];
        buffer[kBytePositions[i] + 1] = kHexDigits[bytes[i] & 0xF];
    }
    buffer[kGuidTextLength - 2] = u'}';
    buffer[kGuidTextLength - 1] = 0;
    return kGuidTextLength;
}

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid)
{
    if (!text || !clsid)
        return E_INVALIDARG;
    // Check the shape first, reading no further than the terminator.
    for (int i = 0; i < kGuidTextLength - 1; ++i) {
        OLECHAR ch = text[i];
        // Index 0 must be '{', index 37 '}', the four dash indices '-', and every other index a
        // hex digit in either case. A terminator inside the text matches none of these, so the
        // loop stops there and never reads past it.
        bool ok = i == 0 ? ch == u'{' : i == kGuidTextLength - 2 ? ch == u'}' : IsDashPosition(i) ? ch == u'-' : HexValue(ch) >= 0;
        if (!ok)
            return CO_E_CLASSSTRING;
    }
    // Index 38 must be the terminator, so any trailing character is rejected.
    if (text[kGuidTextLength - 1] != 0)
        return CO_E_CLASSSTRING;
    BYTE bytes[16];
    // HexValue cannot return -1 here, because the loop above checked every digit position.
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<BYTE>(HexValue(text[kBytePositions[i]]) << 4 | HexValue(text[kBytePositions[i] + 1]));
    *clsid = GuidFromBytes(bytes);
    return NOERROR;
}

HRESULT IIDFromString(LPCOLESTR text, LPIID iid)
{
    // IID and CLSID are the same GUID type, so IID text is parsed exactly like class text.
    return CLSIDFromString(text, iid);
}
