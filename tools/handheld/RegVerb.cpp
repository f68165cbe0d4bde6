// handheld reg: query, set and delete values and keys of the device registry.
//
// Output of query, one line a value: NAME<TAB>TYPE<TAB>DATA, the unnamed value as
// "(Default)"; after the values, one line a subkey: its full path ending in a backslash.
// Control characters in names and texts are written as \n, \r, \t or \xHH so that each value
// stays on its line.
#include "tools/handheld/Verbs.h"

#include "core/WideText.h"
#include "registry/Registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Status 1 also covers every registry failure except ERROR_INVALID_PARAMETER, which Failure turns
// into status 2.
constexpr int kNotFound = 1;
constexpr int kUsage = 2;

const char kUsageText[] =
    "usage: handheld [--device DIR] reg query KEY [VALUE]\n"
    "       handheld [--device DIR] reg set KEY VALUE TYPE DATA\n"
    "       handheld [--device DIR] reg delete KEY [VALUE]\n"
    "\n"
    "KEY is ROOT\\PATH with ROOT one of HKCU, HKLM, HKCR, HKEY_CURRENT_USER,\n"
    "HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT. VALUE \"\" or (Default) is the unnamed value.\n"
    "'handheld reg query|set|delete --help' tells more. Exit status: 0 done, 1 not found\n"
    "or the registry failed, 2 wrong usage.\n";

const char kQueryHelp[] =
    "usage: handheld [--device DIR] reg query KEY [VALUE]\n"
    "\n"
    "Prints the value, or all values of the key and then its subkeys, one a line:\n"
    "  NAME<TAB>TYPE<TAB>DATA      (Default) names the unnamed value\n"
    "  ROOT\\PATH\\SUBKEY\\          a subkey\n"
    "DATA: REG_DWORD and REG_QWORD in decimal; REG_SZ, REG_EXPAND_SZ as text up to the\n"
    "first NUL, REG_MULTI_SZ as its texts joined by \\0; everything else, and numbers of\n"
    "the wrong size, as hex bytes separated by spaces. Control characters appear as\n"
    "\\n, \\r, \\t or \\xHH.\n";

const char kSetHelp[] =
    "usage: handheld [--device DIR] reg set KEY VALUE TYPE DATA\n"
    "\n"
    "Writes the value, creating the key when it is missing. TYPE and DATA:\n"
    "  REG_DWORD      a number 0..4294967295, decimal or 0x hex\n"
    "  REG_QWORD      a number 0..18446744073709551615, decimal or 0x hex\n"
    "  REG_SZ         the text (UTF-8), written with its terminating NUL\n"
    "  REG_EXPAND_SZ  as REG_SZ\n"
    "  REG_BINARY     hex bytes: \"01 02 ff\" or \"0102ff\"; \"\" for no bytes\n";

const char kDeleteHelp[] =
    "usage: handheld [--device DIR] reg delete KEY [VALUE]\n"
    "\n"
    "Deletes the value, or without VALUE the key with all its subkeys and values.\n";

bool IsHelp(const char* argument)
{
    return !std::strcmp(argument, "--help") || !std::strcmp(argument, "-h");
}

// format must hold exactly one %s, which receives detail; the full usage text follows.
int UsageError(const char* format, const char* detail)
{
    std::fprintf(stderr, "handheld reg: ");
    std::fprintf(stderr, format, detail);
    std::fprintf(stderr, "\n%s", kUsageText);
    return kUsage;
}

// A key as written on the command line.
struct KeyName {
    HKEY root = nullptr;
    std::string rootName;  // the long form, for output
    std::string path;      // below the root, without leading or trailing backslashes
    // A key with an empty path shows as its root alone.
    std::string Display() const { return path.empty() ? rootName : rootName + "\\" + path; }
};

