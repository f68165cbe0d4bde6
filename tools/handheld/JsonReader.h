// Reads tasks from JSON as "handheld tasks export --format json" writes them: an array of
// objects with subject, notes, start, due, completed, importance, complete, private,
// categories ("A, B") and uid. The oid is the exporting device's and is not read. Errors
// name the line.
#pragma once

#include "tools/handheld/TaskFile.h"

#include <string>

namespace taskfile {

class JsonReader {
public:
    static bool Read(const std::string& text, Contents* contents);

private:
    // A value as read: kind, and its text for strings, numbers and literals.
    struct Value {
        enum class Kind { String, Number, True, False, Null, Other } kind = Kind::Other;
        std::string text;
        int line = 0;
    };

    JsonReader(const std::string& text, Contents* contents) : text_(text), contents_(contents) {}
    bool Array();
    bool Object(Task* task);
    bool Field(const std::string& key, const Value& value, Task* task);
    bool Scalar(Value* value);
    bool String(std::string* text);
    bool Escape(std::string* text);
    bool Date(const std::string& key, const Value& value, Day* day);
    bool Flag(const std::string& key, const Value& value, bool* flag);
    bool Skip(int depth);
    void Space();
    bool Expect(char ch, const char* what);
    bool Fail(const std::string& what);

    const std::string& text_;
    Contents* contents_;
    size_t at_ = 0;
    int line_ = 1;
};

}  // namespace taskfile
