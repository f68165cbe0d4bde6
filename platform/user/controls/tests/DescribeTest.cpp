// WM_DESCRIBE: what each standard control tells the window-tree dump beyond its text.
#include "ControlTest.h"

#include "user/ControlDescription.h"

namespace controlstest {
namespace {

// Brings ControlTest::Make into the public part of the fixture, so the free helper List and the
// case lambdas, which only get the fixture by reference, can call it.
class DescribeTest : public ControlTest {
public:
    using ControlTest::Make;
};

// One control to describe: make builds and sets it up, and lines is the exact vector
// DescribeWindow must return for it.
struct DescribeCase {
    const char* name;
    std::function<HWND(DescribeTest&)> make;
    std::vector<std::string> lines;  // none: the control leaves the message alone
};

// Builds a bordered list box with control id 1 and three items. The second item holds quotes, so
// the expected item line shows them backslash-escaped inside the quoted text.
HWND List(DescribeTest& test, DWORD style)
{
    HWND list = test.Make(u"ListBox", u"", WS_BORDER | style, RECT{10, 10, 110, 90}, 1);
    for (const char16_t* text : {u"Work", u"Home \"A\"", u"Errands"})
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    return list;
}

TEST_F(DescribeTest, ControlsDescribeTheirItemsSelectionAndState)
{
    const DescribeCase cases[] = {
        {"list box",
         [](DescribeTest& test) {
             HWND list = List(test, 0);
             // Selecting index 1 makes the header line read selected=1; with nothing selected, as
             // in the multiple-selection case, it reads selected=none.
             SendMessageW(list, LB_SETCURSEL, 1, 0);
             return list;
         },
         {"items=3 top=0 selected=1", "item 0 \"Work\"", "item 1 \"Home \\\"A\\\"\"", "item 2 \"Errands\""}},
        {"multiple-selection list box with nothing selected",
         [](DescribeTest& test) { return List(test, LBS_MULTIPLESEL); },
         {"items=3 top=0 selected=none", "item 0 \"Work\"", "item 1 \"Home \\\"A\\\"\"", "item 2 \"Errands\""}},
        {"drop-down list",
         [](DescribeTest& test) {
             // A drop-down list describes itself with a dropped= line first, then the same header
             // and item lines a list box gives.
             HWND combo = test.Make(u"ComboBox", u"", CBS_DROPDOWNLIST, RECT{10, 10, 110, 100}, 2);
             SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"All tasks"));
             SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Due today"));
             SendMessageW(combo, CB_SETCURSEL, 1, 0);
             return combo;
         },
         {"dropped=no", "items=2 top=0 selected=1", "item 0 \"All tasks\"", "item 1 \"Due today\""}},
        {"check box",
         [](DescribeTest& test) {
             HWND box = test.Make(u"Button", u"Private", BS_AUTOCHECKBOX, RECT{10, 10, 110, 30}, 3);
             // BST_CHECKED gives checked=yes; the radio button below is never checked and gives
             // checked=no.
             SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
             return box;
         },
         {"checked=yes"}},
        {"radio button",
         [](DescribeTest& test) { return test.Make(u"Button", u"Low", BS_AUTORADIOBUTTON, RECT{10, 10, 110, 30}, 4); },
         {"checked=no"}},
        {"pressed push button",
         [](DescribeTest& test) {
             HWND button = test.Make(u"Button", u"OK", BS_PUSHBUTTON, RECT{10, 10, 110, 30}, 5);
             // BM_SETSTATE TRUE is what produces the single "pushed" line; the same button at
             // rest, like the static, expects an empty vector.
             SendMessageW(button, BM_SETSTATE, TRUE, 0);
             return button;
         },
         {"pushed"}},
        {"push button at rest",
         [](DescribeTest& test) { return test.Make(u"Button", u"OK", BS_PUSHBUTTON, RECT{10, 10, 110, 30}, 6); },
         {}},
        {"static",
         [](DescribeTest& test) { return test.Make(u"Static", u"Name:", SS_LEFT, RECT{10, 10, 110, 30}, 7); },
         {}},
    };
    // Every case uses the same rectangle, so each control is destroyed before the next one is
    // built; SCOPED_TRACE tags any failure with the case name.
    for (const DescribeCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND control = c.make(*this);
        EXPECT_EQ(platform::DescribeWindow(control), c.lines);
        DestroyWindow(control);
    }
}

TEST_F(DescribeTest, ANullDescriptionIsRefused)
{
    HWND list = List(*this, 0);
    // With lParam 0 there is nowhere to put the lines, and the list box must answer 0 rather than
    // fill anything.
    EXPECT_EQ(SendMessageW(list, WM_DESCRIBE, 0, 0), 0);
}

}  // namespace
}  // namespace controlstest
