// For the dialog tests: templates written in memory as the platform lays them out, and a
// dialog procedure that records what it is sent.
#pragma once

#include "testing/MessageRecorder.h"
#include "user/User.h"

#include <functional>
#include <string>
#include <vector>

namespace usertest {

// A system colour as the screen's pixels hold it (0x00RRGGBB).
inline DWORD ScreenColor(int index)
{
    COLORREF color = GetSysColor(index);
    return (static_cast<DWORD>(GetRValue(color)) << 16) | (static_cast<DWORD>(GetGValue(color)) << 8) |
           GetBValue(color);
}

// A DLGTEMPLATE with its items, built word by word.
class DialogTemplateBuilder {
public:
    DialogTemplateBuilder(DWORD style, RECT units, const char16_t* caption = u"", WORD points = 0,
                          const char16_t* face = u"")
    {
        PutDword(style);
        PutDword(0);
        countAt_ = words_.size();
        words_.push_back(0);
        for (LONG value : {units.left, units.top, units.right - units.left, units.bottom - units.top})
            words_.push_back(static_cast<WORD>(static_cast<SHORT>(value)));
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the standard class
        PutText(caption);
        if (style & DS_SETFONT) {
            words_.push_back(points);
            PutText(face);
        }
    }

    DialogTemplateBuilder& Item(const char16_t* className, const char16_t* text, WORD id, DWORD style, RECT units)
    {
        PutItemHead(id, style, units);
        PutText(className);
        return PutItemTail(text);
    }

    // An item whose class the template names by number (0x0080 "BUTTON" ... 0x0085
    // "COMBOBOX").
    DialogTemplateBuilder& Item(WORD classAtom, const char16_t* text, WORD id, DWORD style, RECT units)
    {
        PutItemHead(id, style, units);
        words_.push_back(0xFFFF);
        words_.push_back(classAtom);
        return PutItemTail(text);
    }

    LPCDLGTEMPLATEW Get() const { return reinterpret_cast<LPCDLGTEMPLATEW>(words_.data()); }

private:
    void PutItemHead(WORD id, DWORD style, RECT units)
    {
        if (words_.size() % 2)
            words_.push_back(0);
        PutDword(style | WS_CHILD | WS_VISIBLE);
        PutDword(0);
        for (LONG value : {units.left, units.top, units.right - units.left, units.bottom - units.top})
            words_.push_back(static_cast<WORD>(static_cast<SHORT>(value)));
        words_.push_back(id);
    }
    DialogTemplateBuilder& PutItemTail(const char16_t* text)
    {
        PutText(text);
        words_.push_back(0);  // no creation data
        ++words_[countAt_];
        return *this;
    }
    void PutDword(DWORD value)
    {
        words_.push_back(static_cast<WORD>(value & 0xFFFF));
        words_.push_back(static_cast<WORD>(value >> 16));
    }
    void PutText(const char16_t* text)
    {
        for (; *text; ++text)
            words_.push_back(static_cast<WORD>(*text));
        words_.push_back(0);
    }

    std::vector<WORD> words_;
    size_t countAt_ = 0;
};

// Records the WM_COMMAND messages of buttons (BN_CLICKED) only: the edits of the dialogs
// tell of their focus and text in WM_COMMAND as well.
inline void RecordButtonCommands()
{
    MessageRecorder& recorder = MessageRecorder::Instance();
    recorder.Only({WM_COMMAND});
    recorder.OnlyIf([](UINT, WPARAM wParam, LPARAM) { return HIWORD(wParam) == BN_CLICKED; });
}

// What the recording dialog procedure does besides recording: the test's own answer, when
// it sets handled.
using DialogReplyFunction = std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM, bool* handled)>;
inline DialogReplyFunction& DialogReply()
{
    static DialogReplyFunction reply;
    return reply;
}

// Records every message under index 0 (the first dialog it sees) or the next free index
// for a dialog opened inside it; WM_INITDIALOG answers TRUE, WM_COMMAND with IDOK or
// IDCANCEL ends the dialog with that identifier, unless the test's reply answers first.
inline INT_PTR CALLBACK RecordingDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageRecorder& recorder = MessageRecorder::Instance();
    if (recorder.IndexOf(hwnd) < 0) {
        int index = 0;
        while (recorder.Window(index))
            ++index;
        recorder.Name(index, hwnd);
    }
    recorder.Record(hwnd, message, wParam, lParam);
    if (DialogReply()) {
        bool handled = false;
        INT_PTR answer = DialogReply()(hwnd, message, wParam, lParam, &handled);
        if (handled)
            return answer;
    }
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(hwnd, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace usertest
