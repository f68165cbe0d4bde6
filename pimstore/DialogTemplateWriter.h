// A dialog template in memory, in the platform's binary layout (DLGTEMPLATE and its
// items), for the store's own dialogs, which have no resource module to load them from.
#pragma once

#include "user/User.h"

#include <vector>

namespace pimstore {

class DialogTemplateWriter {
public:
    struct Units {
        SHORT x, y, cx, cy;
    };

    // The dialog without a menu, of the standard class, in the given font (DS_SETFONT is
    // added when face is not empty).
    DialogTemplateWriter(DWORD style, Units units, const char16_t* caption, WORD points, const char16_t* face);

    // A control; WS_CHILD and WS_VISIBLE are added to its style.
    DialogTemplateWriter& Item(const char16_t* className, const char16_t* text, WORD id, DWORD style, Units units);

    LPCDLGTEMPLATEW Get() const { return reinterpret_cast<LPCDLGTEMPLATEW>(words_.data()); }

private:
    void PutDword(DWORD value);
    void PutText(const char16_t* text);
    void PutUnits(Units units);

    // Words keep the template's DWORD boundaries, as the vector's storage is aligned.
    std::vector<WORD> words_;
    size_t countAt_ = 0;
};

}  // namespace pimstore
