// What the Options sheet's pages share: their answers to the sheet, their questions and
// messages, and reading and writing their controls.
#pragma once

#include "app/WString.h"
#include "commctrl/PropertySheet.h"
#include "core/Format.h"
#include "loader/Resources.h"
#include "user/User.h"

namespace options {

// The size of the pages' message buffer.
constexpr int kMessageChars = 4096;

// Gives the sheet the page's answer (DWL_MSGRESULT) and reports the message handled.
INT_PTR Answer(HWND page, LRESULT result);
// Shows the string in a box owned by the page with the title as caption; the button chosen.
int ShowString(HWND page, HMODULE resources, UINT stringId, const WCHAR* title, UINT type, WCHAR* buffer);
// The cancel question: Yes lets the cancel go ahead (PSNRET 0), No keeps the sheet open (2).
INT_PTR AnswerCancelQuestion(HWND page, bool changed, HMODULE resources, UINT stringId, const WCHAR* title,
                             WCHAR* buffer);
// A page description of the sheet's kind for the template and title string.
PROPSHEETPAGEW Describe(HMODULE resources, UINT templateId, UINT titleId, DLGPROC procedure);

void SetCheck(HWND page, int control, int on);
// 1 when the box reports BST_CHECKED, else 0.
int IsChecked(HWND page, int control);
// The text of a combo box line, cut to the buffer; empty for a line that is not there.
void ComboLine(HWND page, int control, int line, WCHAR* buffer, int chars);
// The decimal value at the start of the text (digits only after an optional sign).
int DecimalValue(const WCHAR* text);

}  // namespace options
