/*
 * Reads JSON with a hand-written recursive parser over text held by reference. at_ is the read
 * position and line_ the current line, which Space advances as it passes newlines. Read checks
 * UTF-8 first; then Array reads objects into contents->tasks, and Object reads each key and scalar
 * value and hands them to Field, which maps the known keys onto the Task. Arrays and objects given
 * as values are passed over by Skip under a depth limit. Every error goes through Fail, which
 * empties the tasks and sets contents->error with line_.
 */
#include "tools/handheld/JsonReader.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace taskfile {

namespace {

// Nesting deeper than this in a value the reader does not know is refused, so that no input
// can exhaust the stack.
constexpr int kDeepest = 64;

// Encodes one code point in one to four bytes. For example U+00E9 gives 0xC0|3 = 0xC3, then
// 0x80|0x29 = 0xA9. Escape passes only non-surrogate values up to 0x10FFFF, the largest a
// surrogate pair can form.
void AppendUtf8(unsigned code, std::string* text)
{
    if (code < 0x80) {
        *text += static_cast<char>(code);
    } else if (code < 0x800) {
        *text += static_cast<char>(0xC0 | (code >> 6));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *text += static_cast<char>(0xE0 | (code >> 12));
        *text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *text += static_cast<char>(0xF0 | (code >> 18));
        *text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

bool JsonReader::Read(const std::string& text, Contents* contents)
{
    size_t bad = 0;
    // The check runs before any parsing. The line is found by counting newlines before the bad
    // offset, and the error is set directly because no reader exists yet.
    if (!IsUtf8(text, &bad)) {
        int line = 1;
        for (size_t i = 0; i < bad; ++i)
            line += text[i] == '\n';
        contents->error = LineNote(line, "bytes that are not UTF-8 (save the file as UTF-8)");
        return false;
    }
    JsonReader reader(text, contents);
    if (!reader.Array())
        return false;
    // Whitespace after the closing ']' is allowed; anything else fails.
    reader.Space();
    if (reader.at_ < text.size())
        return reader.Fail("text after the end of the array");
    return true;
}

bool JsonReader::Fail(const std::string& what)
{
    contents_->tasks.clear();
    contents_->error = LineNote(line_, what);
    return false;
}

void JsonReader::Space()
{
    // line_ grows only on '\n', so a CRLF ending counts once.
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n'))
        line_ += text_[at_++] == '\n';
}

bool JsonReader::Expect(char ch, const char* what)
{
    // Skips whitespace first. The end of the text fails with the same message as a wrong
    // character.
    Space();
    if (at_ < text_.size() && text_[at_] == ch) {
        ++at_;
        return true;
    }
    return Fail(std::string("expected ") + what);
}

bool JsonReader::Array()
{
    if (!Expect('[', "'[' (an array of tasks)"))
        return false;
    Space();
    // An empty array is a valid file with no tasks.
    if (at_ < text_.size() && text_[at_] == ']') {
        ++at_;
        return true;
    }
    for (;;) {
        Task task;
        if (!Object(&task))
            return false;
        // Tasks are added as each object closes; a later failure empties them again through Fail.
        contents_->tasks.push_back(std::move(task));
        Space();
        if (at_ < text_.size() && text_[at_] == ',') {
            ++at_;
            continue;
        }
        // A trailing comma, as in [{...},], makes Object meet ']' and fail while expecting '{'.
        return Expect(']', "',' or ']' after a task");
    }
}

bool JsonReader::Object(Task* task)
{
    if (!Expect('{', "'{' (a task)"))
        return false;
    // A task's line is the line of its opening brace.
    task->line = line_;
    Space();
    if (at_ < text_.size() && text_[at_] == '}') {
        ++at_;
        return true;
    }
    for (;;) {
        Space();
        std::string key;
        if (at_ >= text_.size() || text_[at_] != '"')
            return Fail("expected a field name in double quotes");
        if (!String(&key) || !Expect(':', "':' after a field name"))
            return false;
        Space();
        // The value's first line is saved before reading it, because Skip can move line_ across
        // many lines. Field then reports errors at the value's start.
        int line = line_;
        Value value;
        if (!Scalar(&value))
            return false;
        value.line = line;
        // A repeated key is applied again, so the later value wins.
        if (!Field(key, value, task))
            return false;
        Space();
        if (at_ < text_.size() && text_[at_] == ',') {
            ++at_;
            continue;
        }
        return Expect('}', "',' or '}' after a field");
    }
}

// Reads a string, number or literal; arrays and objects are passed over (kind Other).
bool JsonReader::Scalar(Value* value)
{
    if (at_ >= text_.size())
        return Fail("the file ends where a value is due");
    char ch = text_[at_];
    if (ch == '"') {
        value->kind = Value::Kind::String;
        return String(&value->text);
    }
    if (ch == '[' || ch == '{') {
        value->kind = Value::Kind::Other;
        return Skip(0);
    }
    size_t start = at_;
    // A literal or number is a run of letters, digits, '-', '+' and '.'. No field takes a number,
    // so only its kind matters: a known field given one fails its type check.
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-' ||
                                  text_[at_] == '+' || text_[at_] == '.'))
        ++at_;
    value->text = text_.substr(start, at_ - start);
    if (value->text == "true")
        value->kind = Value::Kind::True;
    else if (value->text == "false")
        value->kind = Value::Kind::False;
    else if (value->text == "null")
        value->kind = Value::Kind::Null;
    else if (!value->text.empty() && (std::isdigit(static_cast<unsigned char>(value->text[0])) || value->text[0] == '-'))
        value->kind = Value::Kind::Number;
    else
        return Fail(value->text.empty() ? std::string("expected a value") : "'" + value->text + "' is not a value");
    return true;
}

// Passes over an array or object that no field of a task uses.
bool JsonReader::Skip(int depth)
{
    // Scalar starts at depth 0. The call at depth 65, the sixty-sixth container nested in one
    // field's value, fails, which bounds the recursion.
    if (depth > kDeepest)
        return Fail("values nested too deeply");
    // Requires at_ on '[' or '{', and the opener alone picks the closer. Commas and colons are
    // accepted anywhere inside, so beyond bracket pairs only the scalars are checked.
    char close = text_[at_] == '[' ? ']' : '}';
    ++at_;
    for (;;) {
        Space();
        if (at_ >= text_.size())
            return Fail(std::string("the file ends before '") + close + "'");
        char ch = text_[at_];
        if (ch == close) {
            ++at_;
            return true;
        }
        if (ch == ',' || ch == ':') {
            ++at_;
        } else if (ch == '[' || ch == '{') {
            if (!Skip(depth + 1))
                return false;
        } else {
            Value ignored;
            if (!Scalar(&ignored))
                return false;
        }
    }
}

bool JsonReader::String(std::string* text)
{
    // Requires at_ on the opening quote, which is stepped over.
    ++at_;
    text->clear();
    for (;;) {
        if (at_ >= text_.size())
            return Fail("a string is not closed");
        char ch = text_[at_++];
        if (ch == '"')
            return true;
        if (ch == '\\') {
            if (!Escape(text))
                return false;
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            return Fail(ch == '\n' ? "a line break inside a string (write \\n)" : "a control character inside a string");
        } else {
            *text += ch;
        }
    }
}

bool JsonReader::Escape(std::string* text)
{
    if (at_ >= text_.size())
        return Fail("a string is not closed");
    char ch = text_[at_++];
    static const char kFrom[] = "\"\\/bfnrt";
    static const char kTo[] = "\"\\/\b\f\n\r\t";
    // kFrom and kTo are parallel, and the loop stops at kFrom's terminating NUL. The eight escapes
    // each map to one character.
    for (int i = 0; kFrom[i]; ++i) {
        if (ch == kFrom[i]) {
            *text += kTo[i];
            return true;
        }
    }
    if (ch != 'u')
        return Fail(std::string("'\\") + ch + "' is not an escape");
    // Reads exactly four hex digits, advancing at_. It only returns false; the caller reports the
    // failure.
    auto hex = [this](unsigned* code) {
        if (at_ + 4 > text_.size())
            return false;
        *code = 0;
        for (int i = 0; i < 4; ++i) {
            char digit = text_[at_++];
            if (!std::isxdigit(static_cast<unsigned char>(digit)))
                return false;
            *code = *code * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(digit))
                                                           ? digit - '0'
                                                           : (std::tolower(static_cast<unsigned char>(digit)) - 'a' + 10));
        }
        return true;
    };
    unsigned code = 0;
    if (!hex(&code))
        return Fail("\\u needs four hexadecimal digits");
    if (code >= 0xD800 && code <= 0xDBFF) {
        unsigned low = 0;
        if (at_ + 2 > text_.size() || text_[at_] != '\\' || text_[at_ + 1] != 'u')
            return Fail("a lone surrogate \\u escape");
        at_ += 2;
        if (!hex(&low) || low < 0xDC00 || low > 0xDFFF)
            return Fail("a lone surrogate \\u escape");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
        return Fail("a lone surrogate \\u escape");
    }
    if (code == 0)
        return Fail("\\u0000 cannot be kept in a task");
    AppendUtf8(code, text);
    return true;
}

