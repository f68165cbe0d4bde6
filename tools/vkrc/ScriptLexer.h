// Splits a resource script into lines of tokens. INCLUDE "file" lines are replaced by the
// lines of that file (relative to the including one), so the parser sees one stream. A C++
// header of identifiers (INCLUDE "ResourceIds.h") becomes one DEFINE line for each of its
// constants, so the program and the script take their numbers from one place.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace vkrc {

enum class TokenKind { Word, Number, String, Comma, Pipe, Plus };

struct Token {
    TokenKind kind = TokenKind::Word;
    std::string text;       // a word, or a string's text after escapes (UTF-8)
    std::int64_t value = 0; // a number
};

struct ScriptLine {
    std::string file;
    int number = 0;
    std::vector<Token> tokens;
};

// The first error found, as "file:line: message".
struct ScriptError {
    std::string file;
    int line = 0;
    std::string message;
    std::string Text() const { return file + ":" + std::to_string(line) + ": error: " + message; }
};

class ScriptLexer {
public:
    // Reads the script file and everything it includes.
    bool ReadFile(const std::string& path);
    // Reads script text given directly; includes are resolved against directory.
    bool ReadText(const std::string& text, const std::string& name, const std::string& directory);

    const std::vector<ScriptLine>& Lines() const { return lines_; }
    // Every file read, for the build's dependency list.
    const std::set<std::string>& Files() const { return files_; }
    const ScriptError& Error() const { return error_; }

private:
    bool ReadLines(const std::string& text, const std::string& name, const std::string& directory, int depth);
    bool ReadIncluded(const std::string& path, int depth);
    bool ReadHeader(const std::string& text, const std::string& name);
    bool Tokenize(const std::string& line, ScriptLine& result);
    bool Fail(const std::string& file, int line, const std::string& message);

    std::vector<ScriptLine> lines_;
    std::set<std::string> files_;
    ScriptError error_;
};

}  // namespace vkrc
