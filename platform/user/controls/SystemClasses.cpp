/*
 * Registers each standard control's window procedure under its class name, with double-click
 * messages enabled and one pointer's worth of extra bytes per window. Every class but "ComboLBox"
 * also gets CS_PARENTDC.
 */
#include "user/controls/SystemClasses.h"

#include "user/ControlState.h"
#include "user/WindowClass.h"
#include "user/controls/Button.h"
#include "user/controls/ComboBox.h"
#include "user/controls/Edit.h"
#include "user/controls/ListBox.h"
#include "user/controls/ScrollBarControl.h"
#include "user/controls/Static.h"

namespace platform {

namespace {

// Every control keeps one pointer to its state in its extra bytes.
constexpr int kControlExtra = sizeof(void*);

// One table row: the class name, the window procedure that handles all its messages, and its class
// styles.
struct SystemClass {
    const char16_t* name;
    WNDPROC proc;
    UINT style;
};

}  // namespace

void RegisterSystemClasses()
{
    const SystemClass classes[] = {
        {u"STATIC", StaticProc, CS_DBLCLKS | CS_PARENTDC},
        {u"BUTTON", ButtonProc, CS_DBLCLKS | CS_PARENTDC},
        {u"SCROLLBAR", ScrollBarControlProc, CS_DBLCLKS | CS_PARENTDC},
        {u"LISTBOX", ListBoxProc, CS_DBLCLKS | CS_PARENTDC},
        {u"ComboLBox", ComboListBoxProc, CS_DBLCLKS},
        {u"EDIT", EditProc, CS_DBLCLKS | CS_PARENTDC},
        {u"COMBOBOX", ComboBoxProc, CS_DBLCLKS | CS_PARENTDC},
    };
    for (const SystemClass& each : classes)
        WindowClass::System(each.name, each.proc, each.style, kControlExtra);
}

}  // namespace platform
