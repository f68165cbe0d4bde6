// A message box: its buttons, layout and modal run.
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <vector>

namespace platform {

class MessageBox {
public:
    MessageBox(HWND owner, std::u16string text, std::u16string caption, UINT type);

    int Run();

    // The buttons of a type (MB_OK ... MB_RETRYCANCEL) and the default one.
    static std::vector<int> ButtonsOf(UINT type);
    static int DefaultOf(UINT type);
    // The answer that Escape and the close button give; 0 when the box has none.
    static int CancelOf(UINT type);
    static const char16_t* LabelOf(int id);

    // The message box's controls: the text (identifier 0xFFFF) and the buttons
    // (their answer as identifier).
    static constexpr int kTextId = 0xFFFF;

    void End(int answer);
    void MoveFocus(int step);
    int FocusedButton() const;
    UINT Type() const { return type_; }

private:
    HWND CreateBox();
    void Layout(HWND box);

    HWND owner_;
    std::u16string text_;
    std::u16string caption_;
    UINT type_;
    HWND box_;
    bool done_ = false;
    int answer_ = 0;
};

}  // namespace platform
