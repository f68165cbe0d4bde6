// Reading a dialog template (DLGTEMPLATE followed by DLGITEMTEMPLATE items).
#include "loader/ByteReader.h"
#include "loader/ResourceFormat.h"
#include "loader/ResourceObjects.h"

namespace platform {

namespace {

// A field that holds either a NUL-terminated text or 0xFFFF and a number.
void ReadTextOrOrdinal(ByteReader& reader, std::u16string& text, WORD& ordinal)
{
    // Both outputs are cleared first, so a field that is just zero gives empty text and ordinal 0.
    text.clear();
    ordinal = 0;
    WORD first = reader.Word();
    if (first == resfmt::kOrdinalMarker) {
        ordinal = reader.Word();
        return;
    }
    if (first == 0)
        return;
    // Otherwise the word already read is the first character, and Text reads the rest up to the
    // terminator.
    text.push_back(static_cast<char16_t>(first));
    text += reader.Text();
}

std::u16string ClassNameOfAtom(WORD atom)
{
    for (const resfmt::ControlAtom& known : resfmt::kControlAtoms) {
        if (known.atom == atom)
            return known.name;
    }
    return std::u16string();
}

bool ReadDialogItem(ByteReader& reader, DialogItem& item)
{
    // Items start on four-byte boundaries counted from the start of the template, which is the
    // reader's position 0.
    reader.Align(4);
    item.style = reader.Dword();
    item.exStyle = reader.Dword();
    item.x = reader.Short();
    item.y = reader.Short();
    item.cx = reader.Short();
    item.cy = reader.Short();
    item.id = reader.Word();
    WORD classAtom = 0;
    ReadTextOrOrdinal(reader, item.className, classAtom);
    // An ordinal class must be a known atom; an unknown one rejects the item.
    if (classAtom != 0) {
        item.className = ClassNameOfAtom(classAtom);
        if (item.className.empty())
            return false;
    }
    ReadTextOrOrdinal(reader, item.text, item.textResourceId);
    // The item's trailing data is preceded by its length in bytes and is skipped whole.
    WORD extraBytes = reader.Word();
    reader.Skip(extraBytes);
    // A text class whose first word is zero also rejects the item.
    return reader.Ok() && !item.className.empty();
}

}  // namespace

bool ParseDialogTemplate(const void* bytes, size_t size, DialogTemplate& result)
{
    // result is cleared up front and only filled at the end, so every failed parse leaves an empty
    // template.
    result = DialogTemplate();
    ByteReader reader(bytes, size);
    DialogTemplate dialog;
    dialog.style = reader.Dword();
    dialog.exStyle = reader.Dword();
    WORD itemCount = reader.Word();
    dialog.x = reader.Short();
    dialog.y = reader.Short();
    dialog.cx = reader.Short();
    dialog.cy = reader.Short();
    if (reader.Failed() || dialog.style == 0xFFFF0001u)  // the extended layout is not ours
        return false;
    ReadTextOrOrdinal(reader, dialog.menuName, dialog.menuId);
    WORD classAtom = 0;
    // The dialog's class ordinal is read only to move past it and is then dropped.
    ReadTextOrOrdinal(reader, dialog.className, classAtom);
    dialog.caption = reader.Text();
    if (dialog.style & resfmt::kDialogSetFont) {
        dialog.pointSize = reader.Word();
        dialog.faceName = reader.Text();
    }
    // Each item takes at least 24 bytes, so a count beyond what remains is damage.
    if (reader.Failed() || itemCount > reader.Remaining() / 24 + 1)
        return false;
    // Example: with 50 bytes left, up to 50 / 24 + 1 = 3 items are allowed; each item still fails
    // on its own if its reads run out.
    dialog.items.resize(itemCount);
    for (DialogItem& item : dialog.items) {
        if (!ReadDialogItem(reader, item))
            return false;
    }
    result = std::move(dialog);
    return true;
}

}  // namespace platform
