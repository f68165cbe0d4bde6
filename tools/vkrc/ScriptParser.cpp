/*
 * Walks the lexer's lines with a cursor, index_ for the line and token_ for the token in it, and
 * turns each statement into a resource added to the BlobBuilder. Parse dispatches on each line's
 * keyword; block statements move the cursor with NextLine up to their END line and leave index_ on
 * it for Parse's loop to step past. DEFINE values and string table entries are kept in defines_
 * and strings_ across statements, and the strings are grouped into blocks only after the last
 * line. Readers report through Fail, and FailAt keeps only the first message, so a caller failing
 * again after a reader does not replace the more exact error.
 */
#include "tools/vkrc/ScriptParser.h"

#include "core/WideText.h"
#include "loader/ResourceFormat.h"
#include "tools/vkrc/Constants.h"

namespace vkrc {

namespace fmt = platform::resfmt;

bool ScriptParser::Parse(const std::vector<ScriptLine>& lines, BlobBuilder& blob)
{
    lines_ = &lines;
    blob_ = &blob;
    // index_ is a member because the statement parsers advance it themselves; after a block it
    // points at the END line, which the ++ here skips.
    for (index_ = 0; index_ < lines.size(); ++index_) {
        token_ = 0;
        if (!ParseStatement())
            return false;
    }
    // String tables may appear more than once; the entries of all of them are merged and written
    // together at the end.
    return AddStrings();
}

bool ScriptParser::ParseStatement()
{
    std::string keyword;
    if (!ReadWord(keyword))
        return Fail("a statement starts with a keyword");
    if (keyword == "DEFINE")
        return ParseDefine();
    if (keyword == "STRINGTABLE")
        return ExpectLineEnd() && ParseStringTable();
    if (keyword == "MENU")
        return ParseMenu();
    if (keyword == "ACCELERATORS")
        return ParseAccelerators();
    if (keyword == "BITMAP")
        return ParseBitmap();
    if (keyword == "ICON")
        return ParseIcon();
    if (keyword == "DIALOG")
        return ParseDialog();
    if (keyword == "VERSIONINFO")
        return ParseVersionInfo();
    return Fail("unknown statement '" + keyword + "'");
}

bool ScriptParser::ParseDefine()
{
    std::string name;
    std::int64_t value = 0;
    std::int64_t known = 0;
    if (!ReadWord(name))
        return Fail("DEFINE takes a name and a value");
    // A name may neither repeat nor hide a built-in constant, so ReadTerm and ReadName never face
    // two meanings for one word.
    if (defines_.count(name) || LookupConstant(name, known))
        return Fail("'" + name + "' is already defined");
    // The value is an expression and may use earlier DEFINEs; it is stored only once the whole
    // line is valid.
    if (!ReadExpression(value) || !ExpectLineEnd())
        return false;
    defines_[name] = value;
    return true;
}

bool ScriptParser::ParseStringTable()
{
    const ScriptLine& header = Line();
    // NextLine failing means the lines ran out without an END, which is reported at the
    // STRINGTABLE line.
    while (NextLine()) {
        if (IsEnd())
            return ExpectLineEnd();
        std::int64_t id = 0;
        std::u16string text;
        if (!ReadExpression(id))
            return false;
        if (id < 0 || id > 0xFFFF)
            return Fail("string id " + std::to_string(id) + " does not fit 16 bits");
        if (!ReadText(text) || !ExpectLineEnd())
            return false;
        // The place of each identifier's first definition is kept with its text, so a duplicate
        // can name where the first one was.
        auto [at, added] = strings_.try_emplace(static_cast<WORD>(id), text, Where());
        if (!added)
            return Fail("string " + std::to_string(id) + " is defined twice (first at " + at->second.second + ")");
    }
    return FailAt(header, "STRINGTABLE without END");
}

// Strings go into blocks of 16, block n holding the identifiers 16(n-1) to 16n-1.
bool ScriptParser::AddStrings()
{
    std::map<WORD, std::array<std::u16string, 16>> blocks;
    for (const auto& [id, entry] : strings_)
        blocks[static_cast<WORD>(id / 16 + 1)][id % 16] = entry.first;
    for (const auto& [block, texts] : blocks) {
        platform::ResourceName name;
        name.id = block;
        // The map yields each block number once, in ascending order.
        blob_->Add(fmt::kTypeString, name, EncodeStringBlock(texts));
    }
    return true;
}

// Adds a finished resource; a duplicate is reported at the header line that named it.
bool ScriptParser::AddResource(WORD type, const platform::ResourceName& name, Bytes bytes, const std::string& what,
                               const ScriptLine& header)
{
    if (blob_->Add(type, name, std::move(bytes)))
        return true;
    // Text names are shown after conversion back to UTF-8, numbers in decimal.
    std::string shown = name.isText ? platform::Utf16ToUtf8(name.text) : std::to_string(name.id);
    return FailAt(header, what + " " + shown + " is defined twice");
}

bool ScriptParser::ParseMenu()
{
    platform::ResourceName name;
    if (!ReadName(name) || !ExpectLineEnd())
        return false;
    // Line() is still the MENU line; it is kept for the duplicate-name report, made after the item
    // lines have moved the cursor.
    const ScriptLine& header = Line();
    platform::MenuTemplate menu;
    if (!ParseMenuItems(menu.items, 0))
        return false;
    return AddResource(fmt::kTypeMenu, name, EncodeMenu(menu), "MENU", header);
}

// Reads items up to the END of this level.
bool ScriptParser::ParseMenuItems(std::vector<platform::MenuItem>& items, int depth)
{
    // The line that opened this level, the MENU or POPUP line, is where an unclosed level is
    // reported.
    const ScriptLine& header = Line();
    // Depth 0 is the top level, so popups may nest eight levels below it.
    if (depth > 8)
        return Fail("menus nested too deeply");
    while (NextLine()) {
        if (IsEnd()) {
            if (items.empty())
                return Fail("a menu needs at least one item");
            return ExpectLineEnd();
        }
        platform::MenuItem item;
        std::string keyword;
        if (!ReadWord(keyword) || (keyword != "MENUITEM" && keyword != "POPUP"))
            return Fail("expected MENUITEM, POPUP or END");
        if (!ParseMenuItem(item, keyword == "POPUP"))
            return false;
        // A popup's children are read right after its own line, up to their own END, before the
        // popup joins this level.
        if (item.popup && !ParseMenuItems(item.items, depth + 1))
            return false;
        items.push_back(std::move(item));
    }
    return FailAt(header, "menu without END");
}

bool ScriptParser::ParseMenuItem(platform::MenuItem& item, bool popup)
{
    item.popup = popup;
    // SEPARATOR is recognised only for plain items; a POPUP always needs its text.
    if (!popup && PeekWord("SEPARATOR")) {
        ++token_;
        item.separator = true;
        return ExpectLineEnd();
    }
    if (!ReadText(item.text))
        return false;
    if (!popup) {
        std::int64_t command = 0;
        // Through ReadExpression the command may be a name or a sum and may be preceded by a
        // comma.
        if (!ReadNumberIn(command, 0, 0xFFFF, "a menu command"))
            return false;
        item.command = static_cast<WORD>(command);
    }
    // Options may be separated by commas or spaces; INACTIVE and DISABLED set the same flag, as do
    // MENUBREAK and MENUBARBREAK.
    while (!AtLineEnd()) {
        std::string flag;
        SkipComma();
        if (!ReadWord(flag))
            return Fail("expected a menu item option");
        if (flag == "GRAYED")
            item.grayed = true;
        else if (flag == "INACTIVE" || flag == "DISABLED")
            item.disabled = true;
        else if (flag == "CHECKED")
            item.checked = true;
        else if (flag == "MENUBREAK" || flag == "MENUBARBREAK")
            item.menuBreak = true;
        else
            return Fail("unknown menu item option '" + flag + "'");
    }
    return true;
}

bool ScriptParser::ParseAccelerators()
{
    platform::ResourceName name;
    if (!ReadName(name) || !ExpectLineEnd())
        return false;
    const ScriptLine& header = Line();
    platform::AcceleratorTable table;
    while (NextLine()) {
        if (IsEnd()) {
            if (table.entries.empty())
                return Fail("an accelerator table needs at least one entry");
            if (!ExpectLineEnd())
                return false;
            return AddResource(fmt::kTypeAccelerator, name, EncodeAccelerators(table), "ACCELERATORS", header);
        }
        platform::AcceleratorEntry entry;
        if (!ParseAccelerator(entry))
            return false;
        table.entries.push_back(entry);
    }
    return FailAt(header, "ACCELERATORS without END");
}

// key, command, options: the key is a quoted character ("N", "^N" for Ctrl+N), a number
// or a VK_ name.
bool ScriptParser::ParseAccelerator(platform::AcceleratorEntry& entry)
{
    const Token* key = Peek();
    std::u16string keyText;
    std::int64_t keyCode = 0;
    // Whether the key was a word is noted before reading, because once ReadNumberIn resolves it
    // the name is lost, yet a named key needs VIRTKEY.
    bool keyIsName = key && key->kind == TokenKind::Word;
    if (key && key->kind == TokenKind::String) {
        if (!ReadText(keyText))
            return false;
    } else if (!ReadNumberIn(keyCode, 0, 0xFFFF, "a key")) {
        return false;
    }
    std::int64_t command = 0;
    if (!ReadNumberIn(command, 0, 0xFFFF, "an accelerator command"))
        return false;
    entry.command = static_cast<WORD>(command);
    while (!AtLineEnd()) {
        std::string option;
        SkipComma();
        if (!ReadWord(option))
            return Fail("expected an accelerator option");
        // Each option sets one bit of fVirt; ASCII is accepted and sets nothing, and repeating an
        // option changes nothing.
        if (option == "VIRTKEY")
            entry.fVirt |= 0x01;
        else if (option == "NOINVERT")
            entry.fVirt |= 0x02;
        else if (option == "SHIFT")
            entry.fVirt |= 0x04;
        else if (option == "CONTROL")
            entry.fVirt |= 0x08;
        else if (option == "ALT")
            entry.fVirt |= 0x10;
        else if (option != "ASCII")
            return Fail("unknown accelerator option '" + option + "'");
    }
    // Quoted keys are resolved only after the options, since VIRTKEY changes their meaning.
    bool virtualKey = (entry.fVirt & 0x01) != 0;
    if (keyIsName && !virtualKey)
        return Fail("a named key needs VIRTKEY");
    if (key && key->kind == TokenKind::String) {
        // ^ and a capital gives the control code: ^N is 'N' - '@' = 78 - 64 = 14. With VIRTKEY a
        // two-character key is refused below.
        if (keyText.size() == 2 && keyText[0] == u'^' && !virtualKey && keyText[1] >= u'A' && keyText[1] <= u'Z') {
            keyCode = keyText[1] - u'@';
        } else if (keyText.size() == 1) {
            // With VIRTKEY the character is uppercased, so "a" gives 'A' (65); without it the
            // character's own code is kept.
            keyCode = virtualKey ? towupper(keyText[0]) : keyText[0];
            if (virtualKey && !((keyCode >= u'A' && keyCode <= u'Z') || (keyCode >= u'0' && keyCode <= u'9')))
                return Fail("a quoted virtual key must be a letter or a digit");
        } else {
            return Fail("a quoted key is one character, or ^ and a capital letter");
        }
    }
    // Keys given as numbers or names are stored as read, with no check against VIRTKEY beyond the
    // rule for names.
    entry.key = static_cast<WORD>(keyCode);
    return true;
}

// VERSIONINFO, then FILEVERSION a, b, c, d; PRODUCTVERSION a, b, c, d; FILETYPE n (optional,
// VFT_APP by default); VALUE "name", "text" for each string; END. It is resource 1
// (VS_VERSION_INFO), as a program's version information always is.
bool ScriptParser::ParseVersionInfo()
{
    if (!ExpectLineEnd())
        return false;
    const ScriptLine& header = Line();
    platform::VersionResource version;
    bool hasFile = false, hasProduct = false;
    while (NextLine()) {
        if (IsEnd()) {
            if (!hasFile || !hasProduct)
                return Fail("VERSIONINFO needs FILEVERSION and PRODUCTVERSION");
            if (!ExpectLineEnd())
                return false;
            Bytes bytes = EncodeVersionInfo(version);
            // The limit follows from the 16-bit length at the head of the block.
            if (bytes.size() > 0xFFFF)
                return FailAt(header, "VERSIONINFO is larger than 64 KB");
            platform::ResourceName name;
            // The identifier is fixed, so a second VERSIONINFO is reported as a duplicate.
            name.id = VS_VERSION_INFO;
            return AddResource(fmt::kTypeVersion, name, std::move(bytes), "VERSIONINFO", header);
        }
        std::string keyword;
        if (!ReadWord(keyword))
            return Fail("expected FILEVERSION, PRODUCTVERSION, FILETYPE, VALUE or END");
        if (keyword == "FILEVERSION" || keyword == "PRODUCTVERSION") {
            // A repeated FILEVERSION or PRODUCTVERSION overwrites the earlier parts.
            WORD* parts = keyword == "FILEVERSION" ? version.fileVersion : version.productVersion;
            (keyword == "FILEVERSION" ? hasFile : hasProduct) = true;
            for (int i = 0; i < 4; ++i) {
                std::int64_t part = 0;
                if (!ReadNumberIn(part, 0, 0xFFFF, "a version part"))
                    return false;
                parts[i] = static_cast<WORD>(part);
            }
        } else if (keyword == "FILETYPE") {
            std::int64_t type = 0;
            if (!ReadNumberIn(type, 0, 0xFFFFFFFF, "a file type"))
                return false;
            version.fileType = static_cast<DWORD>(type);
        } else if (keyword == "VALUE") {
            std::u16string name, text;
            if (!ReadText(name) || !ReadText(text))
                return false;
            if (name.empty())
                return Fail("a version value needs a name");
            // Names are not checked for repeats; each VALUE becomes its own node, in order.
            version.strings.emplace_back(name, text);
        } else {
            return Fail("unknown VERSIONINFO entry '" + keyword + "'");
        }
        if (!ExpectLineEnd())
            return false;
    }
    return FailAt(header, "VERSIONINFO without END");
}

// The cursor over the lines.

bool ScriptParser::NextLine()
{
    // At the last line the cursor stays put and false is returned, so block parsers report a
    // missing END at their header.
    if (index_ + 1 >= lines_->size())
        return false;
    ++index_;
    token_ = 0;
    return true;
}

bool ScriptParser::PeekWord(const char* word) const
{
    const Token* token = Peek();
    return token && token->kind == TokenKind::Word && token->text == word;
}

void ScriptParser::SkipComma()
{
    const Token* token = Peek();
    if (token && token->kind == TokenKind::Comma)
        ++token_;
}

bool ScriptParser::IsEnd() const
{
    // Only END as the first token closes a block; END later on a line is not taken as a block end.
    return token_ == 0 && PeekWord("END");
}

bool ScriptParser::ExpectLineEnd()
{
    // An END at the start of the line is consumed so that END lines are also checked for extra
    // tokens.
    if (PeekWord("END") && token_ == 0)
        ++token_;
    if (AtLineEnd())
        return true;
    const Token& extra = Line().tokens[token_];
    // A number token has no text, so its value is shown instead.
    return Fail("unexpected '" + (extra.kind == TokenKind::Number ? std::to_string(extra.value) : extra.text) + "'");
}

bool ScriptParser::ReadWord(std::string& word)
{
    const Token* token = Peek();
    // Reports nothing itself; callers give the message, which depends on what they expected.
    if (!token || token->kind != TokenKind::Word)
        return false;
    word = token->text;
    ++token_;
    return true;
}

bool ScriptParser::ReadText(std::u16string& text)
{
    // A comma before the text is optional, as before every value read through ReadText or
    // ReadExpression.
    SkipComma();
    const Token* token = Peek();
    if (!token || token->kind != TokenKind::String)
        return Fail("expected a quoted text");
    text = platform::Utf8ToUtf16(token->text);
    ++token_;
    return true;
}

bool ScriptParser::ReadTerm(std::int64_t& value)
{
    const Token* token = Peek();
    if (token && token->kind == TokenKind::Number) {
        value = token->value;
        ++token_;
        return true;
    }
    if (!token || token->kind != TokenKind::Word)
        return Fail("expected a number");
    // DEFINEs are tried before built-in constants; ParseDefine keeps the two sets apart, so either
    // order finds the same value.
    auto defined = defines_.find(token->text);
    if (defined != defines_.end())
        value = defined->second;
    else if (!LookupConstant(token->text, value))
        return Fail("unknown name '" + token->text + "'");
    ++token_;
    return true;
}

// A | B | NOT C ...: each term sets its bits in the value that starts as base, a NOT
// term clears them. A term may be a sum, NAME + 1 (the controls of a row numbered from
// the first's identifier).
bool ScriptParser::ReadExpression(std::int64_t& value, std::int64_t base)
{
    SkipComma();
    // With base 0, "3 | NOT 1" sets 3 then clears bit 1, leaving 2; "ID_FIRST + 1" with ID_FIRST
    // 100 is the single term 101.
    value = base;
    for (;;) {
        bool clear = PeekWord("NOT");
        if (clear)
            ++token_;
        std::int64_t term = 0;
        if (!ReadTerm(term))
            return false;
        // + binds tighter than | and NOT: in "A + 1 | B" the sum is formed first and then ORed,
        // and "NOT A + 1" clears the whole sum.
        for (const Token* plus = Peek(); plus && plus->kind == TokenKind::Plus; plus = Peek()) {
            ++token_;
            std::int64_t added = 0;
            if (!ReadTerm(added))
                return false;
            term += added;
        }
        value = clear ? (value & ~term) : (value | term);
        const Token* next = Peek();
        // A NOT may follow the previous term without a |, so "A NOT B" reads like "A | NOT B".
        if (next && next->kind == TokenKind::Pipe)
            ++token_;
        else if (!PeekWord("NOT"))
            return true;
    }
}

bool ScriptParser::ReadNumberIn(std::int64_t& value, std::int64_t low, std::int64_t high, const char* what)
{
    if (!ReadExpression(value))
        return false;
    // The range is checked on the finished expression, so single terms may lie outside it as long
    // as the result fits.
    if (value < low || value > high)
        return Fail(std::to_string(value) + " is out of range for " + what);
    return true;
}

// A resource name: a number from 1 to 65535, or a text (quoted, or a word that is not
// a known name).
bool ScriptParser::ReadName(platform::ResourceName& name)
{
    name = platform::ResourceName();
    SkipComma();
    const Token* token = Peek();
    std::int64_t value = 0;
    // A word counts as a text name only when it is neither a DEFINE nor a known constant, so
    // defining a word turns a later use of it as a name into a number.
    bool isText = token && (token->kind == TokenKind::String ||
                            (token->kind == TokenKind::Word && !defines_.count(token->text) &&
                             !LookupConstant(token->text, value)));
    if (isText) {
        name.isText = true;
        // Text names are uppercased unit by unit, so "Main" and MAIN name the same resource.
        for (char16_t unit : platform::Utf8ToUtf16(token->text))
            name.text.push_back(towupper(unit));
        ++token_;
        if (name.text.empty())
            return Fail("a resource name cannot be empty");
        return true;
    }
    // Numeric identifiers run from 1 to 65535; 0 is refused.
    if (!ReadNumberIn(value, 1, 0xFFFF, "a resource identifier"))
        return false;
    name.id = static_cast<WORD>(value);
    return true;
}

std::string ScriptParser::Where() const
{
    // Gives file:line, used to record where a string was first defined.
    return Line().file + ":" + std::to_string(Line().number);
}

bool ScriptParser::Fail(const std::string& message)
{
    return FailAt(Line(), message);
}

bool ScriptParser::FailAt(const ScriptLine& line, const std::string& message)
{
    // Only the first message is kept; a later failure on the way out of the same error returns
    // false without changing it.
    if (error_.message.empty())
        error_ = {line.file, line.number, message};
    return false;
}

}  // namespace vkrc
