// Dialog templates: the header, its options (STYLE, EXSTYLE, CAPTION, FONT, MENU, CLASS)
// and the controls between BEGIN and END.
#include "tools/vkrc/ScriptParser.h"

#include "core/WideText.h"
#include "loader/ResourceFormat.h"

namespace vkrc {

namespace fmt = platform::resfmt;

namespace {

constexpr DWORD kChildVisible = 0x40000000 | 0x10000000;  // WS_CHILD | WS_VISIBLE
constexpr DWORD kTabStop = 0x00010000;
constexpr DWORD kGroup = 0x00020000;
constexpr DWORD kBorder = 0x00800000;
constexpr DWORD kVScroll = 0x00200000;
constexpr DWORD kCaption = 0x00C00000;
// WS_POPUP | WS_BORDER | WS_SYSMENU: a dialog without a STYLE line.
constexpr DWORD kDefaultDialogStyle = 0x80000000 | 0x00800000 | 0x00080000;

// Which arguments come before the control identifier in a short form. ParseControl reads that lead
// and ParseControlRest reads the rest; only Icon lets cx and cy be left out.
enum class Shape {
    TextFirst,  // "text", id, x, y, cx, cy [, style [, exstyle]]
    NoText,     // id, x, y, cx, cy [, style [, exstyle]]
    Icon,       // icon, id, x, y [, cx, cy [, style [, exstyle]]]
};

// The short forms of controls and the styles they start from.
struct ControlForm {
    const char* keyword;
    const char16_t* className;
    DWORD style;
    Shape shape;
};

// ParseControl searches this table in order by exact, case-sensitive keyword. Each style is ORed
// onto kChildVisible, so DEFPUSHBUTTON starts at 0x50000000 | 0x00010000 | 0x1 = 0x50010001. A
// style expression on the control line is then read with that value as its base.
constexpr ControlForm kControlForms[] = {
    {"LTEXT", u"STATIC", 0x0 | kGroup, Shape::TextFirst},
    {"CTEXT", u"STATIC", 0x1 | kGroup, Shape::TextFirst},
    {"RTEXT", u"STATIC", 0x2 | kGroup, Shape::TextFirst},
    {"ICON", u"STATIC", 0x3, Shape::Icon},
    {"PUSHBUTTON", u"BUTTON", 0x0 | kTabStop, Shape::TextFirst},
    {"DEFPUSHBUTTON", u"BUTTON", 0x1 | kTabStop, Shape::TextFirst},
    {"CHECKBOX", u"BUTTON", 0x2 | kTabStop, Shape::TextFirst},
    {"AUTOCHECKBOX", u"BUTTON", 0x3 | kTabStop, Shape::TextFirst},
    {"RADIOBUTTON", u"BUTTON", 0x4, Shape::TextFirst},
    {"STATE3", u"BUTTON", 0x5 | kTabStop, Shape::TextFirst},
    {"AUTO3STATE", u"BUTTON", 0x6 | kTabStop, Shape::TextFirst},
    {"GROUPBOX", u"BUTTON", 0x7, Shape::TextFirst},
    {"AUTORADIOBUTTON", u"BUTTON", 0x9, Shape::TextFirst},
    {"EDITTEXT", u"EDIT", kBorder | kTabStop, Shape::NoText},
    {"COMBOBOX", u"COMBOBOX", kTabStop, Shape::NoText},
    {"LISTBOX", u"LISTBOX", 0x1 | kBorder | kVScroll | kTabStop, Shape::NoText},
    {"SCROLLBAR", u"SCROLLBAR", 0x0, Shape::NoText},
};

}  // namespace

// DIALOG name x, y, cx, cy, then options, BEGIN, controls, END.
bool ScriptParser::ParseDialog()
{
    platform::ResourceName name;
    platform::DialogTemplate dialog;
    std::int64_t box[4] = {};
    if (!ReadName(name))
        return false;
    // Each of x, y, cx and cy is held to the SHORT range, so the casts below cannot wrap.
    for (std::int64_t& value : box) {
        if (!ReadNumberIn(value, -32768, 32767, "a dialog position or size"))
            return false;
    }
    if (!ExpectLineEnd())
        return false;
    dialog.x = static_cast<SHORT>(box[0]);
    dialog.y = static_cast<SHORT>(box[1]);
    dialog.cx = static_cast<SHORT>(box[2]);
    dialog.cy = static_cast<SHORT>(box[3]);
    // A STYLE line replaces this whole value. The CAPTION and FONT flags are kept apart in added
    // and are merged only at BEGIN.
    dialog.style = kDefaultDialogStyle;
    // The header line is kept for AddResource and for the without-BEGIN and without-END errors,
    // which are reported at the DIALOG line rather than at the end of input.
    const ScriptLine& header = Line();
    DWORD added = 0;
    bool inBody = false;
    // Before BEGIN each line is an option; after it each line is a control until END.
    while (NextLine()) {
        if (!inBody) {
            if (PeekWord("BEGIN")) {
                ++token_;
                inBody = true;
                // Merging here, after every option line, keeps CAPTION's flags even when STYLE
                // comes later. For example, CAPTION then STYLE 0x80000000 gives 0x80C00000.
                dialog.style |= added;
                if (!ExpectLineEnd())
                    return false;
            } else if (!ParseDialogOption(dialog, added)) {
                return false;
            }
            continue;
        }
        if (IsEnd()) {
            if (!ExpectLineEnd())
                return false;
            return AddResource(fmt::kTypeDialog, name, EncodeDialog(dialog), "DIALOG", header);
        }
        // Checked before adding, so at most 0xFFFF controls are stored.
        if (dialog.items.size() >= 0xFFFF)
            return Fail("too many controls");
        platform::DialogItem item;
        if (!ParseControl(item))
            return false;
        dialog.items.push_back(std::move(item));
    }
    // Reached only when the lines run out; inBody tells which of the two keywords was never found.
    return FailAt(header, inBody ? "DIALOG without END" : "DIALOG without BEGIN");
}

// The flags that CAPTION and FONT imply are collected in added, so that a STYLE line
// after them does not lose them.
bool ScriptParser::ParseDialogOption(platform::DialogTemplate& dialog, DWORD& added)
{
    std::string option;
    if (!ReadWord(option))
        return Fail("expected STYLE, EXSTYLE, CAPTION, FONT, MENU, CLASS or BEGIN");
    std::int64_t value = 0;
    if (option == "STYLE") {
        if (!ReadExpression(value))
            return false;
        // Replaces the default or any earlier STYLE outright, so the last STYLE line wins.
        dialog.style = static_cast<DWORD>(value);
    } else if (option == "EXSTYLE") {
        if (!ReadExpression(value))
            return false;
        dialog.exStyle = static_cast<DWORD>(value);
    } else if (option == "CAPTION") {
        if (!ReadText(dialog.caption))
            return false;
        added |= kCaption;
    } else if (option == "FONT") {
        // FONT takes a point size from 1 to 0xFFFF and then a quoted face name.
        if (!ReadNumberIn(value, 1, 0xFFFF, "a font size") || !ReadText(dialog.faceName))
            return false;
        dialog.pointSize = static_cast<WORD>(value);
        added |= fmt::kDialogSetFont;
    } else if (option == "MENU") {
        platform::ResourceName menu;
        if (!ReadName(menu))
            return false;
        // The menu may be named by text or by number; both parts of the name read are copied.
        dialog.menuName = menu.text;
        dialog.menuId = menu.id;
    } else if (option == "CLASS") {
        if (!ReadText(dialog.className))
            return false;
    } else {
        return Fail("unknown dialog option '" + option + "'");
    }
    return ExpectLineEnd();
}

// CONTROL "text", id, class, style, x, y, cx, cy [, exstyle], or one of the short forms.
bool ScriptParser::ParseControl(platform::DialogItem& item)
{
    std::string keyword;
    if (!ReadWord(keyword))
        return Fail("expected a control or END");
    std::int64_t value = 0;
    if (keyword == "CONTROL") {
        // A number in the text position becomes a resource identifier for the text, from 1 to
        // 0xFFFF, and item.text stays empty.
        const Token* text = Peek();
        if (text && text->kind == TokenKind::Number) {
            if (!ReadNumberIn(value, 1, 0xFFFF, "a resource identifier"))
                return false;
            item.textResourceId = static_cast<WORD>(value);
        } else if (!ReadText(item.text)) {
            return false;
        }
        // -1 is allowed and becomes 0xFFFF in the WORD cast.
        if (!ReadNumberIn(value, -1, 0xFFFF, "a control identifier"))
            return false;
        item.id = static_cast<WORD>(value);
        SkipComma();
        const Token* className = Peek();
        // The class may be quoted or a bare word but not empty, so two commas in a row fail here.
        if (!className || (className->kind != TokenKind::String && className->kind != TokenKind::Word) ||
            className->text.empty())
            return Fail("expected a control class");
        item.className = platform::Utf8ToUtf16(className->text);
        ++token_;
        // A class that matches a known atom name, ignoring case, is replaced by the table's
        // spelling, so later exact comparisons against those names match. Other names are kept as
        // written.
        for (const fmt::ControlAtom& known : fmt::kControlAtoms) {
            if (platform::EqualsIgnoreCase(item.className, known.name))
                item.className = known.name;
        }
        // The style expression is given kChildVisible as its base, in the same way
        // ParseControlRest gives the form's style.
        if (!ReadExpression(value, kChildVisible))
            return false;
        item.style = static_cast<DWORD>(value);
        std::int64_t box[4] = {};
        for (std::int64_t& side : box) {
            if (!ReadNumberIn(side, -32768, 32767, "a control position or size"))
                return false;
        }
        item.x = static_cast<SHORT>(box[0]);
        item.y = static_cast<SHORT>(box[1]);
        item.cx = static_cast<SHORT>(box[2]);
        item.cy = static_cast<SHORT>(box[3]);
        // Anything left after the four box numbers is read as the extended style.
        if (!AtLineEnd()) {
            if (!ReadExpression(value))
                return false;
            item.exStyle = static_cast<DWORD>(value);
        }
        return ExpectLineEnd();
    }
    for (const ControlForm& form : kControlForms) {
        if (keyword != form.keyword)
            continue;
        item.className = form.className;
        // Set before the lead is read, so ParseControlRest can use it as the base of a style
        // expression.
        item.style = kChildVisible | form.style;
        if (form.shape == Shape::TextFirst && !ReadText(item.text))
            return false;
        // An ICON control names its icon first, as text or as an identifier, in place of a
        // caption.
        if (form.shape == Shape::Icon) {
            platform::ResourceName icon;
            if (!ReadName(icon))
                return false;
            item.text = icon.text;
            item.textResourceId = icon.id;
        }
        return ParseControlRest(item, form.shape == Shape::Icon);
    }
    return Fail("unknown control '" + keyword + "'");
}

// id, x, y, cx, cy [, style [, exstyle]]; for icons the size may be left out.
bool ScriptParser::ParseControlRest(platform::DialogItem& item, bool sizeOptional)
{
    std::int64_t value = 0;
    if (!ReadNumberIn(value, -1, 0xFFFF, "a control identifier"))
        return false;
    item.id = static_cast<WORD>(value);
    std::int64_t box[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Only icons may stop after x and y; cx and cy then stay 0.
        if (i == 2 && sizeOptional && AtLineEnd())
            break;
        if (!ReadNumberIn(box[i], -32768, 32767, "a control position or size"))
            return false;
    }
    item.x = static_cast<SHORT>(box[0]);
    item.y = static_cast<SHORT>(box[1]);
    item.cx = static_cast<SHORT>(box[2]);
    item.cy = static_cast<SHORT>(box[3]);
    if (!AtLineEnd()) {
        // A written style is read with the form's style as its base, and the result replaces
        // item.style.
        if (!ReadExpression(value, item.style))
            return false;
        item.style = static_cast<DWORD>(value);
    }
    // Applied after any written style, so a COMBOBOX whose style leaves the low two bits 0 still
    // gets 0x1.
    if (item.className == u"COMBOBOX" && (item.style & 0x3) == 0)
        item.style |= 0x1;  // CBS_SIMPLE when no kind is given
    // The extended style can only follow a style, since it is the next value on the line.
    if (!AtLineEnd()) {
        if (!ReadExpression(value))
            return false;
        item.exStyle = static_cast<DWORD>(value);
    }
    return ExpectLineEnd();
}

}  // namespace vkrc
