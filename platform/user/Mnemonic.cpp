/*
 * Returns the lower-cased character after the first lone ampersand of a label.
 */
#include "user/Mnemonic.h"

#include <cwctype>

namespace platform {

WCHAR MnemonicOf(std::u16string_view label)
{
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != u'&')
            continue;
        // A doubled ampersand skips both characters, so "a&&b" yields 0.
        if (label[i + 1] == u'&') {
            ++i;
            continue;
        }
        return static_cast<WCHAR>(std::towlower(label[i + 1]));
    }
    return 0;
}

}  // namespace platform
