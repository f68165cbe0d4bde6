// A property page as the sheet keeps it: a copy of the caller's description (with any bytes
// the caller added after it), behind an HPROPSHEETPAGE or held by the sheet itself.
#pragma once

#include "commctrl/PropertySheet.h"
#include "loader/ResourceObjects.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class PropertySheetPage {
public:
    // Copies the description; null for a null one or one whose dwSize is too small or
    // implausibly large. Calls the page's PSPCB_ADDREF and counts its pcRefParent.
    static std::shared_ptr<PropertySheetPage> Make(const PROPSHEETPAGEW* description);
    // Calls PSPCB_RELEASE and gives back the pcRefParent count.
    ~PropertySheetPage();
    PropertySheetPage(const PropertySheetPage&) = delete;
    PropertySheetPage& operator=(const PropertySheetPage&) = delete;

    static HPROPSHEETPAGE Register(std::shared_ptr<PropertySheetPage> page);
    static std::shared_ptr<PropertySheetPage> Find(HPROPSHEETPAGE handle);
    static std::shared_ptr<PropertySheetPage> Unregister(HPROPSHEETPAGE handle);

    // The copy WM_INITDIALOG hands the page's procedure.
    PROPSHEETPAGEW* Description() { return reinterpret_cast<PROPSHEETPAGEW*>(words_.data()); }
    // The tab's title: PSP_USETITLE's text or string resource, else the template's caption.
    std::u16string Title();
    // The page's template from its module or memory; false when there is none.
    bool LoadTemplate(DialogTemplate& result);
    // PSPCB_CREATE: false when the page's callback refuses its creation.
    bool MayCreate(HWND sheet);

private:
    PropertySheetPage() = default;

    std::vector<std::uint64_t> words_;  // the description, kept aligned
    bool counted_ = false;              // pcRefParent was counted up
};

}  // namespace platform
