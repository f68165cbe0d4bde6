/*
 * Splits, copies and folds the key paths and value names that callers pass in. SplitKeyPath and
 * TakeValueName both measure the caller's text with BoundedLength, so an overlong or unterminated
 * input is rejected after at most limit + 1 code units. FoldName upper-cases one code unit at a
 * time through UpperCodeUnit, which sends the Latin Extended-A block on to UpperLatinExtendedA.
 */
#include "registry/KeyPath.h"

#include "registry/Registry.h"

namespace platform::registry {

namespace {

// Length of a caller's text, looking at no more than limit + 1 code units, so that a huge
// or unterminated text is rejected without being scanned to its end.
size_t BoundedLength(LPCWSTR text, size_t limit)
{
    // The result is at most limit + 1; limit + 1 means the text is too long.
    size_t length = 0;
    while (length <= limit && text[length])
        ++length;
    return length;
}

// Upper case of one code unit in the Latin Extended-A block, where the pairs alternate.
WCHAR UpperLatinExtendedA(WCHAR ch)
{
    // Example: 0x101 is odd in the first ranges, so it becomes 0x100; 0x13A is even in
    // 0x139..0x148, so it also drops by one, to 0x139.
    bool oddIsLower = (ch >= 0x100 && ch <= 0x12F) || (ch >= 0x132 && ch <= 0x137) ||
                      (ch >= 0x14A && ch <= 0x177);
    bool evenIsLower = (ch >= 0x139 && ch <= 0x148) || (ch >= 0x179 && ch <= 0x17E);
    if (oddIsLower && (ch & 1))
        return static_cast<WCHAR>(ch - 1);
    if (evenIsLower && !(ch & 1))
        return static_cast<WCHAR>(ch - 1);
    return ch;
}

WCHAR UpperCodeUnit(WCHAR ch)
{
    if (ch < 0x80)
        return (ch >= u'a' && ch <= u'z') ? static_cast<WCHAR>(ch - 0x20) : ch;
    // These ranges lie exactly 0x20 above their capitals; 0xF7 and final sigma 0x3C2 fall inside
    // them but are excluded.
    if ((ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) || (ch >= 0x3B1 && ch <= 0x3CB && ch != 0x3C2) ||
        (ch >= 0x430 && ch <= 0x44F) || (ch >= 0xFF41 && ch <= 0xFF5A))
        return static_cast<WCHAR>(ch - 0x20);
    if (ch == 0xFF)
        return 0x178;
    if (ch == 0x3C2)  // final sigma
        return 0x3A3;
    // 0x450..0x45F map to 0x400..0x40F, so 0x451 becomes 0x401.
    if (ch >= 0x450 && ch <= 0x45F)
        return static_cast<WCHAR>(ch - 0x50);
    if (ch >= 0x100 && ch <= 0x17F)
        return UpperLatinExtendedA(ch);
    return ch;
}

}  // namespace

bool SplitKeyPath(LPCWSTR path, std::vector<std::u16string>* names)
{
    // The list is cleared first, so it never keeps names from an earlier call, even when the path
    // fails.
    names->clear();
    if (!path)
        return true;
    size_t length = BoundedLength(path, REG_MAX_KEY_PATH);
    if (length > REG_MAX_KEY_PATH)
        return false;
    std::u16string_view rest(path, length);
    while (!rest.empty()) {
        // With no backslash left, find returns npos, and substr(0, npos) takes the whole remainder
        // as the last name.
        size_t slash = rest.find(u'\\');
        std::u16string_view name = rest.substr(0, slash);
        if (name.size() > REG_MAX_KEY_NAME)
            return false;
        if (!name.empty())
            names->emplace_back(name);
        // Example: "a\\\\b\\" gives the names "a" and "b"; the empty parts are skipped.
        rest = slash == std::u16string_view::npos ? std::u16string_view() : rest.substr(slash + 1);
    }
    return true;
}

bool TakeValueName(LPCWSTR name, std::u16string* result)
{
    result->clear();
    if (!name)
        return true;
    size_t length = BoundedLength(name, REG_MAX_VALUE_NAME);
    if (length > REG_MAX_VALUE_NAME)
        return false;
    // The length comes from BoundedLength, so the copy stops at the terminator.
    result->assign(name, length);
    return true;
}

std::u16string FoldName(std::u16string_view name)
{
    std::u16string folded(name);
    for (WCHAR& ch : folded)
        ch = UpperCodeUnit(ch);
    return folded;
}

}  // namespace platform::registry
