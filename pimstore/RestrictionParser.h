// Parses restriction text into a Restriction.
//
//   restriction := or-term
//   or-term     := and-term { OR and-term }
//   and-term    := primary { AND primary }
//   primary     := "(" or-term ")" | "[" Property "]" operator value
//   value       := "string" | number | TRUE | FALSE
//
// Text and category properties take strings; numbers take numbers; booleans take
// numbers (non-zero is true), TRUE or FALSE; dates take strings in the device's short
// date format. Categories take only = and <>.
#pragma once

#include "pimstore/Restriction.h"
#include "pimstore/RestrictionLexer.h"

namespace pimstore {

class RestrictionParser {
public:
    // E_INVALIDARG for malformed text, DISP_E_UNKNOWNNAME for an unknown property,
    // DISP_E_TYPEMISMATCH for a value of the wrong kind or a date that does not parse.
    // *result is set only on success.
    static HRESULT Parse(std::u16string_view text, Restriction* result);

private:
    explicit RestrictionParser(std::u16string_view text);

    // Parentheses deeper than this are rejected, which bounds the recursion.
    static constexpr int kMaxDepth = 64;

    HRESULT ParseList(Restriction::Node::Kind kind, int depth, size_t* node);
    HRESULT ParsePrimary(int depth, size_t* node);
    HRESULT ParseComparison(size_t* node);
    static HRESULT MakeValue(const RestrictionToken& value, Restriction::Node* node);
    void Advance();

    RestrictionLexer lexer_;
    RestrictionToken current_;
    Restriction restriction_;
};

}  // namespace pimstore
