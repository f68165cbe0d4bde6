// The dialog item functions: SetDlgItemTextW, GetDlgItemTextW, SetDlgItemInt, GetDlgItemInt,
// CheckDlgButton, IsDlgButtonChecked, CheckRadioButton, SendDlgItemMessageW. Each finds the
// control with GetDlgItem and fails (FALSE, 0, an empty text) when there is none.
#include "core/LastError.h"
#include "user/DialogApi.h"
#include "user/WindowTree.h"

#include <climits>
#include <string>

namespace {

bool IsBlank(char16_t ch)
{
    return ch == u' ' || ch == u'\t';
}

// Blanks, an optional sign, decimal digits, blanks; anything else, or a number out of the
// range of the type, does not translate.
bool ParseInteger(const std::u16string& text, bool isSigned, long long& value)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        // A minus sign fails in unsigned mode, while a plus sign is accepted in both modes.
        if (negative && !isSigned)
            return false;
        ++i;
    }
    size_t digits = i;
    unsigned long long magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - u'0');
        // Checking after each digit keeps the 64-bit magnitude from overflowing on long digit
        // runs; "4294967296" fails here in both modes.
        if (magnitude > UINT_MAX)
            return false;
    }
    // A sign or blanks with no digits, such as "-" or "  ", does not translate.
    if (i == digits)
        return false;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i != text.size())
        return false;
    value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    // Signed mode takes -2147483648 to 2147483647, so "2147483648" fails; unsigned mode takes up
    // to 4294967295.
    return isSigned ? value >= INT_MIN && value <= INT_MAX : true;
}

std::u16string ToText(UINT value, bool isSigned)
{
    // Signed mode reads the bits as an int, so 0xFFFFFFFF is written as "-1".
    std::string digits = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // The buffer is emptied first, so a missing control still leaves an empty string.
    buffer[0] = 0;
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(GetWindowTextW(item, buffer, size)) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    return SetDlgItemTextW(dialog, id, ToText(value, isSigned != FALSE).c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    // translated starts FALSE, so every early return below (no control, text that does not parse)
    // leaves it FALSE.
    if (translated)
        *translated = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return 0;
    int length = GetWindowTextLengthW(item);
    // One more than the length holds the terminator; a negative length counts as zero.
    std::u16string text(static_cast<size_t>(length > 0 ? length : 0) + 1, u'\0');
    int got = GetWindowTextW(item, text.data(), static_cast<int>(text.size()));
    // Trimming to the count actually copied keeps the leftover terminator from failing the parse.
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    long long value = 0;
    if (!ParseInteger(text, isSigned != FALSE, value))
        return 0;
    if (translated)
        *translated = TRUE;
    // A negative signed value comes back in two's complement: "-5" gives 4294967291.
    return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    SendMessageW(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

// Checks the button checkId and clears the others whose identifiers lie from firstId to
// lastId.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    if (!IsWindow(dialog) || firstId > lastId) {
        SetLastError(IsWindow(dialog) ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Every child listed for the dialog is checked against the range, whatever its order; a
    // checkId outside the range clears them all.
    for (HWND child : platform::WindowTree::Children(dialog)) {
        int id = GetDlgCtrlID(child);
        if (id >= firstId && id <= lastId)
            SendMessageW(child, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageW(item, message, wParam, lParam) : 0;
}
