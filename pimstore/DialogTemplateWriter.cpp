/*
 * Builds a dialog template as a growing vector of 16-bit words. The constructor writes the header:
 * style, extended style, a placeholder for the item count, position and size, no menu, the
 * standard class, the caption and an optional font. Each Item call appends one control and adds
 * one to the count word found at countAt_. Get can be called after any number of Item calls.
 */
#include "pimstore/DialogTemplateWriter.h"

namespace pimstore {

DialogTemplateWriter::DialogTemplateWriter(DWORD style, Units units, const char16_t* caption, WORD points,
                                           const char16_t* face)
{
    bool font = face && *face;
    // Without a face the template carries no point size or face name, so DS_SETFONT must be
    // cleared or the reader would look for them.
    PutDword(font ? style | DS_SETFONT : style & ~DS_SETFONT);
    PutDword(0);
    // An index rather than a pointer, so it stays valid when the vector grows.
    countAt_ = words_.size();
    words_.push_back(0);
    PutUnits(units);
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the standard class
    PutText(caption);
    if (font) {
        words_.push_back(points);
        PutText(face);
    }
}

// Each item starts on a DWORD boundary; it has no creation data.
DialogTemplateWriter& DialogTemplateWriter::Item(const char16_t* className, const char16_t* text, WORD id, DWORD style,
                                                 Units units)
{
    // An odd word count puts the next DWORD off its 4-byte boundary, so one zero word pads it; for
    // example, a 13-word header becomes 14.
    if (words_.size() % 2)
        words_.push_back(0);
    PutDword(style | WS_CHILD | WS_VISIBLE);
    PutDword(0);
    PutUnits(units);
    words_.push_back(id);
    PutText(className);
    PutText(text);
    // Zero words of creation data.
    words_.push_back(0);
    ++words_[countAt_];
    return *this;
}

void DialogTemplateWriter::PutDword(DWORD value)
{
    // Low word first, the little-endian order of a DWORD in memory.
    words_.push_back(static_cast<WORD>(value & 0xFFFF));
    words_.push_back(static_cast<WORD>(value >> 16));
}

void DialogTemplateWriter::PutText(const char16_t* text)
{
    for (; text && *text; ++text)
        words_.push_back(static_cast<WORD>(*text));
    words_.push_back(0);
}

void DialogTemplateWriter::PutUnits(Units units)
{
    for (SHORT value : {units.x, units.y, units.cx, units.cy})
        words_.push_back(static_cast<WORD>(value));
}

}  // namespace pimstore
