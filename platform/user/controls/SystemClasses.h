// The standard controls' classes ("STATIC", "BUTTON", "EDIT", "LISTBOX", "COMBOBOX",
// "SCROLLBAR"): registered once per process, when a class is first looked up, so that
// CreateWindowExW and dialog templates find them like any registered class.
#pragma once

namespace platform {

void RegisterSystemClasses();

}  // namespace platform
