/*
 * Reads a resource script into ScriptLine records of tokens, with the lines of each INCLUDE file
 * spliced in where the INCLUDE stood. ReadFile enters through ReadIncluded and ReadText through
 * ReadLines; ReadIncluded loads a file within the size limit, records it in files_ and hands it to
 * ReadHeader for a .h file or to ReadLines, which tokenizes each line and recurses on INCLUDE.
 * Every failure goes through Fail into error_ and is returned up the whole chain, leaving lines_
 * with what came before. A file enters files_ before its lines are read, so a file that fails
 * still counts as read.
 */
#include "tools/vkrc/ScriptLexer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace vkrc {

namespace {

// Includes nested deeper than this are taken for a loop.
constexpr int kMaxIncludeDepth = 8;
// A script is text a person writes: anything longer (a device that never ends, say) is not
// one. The largest bitmap's rows take 16 MB.
constexpr size_t kMaxScriptBytes = 64u << 20;

// Only '/' separates directories here; a name with no slash is taken to be in the current
// directory.
std::string DirectoryOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool IsWordStart(char ch)
{
    return std::isalpha(static_cast<unsigned char>(ch)) || ch == '_';
}

bool IsWordPart(char ch)
{
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
}

// Reads a quoted text starting after the opening quote; false for a bad escape or a
// missing closing quote.
bool ReadQuoted(const std::string& line, size_t& at, std::string& text, std::string& problem)
{
    while (at < line.size()) {
        char ch = line[at++];
        if (ch == '"')
            return true;
        if (ch != '\\') {
            text.push_back(ch);
            continue;
        }
        if (at >= line.size())
            break;
        char escape = line[at++];
        switch (escape) {
        case 'n': text.push_back('\n'); break;
        case 't': text.push_back('\t'); break;
        case '"': text.push_back('"'); break;
        case '\\': text.push_back('\\'); break;
        default: problem = std::string("unknown escape \\") + escape; return false;
        }
    }
    problem = "text without closing quote";
    return false;
}

bool ReadNumber(const std::string& line, size_t& at, std::int64_t& value)
{
    // Callers arrive here only with a digit, or a '-' followed by one, at at.
    bool negative = line[at] == '-';
    if (negative)
        ++at;
    size_t start = at;
    // Letters are taken too, so 12ab is one token that then fails the conversion instead of a
    // number followed by a word.
    while (at < line.size() && IsWordPart(line[at]))
        ++at;
    std::string digits = line.substr(start, at - start);
    int base = 10;
    // Only 0x or 0X with at least one character after it switches to base 16; a bare 0x stays base
    // 10 and fails.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits = digits.substr(2);
        base = 16;
    }
    // Ten characters is enough for 4294967295 and for any eight-digit hex value; longer text is
    // refused before conversion.
    if (digits.empty() || digits.size() > 10)
        return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long parsed = std::strtoull(digits.c_str(), &end, base);
    // *end must be the terminator, so every character has to be a digit of the base; values above
    // 32 bits are refused.
    if (errno != 0 || *end != 0 || parsed > 0xFFFFFFFFull)
        return false;
    // -0x10 gives -16; the range a particular use needs is checked later, by the parser.
    value = negative ? -static_cast<std::int64_t>(parsed) : static_cast<std::int64_t>(parsed);
    return true;
}

}  // namespace

bool ScriptLexer::Fail(const std::string& file, int line, const std::string& message)
{
    // Each call overwrites error_; callers return at once after a failure, so it holds the failure
    // that stopped the read unless ReadLines rewraps it.
    error_ = {file, line, message};
    return false;
}

bool ScriptLexer::ReadFile(const std::string& path)
{
    return ReadIncluded(path, 0);
}

bool ScriptLexer::ReadText(const std::string& text, const std::string& name, const std::string& directory)
{
    return ReadLines(text, name, directory, 0);
}

// Reads at most the limit, so that an endless file ends the compilation instead of the
// memory; a directory is named as such.
bool ScriptLexer::ReadIncluded(const std::string& path, int depth)
{
    // The directory test comes first so that case gets its own message instead of the general read
    // failure.
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return Fail(path, 0, "it is a directory");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Fail(path, 0, "cannot read the file");
    std::string text;
    char buffer[65536];
    // Reading stops as soon as more than the limit is held, so even an endless stream keeps at
    // most the limit plus one 64 KB buffer; a file of exactly the limit is accepted. The last
    // partial read still has a nonzero gcount and is appended.
    while (text.size() <= kMaxScriptBytes && file.read(buffer, sizeof buffer).gcount() > 0)
        text.append(buffer, static_cast<size_t>(file.gcount()));
    if (text.size() > kMaxScriptBytes)
        return Fail(path, 0, "it is larger than 64 MB");
    // bad() separates a read error from the normal end of the file, which sets only eof and fail.
    if (file.bad())
        return Fail(path, 0, "cannot read the file");
    files_.insert(path);
    // The test needs more than two characters, so a path of just ".h" is read as a script while
    // "a.h" is a header.
    if (path.size() > 2 && path.compare(path.size() - 2, 2, ".h") == 0)
        return ReadHeader(text, path);
    return ReadLines(text, path, DirectoryOf(path), depth);
}