bool ParseKey(const char* text, KeyName* key)
{
    struct Root {
        const char* shortName;
        const char* longName;
        HKEY key;
    };
    static const Root kRoots[] = {
        {"HKCU", "HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKLM", "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKCR", "HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    };
    std::string whole = text;
    size_t slash = whole.find('\\');
    // Without a backslash, substr up to npos takes the whole text as the root.
    std::string root = whole.substr(0, slash);
    for (const Root& candidate : kRoots) {
        if (strcasecmp(root.c_str(), candidate.shortName) && strcasecmp(root.c_str(), candidate.longName))
            continue;
        key->root = candidate.key;
        key->rootName = candidate.longName;
        key->path = slash == std::string::npos ? std::string() : whole.substr(slash + 1);
        while (!key->path.empty() && key->path.back() == '\\')
            key->path.pop_back();
        return true;
    }
    return false;
}

// The value name on the command line: "" and (Default) are the unnamed value.
std::u16string ValueName(const char* text)
{
    // Only the exact spelling (Default) is matched. "" gives an empty name through the conversion
    // anyway.
    return !std::strcmp(text, "(Default)") ? std::u16string() : platform::Utf8ToUtf16(text);
}

const char* ErrorText(LONG status)
{
    switch (status) {
    case ERROR_FILE_NOT_FOUND:
        return "not found";
    case ERROR_INVALID_PARAMETER:
        return "a name or the data is too long";
    case ERROR_ACCESS_DENIED:
        return "access denied";
    case ERROR_SHARING_VIOLATION:
        return "the registry is busy (another process writes)";
    case ERROR_DISK_FULL:
        return "the disk is full";
    case ERROR_BADDB:
        return "the registry file is damaged";
    case ERROR_KEY_DELETED:
        return "the key was deleted meanwhile";
    case ERROR_PATH_NOT_FOUND:
        return "no device directory";
    default:
        return "the registry failed";
    }
}

int Failure(LONG status, const std::string& what)
{
    std::fprintf(stderr, "handheld reg: %s: %s (error %d)\n", what.c_str(), ErrorText(status),
                 static_cast<int>(status));
    // An overlong name or data is treated as a usage matter, status 2; every other failure gives
    // 1.
    return status == ERROR_INVALID_PARAMETER ? kUsage : kNotFound;
}

// Writes text with control characters escaped, so that it stays on one line.
std::string Escaped(const std::string& text)
{
    // Bytes from 0x80 upward pass untouched, so multi-byte UTF-8 characters survive. Other control
    // bytes and DEL become \xHH, for example 0x1B becomes \x1b.
    std::string out;
    for (unsigned char ch : text) {
        if (ch == '\n')
            out += "\\n";
        else if (ch == '\r')
            out += "\\r";
        else if (ch == '\t')
            out += "\\t";
        else if (ch < 0x20 || ch == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", ch);
            out += hex;
        } else
            out += static_cast<char>(ch);
    }
    return out;
}

std::string TypeName(DWORD type)
{
    switch (type) {
    case REG_NONE:
        return "REG_NONE";
    case REG_SZ:
        return "REG_SZ";
    case REG_EXPAND_SZ:
        return "REG_EXPAND_SZ";
    case REG_BINARY:
        return "REG_BINARY";
    case REG_DWORD:
        return "REG_DWORD";
    case REG_DWORD_BIG_ENDIAN:
        return "REG_DWORD_BIG_ENDIAN";
    case REG_LINK:
        return "REG_LINK";
    case REG_MULTI_SZ:
        return "REG_MULTI_SZ";
    case REG_QWORD:
        return "REG_QWORD";
    default:
        // An unknown type is shown as its decimal number.
        return std::to_string(type);
    }
}

std::string HexBytes(const std::vector<BYTE>& bytes)
{
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char hex[4];
        // Four bytes hold " ff" plus its NUL. The space goes only between bytes, and no bytes give
        // "".
        std::snprintf(hex, sizeof hex, i ? " %02x" : "%02x", bytes[i]);
        out += hex;
    }
    return out;
}

// The code units of a stored text; an odd last byte is dropped.
std::u16string Units(const std::vector<BYTE>& bytes)
{
    // Takes size / 2 units, so 5 bytes give 2 units and the copy never reads past the vector.
    std::u16string units(bytes.size() / 2, u'\0');
    if (!units.empty())
        std::memcpy(units.data(), bytes.data(), units.size() * 2);
    return units;
}

std::string TextData(const std::vector<BYTE>& bytes)
{
    std::u16string units = Units(bytes);
    // The text ends at the first NUL; without one the whole text is shown.
    return Escaped(platform::Utf16ToUtf8(units.substr(0, units.find(u'\0'))));
}

// The texts of a REG_MULTI_SZ, up to the empty text that ends the list.
std::string MultiTextData(const std::vector<BYTE>& bytes)
{
    // Units a\0b\0\0 print as a\0b, with the separator written as a backslash and 0. The first
    // empty text ends the list, and a last text without a NUL is still taken.
    std::u16string units = Units(bytes);
    std::string out;
    size_t start = 0;
    while (start < units.size()) {
        size_t end = units.find(u'\0', start);
        if (end == start)
            break;
        if (start)
            out += "\\0";
        out += Escaped(platform::Utf16ToUtf8(units.substr(start, end == std::u16string::npos ? end : end - start)));
        start = end == std::u16string::npos ? units.size() : end + 1;
    }
    return out;
}

std::string FormatData(DWORD type, const std::vector<BYTE>& bytes)
{
    if ((type == REG_DWORD || type == REG_DWORD_BIG_ENDIAN) && bytes.size() == 4) {
        // Byte 3 (byte 0 for big-endian) is widened to DWORD before the 24-bit shift so it never
        // shifts into an int's sign bit. Little-endian 01 00 00 80 gives 2147483649, and any size
        // but 4 falls through to hex.
        DWORD number = type == REG_DWORD ? DWORD(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | DWORD(bytes[3]) << 24)
                                         : DWORD(bytes[3] | bytes[2] << 8 | bytes[1] << 16 | DWORD(bytes[0]) << 24);
        return std::to_string(number);
    }
    if (type == REG_QWORD && bytes.size() == 8) {
        ULONGLONG number = 0;
        // Builds the little-endian value from the most significant byte down; any size but 8
        // prints as hex.
        for (int i = 7; i >= 0; --i)
            number = (number << 8) | bytes[static_cast<size_t>(i)];
        return std::to_string(number);
    }
    if (type == REG_SZ || type == REG_EXPAND_SZ)
        return TextData(bytes);
    if (type == REG_MULTI_SZ)
        return MultiTextData(bytes);
    return HexBytes(bytes);
}

void PrintValue(const std::u16string& name, DWORD type, const std::vector<BYTE>& bytes)
{
    std::string shown = name.empty() ? "(Default)" : Escaped(platform::Utf16ToUtf8(name));
    std::printf("%s\t%s\t%s\n", shown.c_str(), TypeName(type).c_str(), FormatData(type, bytes).c_str());
}

LONG ReadValue(HKEY key, const std::u16string& name, DWORD* type, std::vector<BYTE>* bytes)
{
    // Asks the size, then reads; a value that grew in between is asked for again.
    for (;;) {
        // The first call, without a buffer, only asks the size. The second reads into a buffer of
        // that size.
        DWORD size = 0;
        LONG status = RegQueryValueExW(key, name.c_str(), nullptr, type, nullptr, &size);
        if (status != ERROR_SUCCESS)
            return status;
        bytes->assign(size, 0);
        status = RegQueryValueExW(key, name.c_str(), nullptr, type, bytes->data(), &size);
        // ERROR_MORE_DATA means the value grew between the two calls, so the loop asks again.
        // Otherwise the vector is cut to the size actually returned.
        if (status != ERROR_MORE_DATA) {
            bytes->resize(size);
            return status;
        }
    }
}

LONG PrintAllValues(HKEY key)
{
    // One extra character leaves room for the terminator. length is both the buffer size in
    // characters and the returned name length, so it is reset on every pass.
    std::vector<WCHAR> name(REG_MAX_VALUE_NAME + 1);
    std::vector<BYTE> bytes;
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size()), type = 0, size = 0;
        LONG status = RegEnumValueW(key, index, name.data(), &length, nullptr, &type, nullptr, &size);
        if (status == ERROR_NO_MORE_ITEMS)
            return ERROR_SUCCESS;
        if (status != ERROR_SUCCESS)
            return status;
        // The name is built from the returned length, not from a terminator.
        std::u16string valueName(name.data(), length);
        // Data are read again by name through ReadValue. Any failure, such as a value deleted in
        // between, stops the listing with that status.
        if ((status = ReadValue(key, valueName, &type, &bytes)) != ERROR_SUCCESS)
            return status;
        PrintValue(valueName, type, bytes);
    }
}

