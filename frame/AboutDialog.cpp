#include "frame/AboutDialog.h"

#include "loader/Resources.h"
#include "resources/vkres/ResourceIds.h"
#include "text/FontDescription.h"
#include "user/User.h"

namespace {

AboutDialog* gCurrentAbout = nullptr;

constexpr int kHeadingTenthsOfPoint = 90;
constexpr UINT kHeadingControls[] = {IDC_ABOUT_TITLE, IDC_ABOUT_TIPS_HEADING};

}  // namespace

AboutDialog::AboutDialog(HMODULE resources) : m_hResources(resources)
{
    gCurrentAbout = this;
}

AboutDialog::~AboutDialog()
{
    if (m_hHeadingFont)
        DeleteObject(m_hHeadingFont);
    m_hHeadingFont = nullptr;
    if (gCurrentAbout == this)
        gCurrentAbout = nullptr;
}

// The template is taken from the resource library as it stands; its texts and layout are
// the library's.
int AboutDialog::Show(HWND owner)
{
    HRSRC found = FindResourceW(m_hResources, MAKEINTRESOURCEW(IDD_ABOUT), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(m_hResources, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return 0;
    INT_PTR result =
        DialogBoxIndirectParamW(m_hResources, static_cast<LPCDLGTEMPLATEW>(bytes), owner, DialogProc, 0);
    FreeResource(loaded);
    return result == -1 ? 0 : 1;
}

INT_PTR CALLBACK AboutDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    AboutDialog* about = gCurrentAbout;
    if (!about)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        about->OnInitDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
            return FALSE;
        about->OnClose(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

// The headings get a bold 9-point face, converted to pixels at the dialog's resolution.
void AboutDialog::OnInitDialog(HWND dialog)
{
    HDC dc = GetDC(dialog);
    m_hHeadingFont = CreateFontByPoints(dc, u"Tahoma", kHeadingTenthsOfPoint, kFontBold);
    ReleaseDC(dialog, dc);
    for (UINT id : kHeadingControls)
        SendMessageW(GetDlgItem(dialog, static_cast<int>(id)), WM_SETFONT, static_cast<WPARAM>(m_hHeadingFont.value),
                     TRUE);
}

// The font goes before the dialog does; the headings' windows are gone right after.
void AboutDialog::OnClose(HWND dialog)
{
    if (m_hHeadingFont)
        DeleteObject(m_hHeadingFont);
    m_hHeadingFont = nullptr;
    EndDialog(dialog, 0);
}
