// Splits restriction text into tokens: [Property], parentheses, comparison operators,
// "strings", numbers and the words AND, OR, TRUE and FALSE (in any case).
#pragma once

#include "core/WinTypes.h"
#include "pimstore/Restriction.h"

#include <string>
#include <string_view>

namespace pimstore {

struct RestrictionToken {
    enum class Kind { End, Error, Property, Open, Close, Operator, String, Number, True, False, And, Or };
    Kind kind = Kind::End;
    std::u16string text;  // Property: the name, trimmed; String: the text, quotes undone
    CompareOp op = CompareOp::Equal;
    double number = 0;
};

class RestrictionLexer {
public:
    explicit RestrictionLexer(std::u16string_view text) : text_(text) {}

    // The next token; End at the end of the text, Error for anything malformed (and
    // Error again on every later call).
    RestrictionToken Next();

private:
    RestrictionToken Property();
    RestrictionToken String();
    RestrictionToken Number();
    RestrictionToken Word();
    RestrictionToken Operator();
    RestrictionToken Fail();
    void SkipSpace();

    std::u16string_view text_;
    size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace pimstore
