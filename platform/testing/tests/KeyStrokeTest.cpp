/*
 * Table test for key names: each name goes through ParseKeyStroke and KeyStrokeEvents, and the
 * events are written compactly so a whole sequence compares as one string. The table shows that
 * names ignore case, that modifiers go down in the order written and come up in reverse, and that
 * only plain letters, digits, Space and Shift with a letter produce a text event.
 */
#include "testing/KeyStroke.h"

#include "core/WideText.h"
#include "display/VirtualKeys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using platform::InputEvent;

// The events of a key as text: "+11 +4E 'n' -4E -11" (down, text, up).
std::string Describe(const std::vector<InputEvent>& events)
{
    std::string text;
    for (const InputEvent& e : events) {
        char item[32];
        if (e.type == InputEvent::Type::Text)
            std::snprintf(item, sizeof item, "'%s'", platform::Utf16ToUtf8(e.text).c_str());
        else
            std::snprintf(item, sizeof item, "%c%02X", e.type == InputEvent::Type::KeyDown ? '+' : '-', e.key);
        // Items are joined by single spaces, with none before the first.
        text += (text.empty() ? "" : " ") + std::string(item);
    }
    return text;
}

struct Case {
    const char* name;
    const char* expected;  // the events, or "error: ..."
};

TEST(KeyStroke, NamesToEvents)
{
    // Errors quote the part after the last modifier, so "Ctrl+" names an empty key, while an
    // unknown modifier quotes the whole name.
    const Case cases[] = {
        {"Enter", "+0D -0D"},
        {"enter", "+0D -0D"},
        {"Return", "+0D -0D"},
        {"Back", "+08 -08"},
        {"Space", "+20 ' ' -20"},
        {"Tab", "+09 -09"},
        {"Escape", "+1B -1B"},
        {"Esc", "+1B -1B"},
        {"Delete", "+2E -2E"},
        {"Up", "+26 -26"},
        {"Down", "+28 -28"},
        {"Left", "+25 -25"},
        {"Right", "+27 -27"},
        {"Home", "+24 -24"},
        {"End", "+23 -23"},
        {"PageUp", "+21 -21"},
        {"PageDown", "+22 -22"},
        {"F1", "+70 -70"},
        {"F10", "+79 -79"},
        {"F12", "+7B -7B"},
        {"n", "+4E 'n' -4E"},
        {"N", "+4E 'n' -4E"},
        {"7", "+37 '7' -37"},
        {"Shift+N", "+10 +4E 'N' -4E -10"},
        {"Shift+7", "+10 +37 -37 -10"},
        {"Ctrl+N", "+11 +4E -4E -11"},
        {"control+n", "+11 +4E -4E -11"},
        {"Shift+Tab", "+10 +09 -09 -10"},
        {"Alt+F4", "+12 +73 -73 -12"},
        {"Ctrl+Shift+Z", "+11 +10 +5A -5A -10 -11"},
        {"F0", "error: unknown key 'F0'"},
        {"F13", "error: unknown key 'F13'"},
        {"F01", "error: unknown key 'F01'"},
        {"Enterprise", "error: unknown key 'Enterprise'"},
        {"", "error: unknown key ''"},
        {"Ctrl+", "error: unknown key ''"},
        {"Hyper+N", "error: unknown modifier 'Hyper' in 'Hyper+N'"},
        {"NN", "error: unknown key 'NN'"},
    };
    for (const Case& c : cases) {
        platform::KeyStroke stroke;
        std::string error;
        // A failed parse is described by its error, so both outcomes compare against one column.
        std::string got = platform::ParseKeyStroke(c.name, stroke, error)
                              ? Describe(platform::KeyStrokeEvents(stroke))
                              : "error: " + error;
        EXPECT_EQ(got, c.expected) << "key " << c.name;
    }
}

}  // namespace