LONG PrintSubkeys(HKEY key, const std::string& display)
{
    WCHAR name[REG_MAX_KEY_NAME + 1];
    for (DWORD index = 0;; ++index) {
        // Reset on each pass because the call overwrites length with the name's length.
        DWORD length = REG_MAX_KEY_NAME + 1;
        LONG status = RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            return ERROR_SUCCESS;
        if (status != ERROR_SUCCESS)
            return status;
        std::string subkey = Escaped(platform::Utf16ToUtf8(std::u16string_view(name, length)));
        // The trailing backslash sets subkey lines apart from the tab-separated value lines.
        std::printf("%s\\%s\\\n", display.c_str(), subkey.c_str());
    }
}

int Query(const KeyName& keyName, const char* value)
{
    HKEY key = nullptr;
    std::u16string path = platform::Utf8ToUtf16(keyName.path);
    LONG status = RegOpenKeyExW(keyName.root, path.c_str(), 0, KEY_READ, &key);
    if (status != ERROR_SUCCESS)
        return Failure(status, "key " + keyName.Display());
    // A given VALUE, even "", reads only that value. Otherwise the values are printed, then the
    // subkeys, and the subkeys only when the values succeeded.
    if (value) {
        DWORD type = 0;
        std::vector<BYTE> bytes;
        std::u16string name = ValueName(value);
        status = ReadValue(key, name, &type, &bytes);
        if (status == ERROR_SUCCESS)
            PrintValue(name, type, bytes);
    } else if ((status = PrintAllValues(key)) == ERROR_SUCCESS) {
        status = PrintSubkeys(key, keyName.Display());
    }
    // The key is closed once on every path before the outcome is reported.
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return Failure(status, value ? "value " + std::string(value) + " of " + keyName.Display() : keyName.Display());
    return 0;
}

