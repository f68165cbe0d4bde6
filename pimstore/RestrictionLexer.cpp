/*
 * Scans restriction text from pos_ and picks each token's kind by its first character after
 * spaces. A bracket starts a property, a quote a string, a digit, sign or dot a number, an ASCII
 * letter a keyword, and anything else an operator. Each helper moves pos_ past what it read. A
 * malformed token goes through Fail, which sets failed_ so that every later Next returns Error as
 * well. Once the text is used up, Next returns End on this call and on every later one.
 */
#include "pimstore/RestrictionLexer.h"

#include "core/WideText.h"

#include <cstdlib>
#include <string>

namespace pimstore {

namespace {

using Kind = RestrictionToken::Kind;

bool IsSpace(WCHAR ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n';
}

bool IsDigit(WCHAR ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool IsLetter(WCHAR ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

// Longer numbers than this are not a value anyone means; they are rejected rather than
// rounded.
constexpr size_t kMaxNumberLength = 32;

}  // namespace

RestrictionToken RestrictionLexer::Next()
{
    // Once failed, the lexer never resumes, so a parser cannot read past a bad token.
    if (failed_)
        return Fail();
    SkipSpace();
    if (pos_ >= text_.size())
        return {};
    WCHAR ch = text_[pos_];
    if (ch == u'[')
        return Property();
    if (ch == u'"')
        return String();
    if (ch == u'(' || ch == u')') {
        ++pos_;
        RestrictionToken token;
        token.kind = ch == u'(' ? Kind::Open : Kind::Close;
        return token;
    }
    // A lone sign or dot is still sent to Number, so "-x" fails there instead of being read as an
    // operator.
    if (IsDigit(ch) || ch == u'-' || ch == u'+' || ch == u'.')
        return Number();
    if (IsLetter(ch))
        return Word();
    return Operator();
}

void RestrictionLexer::SkipSpace()
{
    while (pos_ < text_.size() && IsSpace(text_[pos_]))
        ++pos_;
}

RestrictionToken RestrictionLexer::Fail()
{
    failed_ = true;
    RestrictionToken token;
    token.kind = Kind::Error;
    return token;
}

// [Name]: the name may hold anything but a closing bracket; spaces around it are dropped.
RestrictionToken RestrictionLexer::Property()
{
    // The search starts after the bracket, so "[]" finds its close at pos_ + 1 and gives an empty
    // name, which fails; an opening bracket inside a name is allowed.
    size_t close = text_.find(u']', pos_ + 1);
    if (close == std::u16string_view::npos)
        return Fail();
    std::u16string_view name = text_.substr(pos_ + 1, close - pos_ - 1);
    while (!name.empty() && IsSpace(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && IsSpace(name.back()))
        name.remove_suffix(1);
    if (name.empty())
        return Fail();
    pos_ = close + 1;
    RestrictionToken token;
    token.kind = Kind::Property;
    token.text = name;
    return token;
}

// "text": a quote inside is written twice.
RestrictionToken RestrictionLexer::String()
{
    RestrictionToken token;
    token.kind = Kind::String;
    // The loop runs from the character after the opening quote; for example, "a""b" yields a"b.
    // Text that ends before a closing quote falls out of the loop and fails.
    for (size_t i = pos_ + 1; i < text_.size(); ++i) {
        if (text_[i] != u'"') {
            token.text += text_[i];
            continue;
        }
        // A doubled quote is one literal quote, and i skips its second half.
        if (i + 1 < text_.size() && text_[i + 1] == u'"') {
            token.text += u'"';
            ++i;
            continue;
        }
        pos_ = i + 1;
        return token;
    }
    return Fail();
}

// [+-]digits[.digits] or [+-].digits
RestrictionToken RestrictionLexer::Number()
{
    size_t start = pos_;
    size_t i = pos_;
    if (text_[i] == u'-' || text_[i] == u'+')
        ++i;
    size_t digits = 0;
    for (; i < text_.size() && IsDigit(text_[i]); ++i)
        ++digits;
    if (i < text_.size() && text_[i] == u'.') {
        ++i;
        size_t fraction = 0;
        for (; i < text_.size() && IsDigit(text_[i]); ++i)
            ++fraction;
        // A dot needs digits after it: "5." fails, while ".5" and "5.5" are numbers.
        if (!fraction)
            return Fail();
        digits += fraction;
    }
    // A sign alone, "-", has no digits and fails. The length limit counts the sign and the dot
    // too, so 33 characters fail.
    if (!digits || i - start > kMaxNumberLength)
        return Fail();
    // Only ASCII digits, a sign and a dot reach this point, so the converted text holds exactly
    // what strtod parses.
    std::string ascii = platform::Utf16ToUtf8(text_.substr(start, i - start));
    pos_ = i;
    RestrictionToken token;
    token.kind = Kind::Number;
    token.number = std::strtod(ascii.c_str(), nullptr);
    return token;
}

RestrictionToken RestrictionLexer::Word()
{
    size_t start = pos_;
    // Only ASCII letters are taken, so "ANDY" is read as one word and fails, while in "AND1" the 1
    // is left for the next token.
    while (pos_ < text_.size() && IsLetter(text_[pos_]))
        ++pos_;
    std::u16string_view word = text_.substr(start, pos_ - start);
    RestrictionToken token;
    if (platform::EqualsIgnoreCase(word, u"AND"))
        token.kind = Kind::And;
    else if (platform::EqualsIgnoreCase(word, u"OR"))
        token.kind = Kind::Or;
    else if (platform::EqualsIgnoreCase(word, u"TRUE"))
        token.kind = Kind::True;
    else if (platform::EqualsIgnoreCase(word, u"FALSE"))
        token.kind = Kind::False;
    else
        return Fail();
    return token;
}

RestrictionToken RestrictionLexer::Operator()
{
    struct Spelling {
        std::u16string_view text;
        CompareOp op;
    };
    // Two-character operators first, so "<=" is not read as "<".
    static constexpr Spelling kOperators[] = {
        {u"<>", CompareOp::NotEqual}, {u"<=", CompareOp::LessEqual}, {u">=", CompareOp::GreaterEqual},
        {u"=", CompareOp::Equal},     {u"<", CompareOp::Less},       {u">", CompareOp::Greater},
    };
    for (const Spelling& spelling : kOperators) {
        // substr stops at the end of the text, so a two-character spelling at the last character
        // simply does not match.
        if (text_.substr(pos_, spelling.text.size()) == spelling.text) {
            pos_ += spelling.text.size();
            RestrictionToken token;
            token.kind = Kind::Operator;
            token.op = spelling.op;
            return token;
        }
    }
    // Any other character, such as '!', fails.
    return Fail();
}

}  // namespace pimstore
