/*
 * Turns script key names such as "Ctrl+Shift+Tab" into a KeyStroke, then into the events a real
 * keyboard would give for that stroke. ParseKeyStroke lowercases each '+'-separated part, so
 * matching ignores case. Every part before the last must be a modifier, and the last part goes to
 * KeyFromName, which returns 0 for an unknown key. KeyStrokeEvents nests the key's down and up
 * events inside the modifier presses and adds a Text event only for keys that would type a
 * character.
 */
#include "testing/KeyStroke.h"

#include "display/VirtualKeys.h"

#include <cctype>

namespace platform {

namespace {

// One spelling of a key; several spellings may map to the same code.
struct NamedKey {
    const char* name;
    UINT key;
};

// Entries must be lowercase, because KeyFromName only ever sees lowercased text.
constexpr NamedKey kNamedKeys[] = {
    {"enter", VK_RETURN}, {"return", VK_RETURN}, {"back", VK_BACK}, {"backspace", VK_BACK},
    {"space", VK_SPACE}, {"up", VK_UP}, {"down", VK_DOWN}, {"left", VK_LEFT}, {"right", VK_RIGHT},
    {"tab", VK_TAB}, {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE}, {"delete", VK_DELETE}, {"del", VK_DELETE},
    {"insert", VK_INSERT}, {"home", VK_HOME}, {"end", VK_END}, {"pageup", VK_PRIOR}, {"pagedown", VK_NEXT},
};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// F1..F12, with no leading zero.
UINT FunctionKey(const std::string& name)
{
    // name[1] must be 1-9, so "f0" and "f05" are refused. "f12" becomes 1, then 12, giving VK_F1 +
    // 11, while "f13" fails the range check and gives 0.
    if (name.size() < 2 || name.size() > 3 || name[0] != 'f' || name[1] < '1' || name[1] > '9')
        return 0;
    int number = name[1] - '0';
    if (name.size() == 3) {
        if (!std::isdigit(static_cast<unsigned char>(name[2])))
            return 0;
        number = number * 10 + (name[2] - '0');
    }
    return number >= 1 && number <= 12 ? VK_F1 + static_cast<UINT>(number - 1) : 0;
}

UINT KeyFromName(const std::string& name)
{
    // A letter returns its uppercase ASCII code, so "n" gives 'N'. A digit returns its own ASCII
    // code.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<UINT>(name[0] - 'a' + 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<UINT>(name[0]);
    for (const NamedKey& named : kNamedKeys) {
        if (name == named.name)
            return named.key;
    }
    return FunctionKey(name);
}

// Anything else returns false, which ParseKeyStroke reports as an unknown modifier. A repeated
// modifier just sets its flag again.
bool TakeModifier(const std::string& name, KeyStroke& stroke)
{
    if (name == "ctrl" || name == "control")
        stroke.control = true;
    else if (name == "shift")
        stroke.shift = true;
    else if (name == "alt")
        stroke.alt = true;
    else
        return false;
    return true;
}

InputEvent Key(InputEvent::Type type, UINT key)
{
    InputEvent event;
    event.type = type;
    event.key = key;
    return event;
}

// Shift on a letter gives the uppercase letter. Without Shift, 'N' - 'A' + 'a' gives 'n'. A
// shifted digit types nothing.
std::u16string TypedText(const KeyStroke& stroke)
{
    if (stroke.control || stroke.alt)
        return {};
    if (stroke.key >= 'A' && stroke.key <= 'Z')
        return std::u16string(1, static_cast<char16_t>(stroke.shift ? stroke.key : stroke.key - 'A' + 'a'));
    if (stroke.key >= '0' && stroke.key <= '9' && !stroke.shift)
        return std::u16string(1, static_cast<char16_t>(stroke.key));
    if (stroke.key == VK_SPACE)
        return u" ";
    return {};
}

}  // namespace

bool ParseKeyStroke(std::string_view name, KeyStroke& stroke, std::string& error)
{
    KeyStroke parsed;
    std::string_view rest = name;
    // Each '+' ends one modifier. "Ctrl+" leaves an empty key, which FunctionKey rejects, and
    // "Ctrl++" fails on the empty part between the two '+'.
    for (size_t plus = rest.find('+'); plus != std::string_view::npos; plus = rest.find('+')) {
        if (!TakeModifier(Lower(rest.substr(0, plus)), parsed)) {
            error = "unknown modifier '" + std::string(rest.substr(0, plus)) + "' in '" + std::string(name) + "'";
            return false;
        }
        rest.remove_prefix(plus + 1);
    }
    parsed.key = KeyFromName(Lower(rest));
    if (parsed.key == 0) {
        error = "unknown key '" + std::string(rest) + "'";
        return false;
    }
    // The caller's stroke is written only on success; on failure it is left unchanged.
    stroke = parsed;
    return true;
}

std::vector<InputEvent> KeyStrokeEvents(const KeyStroke& stroke)
{
    // Modifiers go down in the order Control, Alt, Shift and come up in reverse after the key's
    // KeyUp.
    std::vector<UINT> modifiers;
    if (stroke.control)
        modifiers.push_back(VK_CONTROL);
    if (stroke.alt)
        modifiers.push_back(VK_MENU);
    if (stroke.shift)
        modifiers.push_back(VK_SHIFT);
    std::vector<InputEvent> events;
    for (UINT modifier : modifiers)
        events.push_back(Key(InputEvent::Type::KeyDown, modifier));
    events.push_back(Key(InputEvent::Type::KeyDown, stroke.key));
    std::u16string text = TypedText(stroke);
    if (!text.empty()) {
        InputEvent typed;
        typed.type = InputEvent::Type::Text;
        typed.text = text;
        events.push_back(typed);
    }
    events.push_back(Key(InputEvent::Type::KeyUp, stroke.key));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        events.push_back(Key(InputEvent::Type::KeyUp, *it));
    return events;
}

}  // namespace platform
