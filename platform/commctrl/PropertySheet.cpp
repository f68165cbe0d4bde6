// PropertySheetW: reads the header and its pages, makes the sheet's template (which the
// PSCB_PRECREATE callback may change), and runs the sheet as a modal dialog whose loop
// also takes Ctrl+Tab between the pages. The sheet has the font of its first page's
// template; its caption is the header's text or string resource ("Properties for " before
// it with PSH_PROPTITLE).
//
// Not supported: wizards (PSH_WIZARD and the PSN_WIZ* notifications), modeless sheets
// (PSH_MODELESS), sheet icons, PSH_HASHELP, PSH_RTLREADING, the restart and reboot results
// (PSM_RESTARTWINDOWS, PSM_REBOOTSYSTEM).
#include "commctrl/PropertySheetState.h"

#include "commctrl/DialogStates.h"
#include "commctrl/TabControl.h"
#include "core/LastError.h"
#include "loader/Resources.h"
#include "user/DialogRun.h"

namespace platform {

namespace {

constexpr int kLongestCaption = 256;
// The least of the header PropertySheetW reads: up to the callback.
constexpr DWORD kHeaderSize = sizeof(PROPSHEETHEADERW);

// The sheet's template in the platform's layout: the header, no menu, the standard class,
// the caption and (with DS_SETFONT) the font; the sheet makes its controls itself.
std::vector<WORD> SheetTemplate(const std::u16string& caption, WORD points, const std::u16string& face)
{
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | (points ? DS_SETFONT : 0);
    std::vector<WORD> words;
    auto dword = [&](DWORD value) {
        words.push_back(static_cast<WORD>(value & 0xFFFF));
        words.push_back(static_cast<WORD>(value >> 16));
    };
    auto text = [&](const std::u16string& value) {
        words.insert(words.end(), value.begin(), value.end());
        words.push_back(0);
    };
    dword(style);
    dword(0);
    words.insert(words.end(), {0, 0, 0, 0, 0});  // no items, at 0,0, no size: the sheet sizes itself
    words.insert(words.end(), {0, 0});           // no menu, the standard class
    text(caption);
    if (points) {
        words.push_back(points);
        text(face);
    }
    return words;
}

std::u16string TextOrResource(HINSTANCE instance, LPCWSTR text)
{
    if (!text)
        return std::u16string();
    if (!IS_INTRESOURCE(text))
        return text;
    WCHAR loaded[kLongestCaption] = {};
    LoadStringW(instance, static_cast<UINT>(reinterpret_cast<std::uintptr_t>(text)), loaded, kLongestCaption);
    return loaded;
}

}  // namespace

bool PropertySheetState::Load(const PROPSHEETHEADERW& header)
{
    if (header.dwSize < kHeaderSize || header.nPages == 0 || !header.ppsp)
        return false;
    flags = header.dwFlags;
    parent = header.hwndParent;
    instance = header.hInstance;
    callback = (flags & PSH_USECALLBACK) ? header.pfnCallback : nullptr;
    caption = TextOrResource(instance, header.pszCaption);
    if (flags & PSH_PROPTITLE)
        caption = u"Properties for " + caption;
    const BYTE* next = reinterpret_cast<const BYTE*>(header.ppsp);
    for (UINT i = 0; i < header.nPages; ++i) {
        Page page;
        if (flags & PSH_PROPSHEETPAGE) {
            auto description = reinterpret_cast<const PROPSHEETPAGEW*>(next);
            page.page = PropertySheetPage::Make(description);
            if (page.page)
                next += description->dwSize;
        } else {
            page.handle = header.phpage[i];
            page.page = PropertySheetPage::Find(page.handle);
        }
        if (!page.page)
            return false;
        page.title = page.page->Title();
        pages.push_back(std::move(page));
    }
    start = 0;
    if (flags & PSH_USEPSTARTPAGE) {
        std::u16string wanted = TextOrResource(instance, header.pStartPage);
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].title == wanted)
                start = static_cast<int>(i);
    } else if (header.nStartPage < header.nPages) {
        start = static_cast<int>(header.nStartPage);
    }
    return true;
}

INT_PTR PropertySheetState::Run()
{
    DialogTemplate first;
    WORD points = 0;
    std::u16string face;
    if (pages[0].page->LoadTemplate(first) && (first.style & DS_SETFONT)) {
        points = first.pointSize;
        face = first.faceName;
    }
    std::vector<WORD> words = SheetTemplate(caption, points, face);
    if (callback)
        callback(HWND(), PSCB_PRECREATE, reinterpret_cast<LPARAM>(words.data()));
    DialogTemplate sheetTemplate;
    if (!ParseDialogTemplate(words.data(), words.size() * sizeof(WORD), sheetTemplate))
        return -1;
    sheetTemplate.items.clear();
    RegisterTabControlClass();
    ModalDialogSteps steps;
    steps.filter = [this](HWND, MSG& msg) { return HandleSheetKey(msg); };
    INT_PTR result = RunModalDialog(sheetTemplate, instance, parent, Proc, reinterpret_cast<LPARAM>(this), steps);
    DialogStates<PropertySheetState>::Forget(this);
    // The sheet destroys the pages it was given by handle.
    for (Page& page : pages)
        if (page.handle)
            PropertySheetPage::Unregister(page.handle);
    if (result < 0)
        return -1;
    return applied ? 1 : 0;
}

}  // namespace platform

INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header)
{
    platform::PropertySheetState sheet;
    if (!header || !sheet.Load(*header)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    return sheet.Run();
}