// The header's lines are blank, comments, preprocessor lines (#pragma, #include) or
// constants: "inline constexpr TYPE NAME = NUMBER;" with a comment after it if need be.
// Anything else is an error, so the header stays one that this reads whole.
bool ScriptLexer::ReadHeader(const std::string& text, const std::string& name)
{
    std::istringstream stream(text);
    std::string line;
    for (int number = 1; std::getline(stream, line); ++number) {
        // The comment is cut before splitting into words, so text after // never affects the shape
        // test.
        size_t comment = line.find("//");
        std::string code = line.substr(0, comment);
        std::istringstream words(code);
        std::string first;
        // Blank lines and lines whose first word starts with # are skipped without looking at the
        // rest.
        if (!(words >> first) || first[0] == '#')
            continue;
        std::string keyword, type, constant, equals, value;
        words >> keyword >> type >> constant >> equals >> value;
        std::string rest;
        // The type word is not checked; the value must start with a digit and end in the semicolon
        // with nothing after it. "inline constexpr WORD IDM_OPEN = 0x10;" passes, while "= 16 ;"
        // fails because the semicolon is then a word of its own.
        bool shaped = first == "inline" && keyword == "constexpr" && equals == "=" && !(words >> rest) &&
                      value.size() > 1 && value.back() == ';' && std::isdigit(static_cast<unsigned char>(value[0])) &&
                      !constant.empty() && IsWordStart(constant[0]) &&
                      std::all_of(constant.begin(), constant.end(), IsWordPart);
        Token defined{TokenKind::Number, {}, 0};
        size_t at = 0;
        if (shaped)
            value.pop_back();
        // The semicolon is dropped before parsing, and at must reach the end of the value, so 16u
        // is refused.
        if (!shaped || !ReadNumber(value, at, defined.value) || at != value.size())
            return Fail(name, number, "expected a constant: inline constexpr TYPE NAME = NUMBER;");
        // The DEFINE keeps the header's name and line number for messages; a header reached twice
        // therefore yields two DEFINEs of each name, which the parser refuses as redefinitions.
        lines_.push_back(
            ScriptLine{name, number, {{TokenKind::Word, "DEFINE", 0}, {TokenKind::Word, constant, 0}, defined}});
    }
    return true;
}

bool ScriptLexer::ReadLines(const std::string& text, const std::string& name, const std::string& directory, int depth)
{
    std::istringstream stream(text);
    std::string line;
    for (int number = 1; std::getline(stream, line); ++number) {
        // Drops the carriage return of CRLF files so it is not taken as an unexpected character.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ScriptLine result{name, number, {}};
        if (!Tokenize(line, result))
            return false;
        // Blank and comment-only lines produce no ScriptLine, but the line count still includes
        // them.
        if (result.tokens.empty())
            continue;
        const std::vector<Token>& tokens = result.tokens;
        if (tokens[0].kind == TokenKind::Word && tokens[0].text == "INCLUDE") {
            if (tokens.size() != 2 || tokens[1].kind != TokenKind::String)
                return Fail(name, number, "INCLUDE takes one quoted file name");
            // Depth counts the INCLUDEs below the top script, so eight nested levels are allowed
            // and the ninth is refused.
            if (depth >= kMaxIncludeDepth)
                return Fail(name, number, "includes nested too deeply (an include loop?)");
            std::string path = tokens[1].text;
            // A path not starting with '/' is relative to the including file's directory, or to
            // the directory given to ReadText.
            if (path.empty() || path[0] != '/')
                path = directory + "/" + path;
            if (!ReadIncluded(path, depth + 1)) {
                if (error_.line == 0)
                    error_ = {name, number, "cannot read included file '" + path + "': " + error_.message};
                return false;
            }
            // The INCLUDE line itself is never passed on to the parser.
            continue;
        }
        lines_.push_back(std::move(result));
    }
    return true;
}

bool ScriptLexer::Tokenize(const std::string& line, ScriptLine& result)
{
    size_t at = 0;
    while (at < line.size()) {
        char ch = line[at];
        if (ch == ' ' || ch == '\t') {
            ++at;
        } else if (ch == '#') {
            break;
        } else if (ch == ',' || ch == '|' || ch == '+') {
            TokenKind kind = ch == ',' ? TokenKind::Comma : ch == '|' ? TokenKind::Pipe : TokenKind::Plus;
            result.tokens.push_back({kind, std::string(1, ch), 0});
            ++at;
        } else if (ch == '"') {
            Token token{TokenKind::String, {}, 0};
            std::string problem;
            ++at;
            if (!ReadQuoted(line, at, token.text, problem))
                return Fail(result.file, result.number, problem);
            result.tokens.push_back(std::move(token));
        } else if (std::isdigit(static_cast<unsigned char>(ch)) ||
                   (ch == '-' && at + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[at + 1])))) {
            Token token{TokenKind::Number, {}, 0};
            size_t start = at;
            if (!ReadNumber(line, at, token.value))
                return Fail(result.file, result.number, "bad number '" + line.substr(start, at - start) + "'");
            result.tokens.push_back(std::move(token));
        } else if (IsWordStart(ch)) {
            size_t start = at;
            while (at < line.size() && IsWordPart(line[at]))
                ++at;
            result.tokens.push_back({TokenKind::Word, line.substr(start, at - start), 0});
        } else {
            return Fail(result.file, result.number, std::string("unexpected character '") + ch + "'");
        }
    }
    return true;
}

}  // namespace vkrc
