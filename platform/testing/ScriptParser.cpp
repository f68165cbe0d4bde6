// Input scripts: one command a line. Blank lines and lines starting with '#' are skipped;
// leading blanks are allowed. Positions are screen pixels.
//
//   tap X Y           press and release the stylus at X,Y
//   dbltap X Y        double tap at X,Y
//   hold X Y          tap-and-hold at X,Y
//   key NAME          press and release a key: Enter, Back, Space, Up, Down, Left, Right,
//                     Tab, Escape, Delete, Insert, Home, End, PageUp, PageDown, F1..F12,
//                     a letter or a digit, with modifiers before it: Ctrl+N, Shift+Tab
//   type TEXT         type the rest of the line (UTF-8) as text input
//   idle              run the program until no message is pending
//   wait MS           run the program for MS milliseconds
//   screenshot FILE   write the screen as PNG
//   dump FILE         write the window tree as text
//   close             ask the active top-level window to close
//
// FILE is the rest of the line, relative to the current directory. Input commands only
// queue their input: an `idle` after them lets the program act on it before a screenshot.
#include "testing/ScriptParser.h"

#include "core/WideText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

namespace platform {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text)
{
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Splits off the first blank-separated word of text.
std::string_view TakeWord(std::string_view& text)
{
    text = text.substr(std::min(text.size(), text.find_first_not_of(kBlanks)));
    size_t end = std::min(text.size(), text.find_first_of(kBlanks));
    std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    for (std::string_view word = TakeWord(text); !word.empty(); word = TakeWord(text))
        words.push_back(word);
    return words;
}

std::optional<int> Number(std::string_view word)
{
    int value = 0;
    auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (problem != std::errc() || end != word.data() + word.size() || value < 0)
        return std::nullopt;
    return value;
}

bool IsValidUtf8(std::string_view text)
{
    return Utf16ToUtf8(Utf8ToUtf16(text)) == text;
}

// Parses the arguments of one command into command; returns an empty text or what is
// wrong.
class LineParser {
public:
    LineParser(std::string_view word, std::string_view rest, ScriptCommand& command)
        : word_(word), rest_(rest), command_(command)
    {
    }

    std::string Parse();

private:
    std::string Position(ScriptCommand::Kind kind);
    std::string Key();
    std::string Type();
    std::string File(ScriptCommand::Kind kind);
    std::string Wait();
    std::string Bare(ScriptCommand::Kind kind);

    std::string Word() const { return std::string(word_); }

    std::string_view word_;
    std::string_view rest_;
    ScriptCommand& command_;
};

std::string LineParser::Parse()
{
    using K = ScriptCommand::Kind;
    if (word_ == "tap")
        return Position(K::Tap);
    if (word_ == "dbltap")
        return Position(K::DoubleTap);
    if (word_ == "hold")
        return Position(K::Hold);
    if (word_ == "key")
        return Key();
    if (word_ == "type")
        return Type();
    if (word_ == "screenshot")
        return File(K::Screenshot);
    if (word_ == "dump")
        return File(K::Dump);
    if (word_ == "wait")
        return Wait();
    if (word_ == "idle")
        return Bare(K::Idle);
    if (word_ == "close")
        return Bare(K::Close);
    return "unknown command '" + Word() + "'";
}

std::string LineParser::Position(ScriptCommand::Kind kind)
{
    std::vector<std::string_view> words = Words(rest_);
    if (words.size() < 2)
        return Word() + " needs X and Y";
    if (words.size() > 2)
        return Word() + " takes only X and Y";
    for (std::string_view word : words) {
        if (!Number(word))
            return Word() + ": '" + std::string(word) + "' is not a position (0 or more)";
    }
    command_.kind = kind;
    command_.x = *Number(words[0]);
    command_.y = *Number(words[1]);
    return {};
}

std::string LineParser::Key()
{
    std::vector<std::string_view> words = Words(rest_);
    if (words.empty())
        return "key needs a key name";
    if (words.size() > 1)
        return "key takes one key name";
    std::string error;
    if (!ParseKeyStroke(words[0], command_.key, error))
        return "key: " + error;
    command_.kind = ScriptCommand::Kind::Key;
    return {};
}

// The text is everything after the one blank that follows the word, trailing blanks
// included, so that "type a " types two characters.
std::string LineParser::Type()
{
    std::string_view text = rest_.empty() ? rest_ : rest_.substr(1);
    if (text.empty())
        return "type needs text";
    if (!IsValidUtf8(text))
        return "type: the text is not valid UTF-8";
    command_.kind = ScriptCommand::Kind::Type;
    command_.text = std::string(text);
    return {};
}

std::string LineParser::File(ScriptCommand::Kind kind)
{
    std::string_view file = Trim(rest_);
    if (file.empty())
        return Word() + " needs a file name";
    command_.kind = kind;
    command_.text = std::string(file);
    return {};
}

std::string LineParser::Wait()
{
    std::vector<std::string_view> words = Words(rest_);
    if (words.size() != 1)
        return "wait needs one time in milliseconds";
    std::optional<int> ms = Number(words[0]);
    if (!ms)
        return "wait: '" + std::string(words[0]) + "' is not a time in milliseconds";
    command_.kind = ScriptCommand::Kind::Wait;
    command_.milliseconds = *ms;
    return {};
}

std::string LineParser::Bare(ScriptCommand::Kind kind)
{
    if (!Trim(rest_).empty())
        return Word() + " takes no arguments";
    command_.kind = kind;
    return {};
}

}  // namespace

bool ParseScript(std::string_view text, const std::string& name, std::vector<ScriptCommand>& commands,
                 std::string& error)
{
    std::vector<ScriptCommand> parsed;
    int number = 0;
    while (!text.empty()) {
        size_t end = std::min(text.size(), text.find('\n'));
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(text.size(), end + 1));
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string_view rest = line.substr(std::min(line.size(), line.find_first_not_of(kBlanks)));
        if (rest.empty() || rest.front() == '#')
            continue;
        std::string_view word = TakeWord(rest);
        ScriptCommand command;
        command.line = number;
        std::string problem = LineParser(word, rest, command).Parse();
        if (!problem.empty()) {
            error = name + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
        parsed.push_back(std::move(command));
    }
    commands = std::move(parsed);
    return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptCommand>& commands, std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = path + ": cannot open the script: " + std::strerror(errno);
        return false;
    }
    // A script is a few lines; a bigger file (or an endless one, such as a device) is not
    // one, and is refused before it fills the memory.
    constexpr size_t kMaxScriptBytes = 1 << 20;
    std::string text;
    char buffer[4096];
    for (size_t got; text.size() <= kMaxScriptBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, got);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = path + ": cannot read the script";
        return false;
    }
    if (text.size() > kMaxScriptBytes) {
        error = path + ": the script is larger than 1 MB";
        return false;
    }
    return ParseScript(text, path, commands, error);
}

}  // namespace platform
