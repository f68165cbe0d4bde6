/*
 * Helpers that every Options page uses to talk to the sheet and its controls. Answer stores a
 * page's reply to a notification, and the two question helpers load a resource string into the
 * caller's buffer before showing it. Describe builds the page record that PropertySheetW takes.
 * The remaining helpers read and set check boxes and combo lines, and parse a number from their
 * text.
 */
#include "options/OptionsPage.h"

#include <string>

namespace options {

INT_PTR Answer(HWND page, LRESULT result)
{
    // A dialog procedure's return value only says the message was handled, so a notification's
    // result has to go in DWL_MSGRESULT. Returning TRUE makes the sheet read it.
    SetWindowLongPtrW(page, DWL_MSGRESULT, result);
    return TRUE;
}

int ShowString(HWND page, HMODULE resources, UINT stringId, const WCHAR* title, UINT type, WCHAR* buffer)
{
    // Cleared first, so the box shows an empty text if the string cannot be loaded.
    buffer[0] = 0;
    LoadStringW(resources, stringId, buffer, kMessageChars);
    return MessageBoxW(page, buffer, title, type);
}

INT_PTR AnswerCancelQuestion(HWND page, bool changed, HMODULE resources, UINT stringId, const WCHAR* title,
                             WCHAR* buffer)
{
    // With no change the question is skipped and the cancel goes ahead.
    if (changed && ShowString(page, resources, stringId, title, MB_YESNO | MB_ICONQUESTION, buffer) != IDYES)
        return Answer(page, PSNRET_INVALID_NOCHANGEPAGE);
    return Answer(page, PSNRET_NOERROR);
}

PROPSHEETPAGEW Describe(HMODULE resources, UINT templateId, UINT titleId, DLGPROC procedure)
{
    PROPSHEETPAGEW page{};
    page.dwSize = sizeof(PROPSHEETPAGEW);
    // PSP_USETITLE makes the sheet take the tab text from pszTitle, which here is a string
    // resource id loaded from hInstance.
    page.dwFlags = PSP_USETITLE;
    page.hInstance = resources;
    page.pszTemplate = MAKEINTRESOURCEW(templateId);
    page.pszTitle = MAKEINTRESOURCEW(titleId);
    page.pfnDlgProc = procedure;
    return page;
}

void SetCheck(HWND page, int control, int on)
{
    SendDlgItemMessageW(page, control, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

int IsChecked(HWND page, int control)
{
    return SendDlgItemMessageW(page, control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void ComboLine(HWND page, int control, int line, WCHAR* buffer, int chars)
{
    if (chars <= 0)
        return;
    buffer[0] = 0;
    LRESULT length = SendDlgItemMessageW(page, control, CB_GETLBTEXTLEN, static_cast<WPARAM>(line), 0);
    // CB_GETLBTEXTLEN gives CB_ERR for a line that is not there, and then the buffer stays empty.
    if (length < 0)
        return;
    // Read whole, then cut: the control writes the whole line whatever the buffer.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    SendDlgItemMessageW(page, control, CB_GETLBTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text.data()));
    int i = 0;
    // Copies at most chars - 1 characters: with chars 8, a line reading 1234567890 becomes
    // 1234567.
    for (; i < chars - 1 && text[static_cast<size_t>(i)]; ++i)
        buffer[i] = text[static_cast<size_t>(i)];
    buffer[i] = 0;
}

int DecimalValue(const WCHAR* text)
{
    int sign = 1;
    if (*text == u'-' || *text == u'+')
        sign = *text++ == u'-' ? -1 : 1;
    long long value = 0;
    // Once the value reaches the largest int, further digits are stepped over but not added. So
    // 99999999999 stops growing, the clamp below gives 2147483647, and a leading minus then
    // negates it.
    for (; *text >= u'0' && *text <= u'9'; ++text)
        if (value < 0x7FFFFFFF)
            value = value * 10 + (*text - u'0');
    if (value > 0x7FFFFFFF)
        value = 0x7FFFFFFF;
    return static_cast<int>(sign * value);
}

}  // namespace options
