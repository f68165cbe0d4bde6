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

// The dialog procedure and the answers to the sheet that every page shares. A page makes
// it a friend and gives it its steps: Fill (WM_INITDIALOG), OnKillActive (reads; false
// refuses to let the page be left), OnApply, OnReset and OnQueryCancel (the whole answer),
// and, when it has them, OnSetActive and OnCommand (WM_COMMAND, the answer).
struct PageProtocol {
    template <class Page>
    static INT_PTR Dispatch(Page* self, HWND page, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (!self)
            return FALSE;
        switch (message) {
        case WM_INITDIALOG:
            self->Fill(page);
            return TRUE;
        case WM_COMMAND:
            if constexpr (requires { self->OnCommand(page, wParam); })
                return self->OnCommand(page, wParam);
            return FALSE;
        case WM_NOTIFY:
            return lParam ? Notify(*self, page, reinterpret_cast<const NMHDR*>(lParam)->code) : FALSE;
        default:
            return FALSE;
        }
    }

    // PSN_SETACTIVE and PSN_KILLACTIVE answer 0 (2 when the page may not be left), PSN_APPLY
    // PSNRET_NOERROR; PSN_RESET sets no result.
    template <class Page>
    static INT_PTR Notify(Page& self, HWND page, UINT code)
    {
        switch (code) {
        case PSN_SETACTIVE:
            if constexpr (requires { self.OnSetActive(page); })
                self.OnSetActive(page);
            return Answer(page, 0);
        case PSN_KILLACTIVE:
            return Answer(page, self.OnKillActive(page) ? 0 : PSNRET_INVALID_NOCHANGEPAGE);
        case PSN_APPLY:
            self.OnApply(page);
            return Answer(page, PSNRET_NOERROR);
        case PSN_RESET:
            self.OnReset();
            return TRUE;
        case PSN_QUERYCANCEL:
            return self.OnQueryCancel(page);
        default:
            return FALSE;
        }
    }
};

}  // namespace options
