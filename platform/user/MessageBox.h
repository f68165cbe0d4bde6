// A message box: a dialog made in code, with a static control for its icon, one for its
// text, and a push button for each answer.
#pragma once

#include "core/WinTypes.h"
#include "user/DialogApi.h"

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

    // The message box's controls: the icon, the text, and the buttons (their answer as
    // identifier).
    static constexpr int kIconId = 20;
    static constexpr int kTextId = 0xFFFF;

private:
    static INT_PTR Proc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND box);
    void OnCommand(HWND box, int id);
    int ButtonWidth() const;

    HWND owner_;
    std::u16string text_;
    std::u16string caption_;
    UINT type_;
};

}  // namespace platform
