// Turns the lines of a resource script into resources (FORMAT.md tells the statements).
// Stops at the first error, which names the file and line.
#pragma once

#include "tools/vkrc/BlobBuilder.h"
#include "tools/vkrc/ScriptLexer.h"

#include <map>

namespace vkrc {

// Parses statements from lines the lexer has already split into tokens, and adds each finished
// resource to the BlobBuilder given to Parse. All statement methods share one cursor, index_ and
// token_, over the same lines, and each returns false as soon as something fails.
class ScriptParser {
public:
    bool Parse(const std::vector<ScriptLine>& lines, BlobBuilder& blob);
    const ScriptError& Error() const { return error_; }

private:
    // Statements.
    bool ParseStatement();
    bool ParseDefine();
    bool ParseStringTable();
    bool ParseMenu();
    bool ParseMenuItems(std::vector<platform::MenuItem>& items, int depth);
    bool ParseMenuItem(platform::MenuItem& item, bool popup);
    bool ParseAccelerators();
    bool ParseAccelerator(platform::AcceleratorEntry& entry);
    bool ParseBitmap();
    bool ParseIcon();
    bool ParseImageBody(int width, int height, platform::ImageResource& image);
    bool ParseColors(std::map<char, DWORD>& colours, std::map<char, bool>& transparent);
    bool ParseDialog();
    bool ParseVersionInfo();
    bool ParseDialogOption(platform::DialogTemplate& dialog, DWORD& added);
    bool ParseControl(platform::DialogItem& item);
    bool ParseControlRest(platform::DialogItem& item, bool sizeOptional);
    bool AddResource(WORD type, const platform::ResourceName& name, Bytes bytes, const std::string& what,
                     const ScriptLine& header);
    bool AddStrings();

    // The current line and its tokens.
    const ScriptLine& Line() const { return (*lines_)[index_]; }
    bool NextLine();
    bool AtLineEnd() const { return token_ >= Line().tokens.size(); }
    // Null once token_ has passed the last token, so callers check for null before reading kind or
    // text.
    const Token* Peek() const { return AtLineEnd() ? nullptr : &Line().tokens[token_]; }
    bool PeekWord(const char* word) const;
    void SkipComma();
    bool ExpectLineEnd();
    bool IsEnd() const;
    bool ReadWord(std::string& word);
    bool ReadText(std::u16string& text);
    bool ReadExpression(std::int64_t& value, std::int64_t base = 0);
    bool ReadTerm(std::int64_t& value);
    bool ReadNumberIn(std::int64_t& value, std::int64_t low, std::int64_t high, const char* what);
    bool ReadName(platform::ResourceName& name);
    bool Fail(const std::string& message);
    bool FailAt(const ScriptLine& line, const std::string& message);
    std::string Where() const;

    // Points at the vector given to Parse, and Line() dereferences it. That vector must stay alive
    // and unchanged while parsing, because references to its lines are held across NextLine calls.
    const std::vector<ScriptLine>* lines_ = nullptr;
    size_t index_ = 0;
    // Index of the next unread token in the current line; statement code steps it with ++token_
    // after a Peek.
    size_t token_ = 0;
    BlobBuilder* blob_ = nullptr;
    std::map<WORD, std::pair<std::u16string, std::string>> strings_;  // text and where it was defined
    std::map<std::string, std::int64_t> defines_;
    // Next identifier for an icon image. It is not reset between ICON statements, so every image
    // in the script gets its own number, starting at 1.
    WORD nextIconImage_ = 1;
    ScriptError error_;
};

}  // namespace vkrc
