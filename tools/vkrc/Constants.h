// The names a script may use in place of a number: window, dialog and control styles,
// dialog result identifiers and virtual keys, with the platform's values.
#pragma once

#include <cstdint>
#include <string>

namespace vkrc {

// True and the value when name is a known constant.
bool LookupConstant(const std::string& name, std::int64_t& value);

}  // namespace vkrc