bool ParseNumber(const char* text, ULONGLONG limit, ULONGLONG* number)
{
    // strtoull would accept leading blanks and a sign, and it turns "-1" into the largest value,
    // so these are refused before parsing.
    if (!*text || *text == '-' || *text == '+' || *text == ' ')
        return false;
    // "0x" alone is refused. A sign or blank after 0x is refused after parsing.
    bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex && !text[2])
        return false;
    // Reset so that ERANGE reflects only this call.
    errno = 0;
    char* end = nullptr;
    unsigned long long parsed = std::strtoull(hex ? text + 2 : text, &end, hex ? 16 : 10);
    // The whole text must be used and fit the limit. For example 0xFFFFFFFF passes for REG_DWORD,
    // while 4294967296 or "12 " is refused.
    if (errno || *end || parsed > limit || (hex && (text[2] == '-' || text[2] == '+' || text[2] == ' ')))
        return false;
    *number = parsed;
    return true;
}

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Hex bytes, written as pairs of digits with or without spaces between the pairs.
bool ParseHexBytes(const char* text, std::vector<BYTE>* bytes)
{
    // Blanks between pairs are skipped, but each pair's digits must be adjacent. "0102 ff" gives
    // 01 02 ff, "1 2" and odd digit counts fail, and "" gives no bytes.
    for (const char* at = text; *at;) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        int high = HexDigit(at[0]);
        // Checks the second digit only when the first is hex, so at[1] is at worst the terminator.
        int low = high < 0 ? -1 : HexDigit(at[1]);
        if (low < 0)
            return false;
        bytes->push_back(static_cast<BYTE>(high << 4 | low));
        at += 2;
    }
    return true;
}

// Turns TYPE and DATA of the command line into the value's type and bytes; 0 on success,
// otherwise the usage error already reported.
int ParseData(const char* typeName, const char* data, DWORD* type, std::vector<BYTE>* bytes)
{
    ULONGLONG number = 0;
    if (!strcasecmp(typeName, "REG_DWORD") || !strcasecmp(typeName, "REG_QWORD")) {
        bool quad = !strcasecmp(typeName, "REG_QWORD");
        if (!ParseNumber(data, quad ? ~0ull : 0xFFFFFFFFull, &number))
            return UsageError("'%s' is not a number that fits the type (decimal or 0x hex)", data);
        *type = quad ? REG_QWORD : REG_DWORD;
        // Stored least significant byte first: 0x01020304 becomes 04 03 02 01.
        for (int i = 0; i < (quad ? 8 : 4); ++i)
            bytes->push_back(static_cast<BYTE>(number >> (8 * i)));
        return 0;
    }
    if (!strcasecmp(typeName, "REG_SZ") || !strcasecmp(typeName, "REG_EXPAND_SZ")) {
        *type = !strcasecmp(typeName, "REG_SZ") ? REG_SZ : REG_EXPAND_SZ;
        std::u16string text = platform::Utf8ToUtf16(data);
        const BYTE* start = reinterpret_cast<const BYTE*>(text.c_str());
        // The size counts the terminator taken from c_str, so "ab" is written as six bytes.
        bytes->assign(start, start + (text.size() + 1) * sizeof(WCHAR));
        return 0;
    }
    if (!strcasecmp(typeName, "REG_BINARY")) {
        *type = REG_BINARY;
        if (!ParseHexBytes(data, bytes))
            return UsageError("'%s' is not a list of hex bytes such as \"01 02 ff\" or \"0102ff\"", data);
        return 0;
    }
    return UsageError("unknown type '%s' (REG_DWORD, REG_QWORD, REG_SZ, REG_EXPAND_SZ or REG_BINARY)", typeName);
}

