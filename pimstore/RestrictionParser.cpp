/*
 * Turns restriction text into a Restriction tree by recursive descent. Parse builds a parser whose
 * constructor reads the first token. ParseList then alternates between OR lists of AND lists and
 * AND lists of primaries, ParsePrimary recurses into parentheses, and ParseComparison with
 * MakeValue builds each leaf. Each step reads current_ and calls Advance once it accepts it, so a
 * method starts on its first token and leaves current_ on the token after what it consumed. Nodes
 * go into restriction_ and are linked by the index Add returns.
 */
#include "pimstore/RestrictionParser.h"

#include "com/ComTypes.h"
#include "core/Locale.h"

#include <cmath>

namespace pimstore {

namespace {

using Kind = RestrictionToken::Kind;
using NodeKind = Restriction::Node::Kind;

// The day of a date written in the device's short date format.
bool ParseDay(const std::u16string& text, double* day)
{
    SYSTEMTIME time{};
    DATE date = 0;
    if (!platform::ParseShortDate(text, &time) || !SystemTimeToVariantTime(&time, &date))
        return false;
    *day = std::trunc(date);
    return true;
}

}  // namespace

RestrictionParser::RestrictionParser(std::u16string_view text) : lexer_(text)
{
    // Every parse method inspects current_ before advancing, so the first token must already be
    // loaded.
    Advance();
}

HRESULT RestrictionParser::Parse(std::u16string_view text, Restriction* result)
{
    if (!result)
        return E_POINTER;
    RestrictionParser parser(text);
    size_t root = 0;
    HRESULT hr = parser.ParseList(NodeKind::Or, 0, &root);
    if (FAILED(hr))
        return hr;
    // A complete expression followed by more text, such as a stray closing parenthesis, is
    // rejected instead of ignored.
    if (parser.current_.kind != Kind::End)
        return E_INVALIDARG;
    // The root is set only after the whole text parsed, so *result is untouched on any failure.
    parser.restriction_.SetRoot(root);
    *result = std::move(parser.restriction_);
    return S_OK;
}

void RestrictionParser::Advance()
{
    current_ = lexer_.Next();
}

// An OR list of AND lists, or an AND list of primaries; a list of one is that one.
HRESULT RestrictionParser::ParseList(NodeKind kind, int depth, size_t* node)
{
    Kind joiner = kind == NodeKind::Or ? Kind::Or : Kind::And;
    std::vector<size_t> items;
    for (;;) {
        size_t item = 0;
        // OR binds looser than AND because each OR item is itself an AND list: "a AND b OR c"
        // becomes Or(And(a, b), c).
        HRESULT hr = kind == NodeKind::Or ? ParseList(NodeKind::And, depth, &item) : ParsePrimary(depth, &item);
        if (FAILED(hr))
            return hr;
        items.push_back(item);
        if (current_.kind != joiner)
            break;
        Advance();
    }
    // A single item is returned without a wrapping list node, so "a" yields just the comparison.
    if (items.size() == 1) {
        *node = items.front();
        return S_OK;
    }
    Restriction::Node list;
    list.kind = kind;
    list.children = std::move(items);
    *node = restriction_.Add(std::move(list));
    return S_OK;
}

HRESULT RestrictionParser::ParsePrimary(int depth, size_t* node)
{
    if (current_.kind == Kind::Property)
        return ParseComparison(node);
    // Depth grows only at parentheses, so the 65th nested "(" is rejected.
    if (current_.kind != Kind::Open || depth >= kMaxDepth)
        return E_INVALIDARG;
    Advance();
    HRESULT hr = ParseList(NodeKind::Or, depth + 1, node);
    if (FAILED(hr))
        return hr;
    if (current_.kind != Kind::Close)
        return E_INVALIDARG;
    Advance();
    return S_OK;
}

HRESULT RestrictionParser::ParseComparison(size_t* node)
{
    Restriction::Node comparison;
    comparison.property = TaskProperty::Find(current_.text);
    if (!comparison.property)
        return DISP_E_UNKNOWNNAME;
    Advance();
    if (current_.kind != Kind::Operator)
        return E_INVALIDARG;
    comparison.op = current_.op;
    Advance();
    HRESULT hr = MakeValue(current_, &comparison);
    if (FAILED(hr))
        return hr;
    // The value token is consumed only after it was accepted.
    Advance();
    *node = restriction_.Add(std::move(comparison));
    return S_OK;
}

// Checks the value against the property's kind and stores it in the form the comparison
// uses.
HRESULT RestrictionParser::MakeValue(const RestrictionToken& value, Restriction::Node* node)
{
    bool isValue = value.kind == Kind::String || value.kind == Kind::Number || value.kind == Kind::True ||
                   value.kind == Kind::False;
    if (!isValue)
        return E_INVALIDARG;
    switch (node->property->Kind()) {
    case PropertyKind::Categories:
        if (node->op != CompareOp::Equal && node->op != CompareOp::NotEqual)
            return DISP_E_TYPEMISMATCH;
        // Categories narrow the operators, then take the same string check as text.
        [[fallthrough]];
    case PropertyKind::Text:
        if (value.kind != Kind::String)
            return DISP_E_TYPEMISMATCH;
        node->text = value.text;
        return S_OK;
    case PropertyKind::Number:
        if (value.kind != Kind::Number)
            return DISP_E_TYPEMISMATCH;
        node->number = value.number;
        return S_OK;
    case PropertyKind::Boolean:
        if (value.kind == Kind::String)
            return DISP_E_TYPEMISMATCH;
        // TRUE or any non-zero number gives 1.0; FALSE or 0 gives 0.0, so 2 reads as 1.0.
        node->number = value.kind == Kind::True || (value.kind == Kind::Number && value.number != 0) ? 1.0 : 0.0;
        return S_OK;
    case PropertyKind::Date:
        // The date is stored as its day number in number, where comparisons read it.
        if (value.kind != Kind::String || !ParseDay(value.text, &node->number))
            return DISP_E_TYPEMISMATCH;
        return S_OK;
    }
    return E_INVALIDARG;
}

}  // namespace pimstore
