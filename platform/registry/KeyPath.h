// Key paths and names as the registry keeps and compares them.
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

// Splits a subkey path at its backslashes into the names of the keys along it. Empty parts
// (a leading, trailing or doubled backslash) are skipped, so a null or empty path names the
// key itself. Fails when one name is longer than REG_MAX_KEY_NAME or the whole path longer
// than REG_MAX_KEY_PATH.
bool SplitKeyPath(LPCWSTR path, std::vector<std::u16string>* names);

// Copies a value name, failing when it is longer than REG_MAX_VALUE_NAME. A null name is the
// empty name of the key's default value.
bool TakeValueName(LPCWSTR name, std::u16string* result);

// The form in which names are compared: each code unit in upper case. Besides ASCII this
// covers Latin-1, Latin Extended-A, Greek, Cyrillic and the full-width Latin letters.
// FIXME: other scripts with case (Armenian, Georgian, Latin Extended-B, ...) compare
// exactly. Widening the folding later changes which stored names collide, so it needs a
// version step of the registry file.
std::u16string FoldName(std::u16string_view name);

}  // namespace platform::registry