int Set(const KeyName& keyName, const char* value, const char* typeName, const char* data)
{
    DWORD type = 0;
    std::vector<BYTE> bytes;
    // Parsing comes before the key is opened, so a bad TYPE or DATA leaves the registry unchanged.
    if (int usage = ParseData(typeName, data, &type, &bytes))
        return usage;
    HKEY key = nullptr;
    std::u16string path = platform::Utf8ToUtf16(keyName.path);
    LONG status = RegCreateKeyExW(keyName.root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                                  &key, nullptr);
    if (status != ERROR_SUCCESS)
        return Failure(status, "key " + keyName.Display());
    status = RegSetValueExW(key, ValueName(value).c_str(), 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? 0 : Failure(status, "value " + std::string(value) + " of " + keyName.Display());
}

int Delete(const KeyName& keyName, const char* value)
{
    std::u16string path = platform::Utf8ToUtf16(keyName.path);
    // Without VALUE the key itself is deleted.
    if (!value) {
        // Trailing backslashes were already stripped, so "HKLM\" is refused here too.
        if (keyName.path.empty())
            return UsageError("%s is a root; a root cannot be deleted", keyName.rootName.c_str());
        LONG status = RegDeleteKeyW(keyName.root, path.c_str());
        return status == ERROR_SUCCESS ? 0 : Failure(status, "key " + keyName.Display());
    }
    HKEY key = nullptr;
    LONG status = RegOpenKeyExW(keyName.root, path.c_str(), 0, KEY_WRITE, &key);
    if (status != ERROR_SUCCESS)
        return Failure(status, "key " + keyName.Display());
    status = RegDeleteValueW(key, ValueName(value).c_str());
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? 0 : Failure(status, "value " + std::string(value) + " of " + keyName.Display());
}

struct SubVerb {
    const char* name;
    // Counts exclude the sub-verb itself: query and delete take KEY and an optional VALUE, set
    // takes all four.
    int minArguments;  // after the sub-verb
    int maxArguments;
    const char* help;
};

const SubVerb kSubVerbs[] = {
    {"query", 1, 2, kQueryHelp},
    {"set", 4, 4, kSetHelp},
    {"delete", 1, 2, kDeleteHelp},
};

int Run(const SubVerb& verb, int count, char** arguments)
{
    KeyName key;
    // arguments[0] is KEY; the count check has already guaranteed at least one argument.
    if (!ParseKey(arguments[0], &key))
        return UsageError("'%s' does not begin with HKCU, HKLM, HKCR or their long names", arguments[0]);
    // For set the count is 4, so value is never null there.
    const char* value = count > 1 ? arguments[1] : nullptr;
    if (!std::strcmp(verb.name, "query"))
        return Query(key, value);
    if (!std::strcmp(verb.name, "set"))
        return Set(key, value, arguments[2], arguments[3]);
    return Delete(key, value);
}

}  // namespace

int RegVerb(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "%s", kUsageText);
        return kUsage;
    }
    if (IsHelp(argv[1])) {
        std::printf("%s", kUsageText);
        return 0;
    }
    for (const SubVerb& verb : kSubVerbs) {
        // Sub-verb names are matched case-sensitively.
        if (std::strcmp(argv[1], verb.name))
            continue;
        int count = argc - 2;
        // Help is recognized only as the first argument after the sub-verb, and before the count
        // check, so "reg set --help" works.
        if (count > 0 && IsHelp(argv[2])) {
            std::printf("%s", verb.help);
            return 0;
        }
        if (count < verb.minArguments || count > verb.maxArguments) {
            std::fprintf(stderr, "handheld reg %s: wrong number of arguments\n%s", verb.name, verb.help);
            return kUsage;
        }
        // The registry is closed only after a sub-verb ran, whatever its status; usage errors
        // above return without it.
        int status = Run(verb, count, argv + 2);
        platform::CloseRegistry();  // folds the write-ahead log back into the file
        return status;
    }
    return UsageError("unknown sub-verb '%s'", argv[1]);
}