bool JsonReader::Field(const std::string& key, const Value& value, Task* task)
{
    // Points line_ at the value's first line so that any Fail below names it.
    line_ = value.line;
    // null empties a text field; any kind but a string fails.
    auto text = [&](std::string* target) {
        if (value.kind == Value::Kind::Null) {
            target->clear();
            return true;
        }
        if (value.kind != Value::Kind::String)
            return Fail("\"" + key + "\" takes a string");
        *target = value.text;
        return true;
    };
    if (key == "subject")
        return text(&task->subject);
    if (key == "notes") {
        if (!text(&task->notes))
            return false;
        task->notes = DeviceLineBreaks(task->notes);
        return true;
    }
    if (key == "uid")
        return text(&task->uid);
    if (key == "start")
        return Date(key, value, &task->start);
    if (key == "due")
        return Date(key, value, &task->due);
    if (key == "completed")
        return Date(key, value, &task->completed);
    if (key == "complete")
        return Flag(key, value, &task->complete);
    if (key == "private")
        return Flag(key, value, &task->isPrivate);
    if (key == "importance") {
        // i is cast to Importance, so the order of kNames must match the enumerator values 0, 1
        // and 2. null and numbers fail here, unlike in text fields.
        static const char* const kNames[] = {"low", "normal", "high"};
        for (int i = 0; i < 3; ++i) {
            if (value.kind == Value::Kind::String && value.text == kNames[i]) {
                task->importance = static_cast<Importance>(i);
                return true;
            }
        }
        return Fail("\"importance\" is \"low\", \"normal\" or \"high\"");
    }
    if (key == "categories") {
        // Names are split only on ", ", untrimmed and not de-duplicated. For example "A, , B,C"
        // gives "A" and "B,C", and null or "" leaves the list empty.
        std::string joined;
        if (!text(&joined))
            return false;
        task->categories.clear();
        for (size_t at = 0; at <= joined.size();) {
            size_t comma = joined.find(", ", at);
            std::string name = joined.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            if (!name.empty())
                task->categories.push_back(name);
            if (comma == std::string::npos)
                break;
            at = comma + 2;
        }
        return true;
    }
    // oid is read and let go without a count; any other unknown key is counted under its own name.
    if (key != "oid")
        ++contents_->skipped["unknown fields (\"" + key + "\")"];
    return true;
}

bool JsonReader::Date(const std::string& key, const Value& value, Day* day)
{
    // null resets the day to a default-constructed Day.
    if (value.kind == Value::Kind::Null) {
        *day = Day();
        return true;
    }
    Day read;
    char tail = 0;
    // A result of exactly 3 means nothing followed the day for %c to read. The length of 10
    // refuses shorter forms, such as single-digit months, that %2d would still accept.
    if (value.kind != Value::Kind::String ||
        std::sscanf(value.text.c_str(), "%4d-%2d-%2d%c", &read.year, &read.month, &read.day, &tail) != 3 ||
        value.text.size() != 10)
        return Fail("\"" + key + "\" takes a date \"YYYY-MM-DD\" or null");
    std::string why;
    if (!IsStorableDay(read, &why))
        return Fail("\"" + key + "\" \"" + value.text + "\" " + why);
    *day = read;
    return true;
}

bool JsonReader::Flag(const std::string& key, const Value& value, bool* flag)
{
    // Only the literals true and false are taken; null and strings fail.
    if (value.kind != Value::Kind::True && value.kind != Value::Kind::False)
        return Fail("\"" + key + "\" takes true or false");
    *flag = value.kind == Value::Kind::True;
    return true;
}

}  // namespace taskfile
