// A restriction of the task store's query syntax being put together, in a buffer of 1023
// characters: text is cut at the limit, and a quoted value has each double quote written
// twice, so that no value can end its quotes early and change what the restriction selects.
// A cut never splits such a pair: a value cut short is left without its closing quote, which
// the store rejects rather than reads as another restriction.
#pragma once

#include "core/WinTypes.h"

class RestrictionText {
public:
    static constexpr int kMaxChars = 1023;

    RestrictionText() { text_[0] = 0; }

    // Text in the restriction syntax, which may hold quoted values already.
    void Append(const WCHAR* text);
    // The value between double quotes.
    void AppendQuoted(const WCHAR* value);
    bool IsEmpty() const { return length_ == 0; }
    int Length() const { return length_; }
    const WCHAR* Text() const { return text_; }

private:
    bool Put(WCHAR ch);

    WCHAR text_[kMaxChars + 1];
    int length_ = 0;
    bool quoted_ = false;  // the text so far ends inside a quoted value
};
