/*
 * Quote turns UTF-16 text into a quoted, escaped UTF-8 string for dump lines, and DescribeWindow
 * sends WM_DESCRIBE with an empty ControlDescription and returns the lines the window added.
 */
#include "user/ControlDescription.h"

#include "core/WideText.h"
#include "user/MessageQueue.h"

namespace platform {

std::string ControlDescription::Quote(std::u16string_view text)
{
    std::string quoted = "\"";
    // The escapes work on UTF-8 bytes. Multibyte sequences hold no ASCII bytes, so they pass
    // through unchanged.
    for (char ch : Utf16ToUtf8(std::u16string(text))) {
        if (ch == '\n')
            quoted += "\\n";
        else if (ch == '\r')
            quoted += "\\r";
        else if (ch == '\t')
            quoted += "\\t";
        else if (ch == '"' || ch == '\\')
            quoted += std::string("\\") + ch;
        else
            quoted += ch;
    }
    return quoted + "\"";
}

std::vector<std::string> DescribeWindow(HWND hwnd)
{
    ControlDescription description;
    // A zero result counts as unanswered, so any lines added before returning 0 are dropped.
    if (!SendMessageW(hwnd, WM_DESCRIBE, 0, reinterpret_cast<LPARAM>(&description)))
        return {};
    return description.Lines();
}

}  // namespace platform
