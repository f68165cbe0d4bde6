// Property pages: CreatePropertySheetPageW, DestroyPropertySheetPage, and what the sheet
// reads from a page's description (its template and title) and tells its callback.
//
// Not supported: page icons (PSP_USEHICON, PSP_USEICONID), PSP_HASHELP, PSP_RTLREADING,
// PSP_PREMATURE (pages are made when first shown).
#include "commctrl/PropertySheetPage.h"

#include "core/HandleTable.h"
#include "core/LastError.h"
#include "loader/Resources.h"

#include <cstring>

namespace platform {

namespace {

// Maps HPROPSHEETPAGE handles to the pages CreatePropertySheetPageW registered; Find and
// Unregister look pages up here.
const TypedHandles<PropertySheetPage, HPROPSHEETPAGE> kPages(HandleKind::PropertyPage);

// A description larger than this is taken for damage.
constexpr DWORD kLargestDescription = 0x10000;
// The longest a template in memory is read.
constexpr size_t kInMemoryTemplateLimit = 0x10000;
constexpr int kLongestTitle = 256;

}  // namespace

// Copies the caller's description, including any bytes past the known fields up to dwSize, so
// later calls and callbacks work on the copy rather than the caller's memory.
std::shared_ptr<PropertySheetPage> PropertySheetPage::Make(const PROPSHEETPAGEW* description)
{
    if (!description || description->dwSize < PROPSHEETPAGEW_V1_SIZE || description->dwSize > kLargestDescription) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::shared_ptr<PropertySheetPage> page(new PropertySheetPage);
    // Rounds up to whole 64-bit words: a dwSize of 60 gives (60+7)/8 = 8 words, 64 bytes.
    page->words_.resize((description->dwSize + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    std::memcpy(page->words_.data(), description, description->dwSize);
    PROPSHEETPAGEW* copy = page->Description();
    // counted_ records the increment so that the destructor only lowers a counter this page
    // raised.
    if ((copy->dwFlags & PSP_USEREFPARENT) && copy->pcRefParent) {
        ++*copy->pcRefParent;
        page->counted_ = true;
    }
    if ((copy->dwFlags & PSP_USECALLBACK) && copy->pfnCallback)
        copy->pfnCallback(HWND(), PSPCB_ADDREF, copy);
    return page;
}

// Runs when the last shared_ptr to the page goes, whether a sheet or DestroyPropertySheetPage
// removed it; the counter is never taken below zero.
PropertySheetPage::~PropertySheetPage()
{
    PROPSHEETPAGEW* copy = Description();
    if ((copy->dwFlags & PSP_USECALLBACK) && copy->pfnCallback)
        copy->pfnCallback(HWND(), PSPCB_RELEASE, copy);
    if (counted_ && copy->pcRefParent && *copy->pcRefParent > 0)
        --*copy->pcRefParent;
}

// A null page, as Make returns for a bad description, yields a null handle, so
// CreatePropertySheetPageW returns null with the error Make set.
HPROPSHEETPAGE PropertySheetPage::Register(std::shared_ptr<PropertySheetPage> page)
{
    return page ? kPages.Add(std::move(page)) : HPROPSHEETPAGE();
}

std::shared_ptr<PropertySheetPage> PropertySheetPage::Find(HPROPSHEETPAGE handle)
{
    return kPages.Get(handle);
}

std::shared_ptr<PropertySheetPage> PropertySheetPage::Unregister(HPROPSHEETPAGE handle)
{
    return kPages.Remove(handle);
}

// A title set with PSP_USETITLE wins, as text or as a string resource of up to 255 characters;
// otherwise the template's caption is used, or an empty title when the template cannot be loaded.
std::u16string PropertySheetPage::Title()
{
    PROPSHEETPAGEW* copy = Description();
    if ((copy->dwFlags & PSP_USETITLE) && copy->pszTitle) {
        if (!IS_INTRESOURCE(copy->pszTitle))
            return copy->pszTitle;
        WCHAR text[kLongestTitle] = {};
        LoadStringW(copy->hInstance, static_cast<UINT>(reinterpret_cast<std::uintptr_t>(copy->pszTitle)), text,
                    kLongestTitle);
        return text;
    }
    DialogTemplate pageTemplate;
    return LoadTemplate(pageTemplate) ? pageTemplate.caption : std::u16string();
}

bool PropertySheetPage::LoadTemplate(DialogTemplate& result)
{
    PROPSHEETPAGEW* copy = Description();
    // A template in memory is parsed directly, reading at most kInMemoryTemplateLimit bytes; a
    // named template is looked up in the page's instance.
    if (copy->dwFlags & PSP_DLGINDIRECT)
        return copy->pResource && ParseDialogTemplate(copy->pResource, kInMemoryTemplateLimit, result);
    auto found = copy->pszTemplate ? FindDialogTemplate(copy->hInstance, copy->pszTemplate) : nullptr;
    if (!found)
        return false;
    result = *found;
    return true;
}

bool PropertySheetPage::MayCreate(HWND sheet)
{
    PROPSHEETPAGEW* copy = Description();
    // Without a callback a page may always be created; with one, a zero answer to PSPCB_CREATE
    // refuses it.
    if (!(copy->dwFlags & PSP_USECALLBACK) || !copy->pfnCallback)
        return true;
    return copy->pfnCallback(sheet, PSPCB_CREATE, copy) != 0;
}

}  // namespace platform

using platform::PropertySheetPage;

HPROPSHEETPAGE CreatePropertySheetPageW(LPCPROPSHEETPAGEW page)
{
    return PropertySheetPage::Register(PropertySheetPage::Make(page));
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page)
{
    // Fails for a handle never registered or already removed, such as a page a sheet destroyed
    // when it closed.
    if (!PropertySheetPage::Unregister(page)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
