// The fixture of the standard controls' tests: a 240 x 320 parent window that records the
// notifications its controls send, input through the display's injection path, and pixel
// reads of the headless screen.
#pragma once

#include "testing/MessageRecorder.h"

#include "display/Display.h"
#include "user/Caret.h"
#include "user/Clipboard.h"
#include "user/Input.h"
#include "user/OwnerDraw.h"
#include "user/controls/Button.h"
#include "user/controls/ComboBox.h"
#include "user/controls/Edit.h"
#include "user/controls/ListBox.h"
#include "user/controls/ScrollBarControl.h"
#include "user/controls/Static.h"

#include <gtest/gtest.h>

#include <functional>

#include <ostream>
#include <string>
#include <vector>

namespace controlstest {

// One WM_COMMAND the parent received: the control's identifier and the code.
struct Notice {
    int id;
    WORD code;
    bool operator==(const Notice&) const = default;
};

// How gtest prints a notice: "id:code".
void PrintTo(const Notice& notice, std::ostream* out);

// The notifications received since the last Clear compared with a table; more text may be
// streamed after it.
#define EXPECT_NOTICES(expected) EXPECT_EQ(Notices(), (std::vector<controlstest::Notice>(expected)))

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible child control of the parent at rect (parent client = screen coordinates).
    HWND Make(const char16_t* className, const char16_t* text, DWORD style, RECT rect, int id, DWORD exStyle = 0);

    // The WM_COMMAND notifications received since the last Clear.
    std::vector<Notice> Notices() const;
    void Clear() { recorder.Clear(); }

    // Input through the display, then every message handled.
    void Tap(int x, int y);
    void DoubleTap(int x, int y);
    void Drag(POINT from, POINT to);
    void Press(int x, int y);
    void MoveTo(int x, int y);
    void Release(int x, int y);
    // A key by its script name ("Enter", "Shift+Left", "Ctrl+C").
    void Key(const char* name);
    void Type(const char16_t* text);
    void Inject(const platform::InputEvent& event);

    DWORD Pixel(int x, int y) const;
    // Paints everything pending and writes the screen to build/tests/controls-NAME.png.
    void Screenshot(const char* name);

    usertest::MessageRecorder& recorder = usertest::MessageRecorder::Instance();
    HWND parent;
};

// Colours as the screen holds them (0x00RRGGBB).
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;
constexpr DWORD kFace = 0xC0C0C0;
constexpr DWORD kShadow = 0x808080;
constexpr DWORD kNavy = 0x000080;

std::u16string TextOf(HWND hwnd);

}  // namespace controlstest
