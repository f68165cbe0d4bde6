#include "tasklist/RestrictionText.h"

bool RestrictionText::Put(WCHAR ch)
{
    if (length_ >= kMaxChars)
        return false;
    text_[length_++] = ch;
    text_[length_] = 0;
    return true;
}

// Restriction text that may itself hold quoted values: a doubled quote inside a value goes
// in whole or not at all.
void RestrictionText::Append(const WCHAR* text)
{
    for (; text && *text; ++text) {
        if (quoted_ && text[0] == u'"' && text[1] == u'"') {
            if (length_ + 2 > kMaxChars)
                return;
            Put(u'"');
            Put(u'"');
            ++text;
            continue;
        }
        if (!Put(*text))
            return;
        if (*text == u'"')
            quoted_ = !quoted_;
    }
}

void RestrictionText::AppendQuoted(const WCHAR* value)
{
    if (!Put(u'"'))
        return;
    quoted_ = true;
    for (; value && *value; ++value) {
        if (*value == u'"') {
            if (length_ + 2 > kMaxChars)
                return;
            Put(u'"');
        }
        if (!Put(*value))
            return;
    }
    if (Put(u'"'))
        quoted_ = false;
}
