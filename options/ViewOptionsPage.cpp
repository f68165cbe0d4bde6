/*
 * Edits nine values kept in three places: the caller's library flag, the frame settings and the
 * settings. LiveValue maps each index to its live field in the same order as kControls. The
 * constructor copies the live values into a baseline and a working set. Read takes the controls
 * back into the working set whenever the page is left or applied. Apply writes all nine back when
 * any of them differs from the baseline.
 */
#include "options/ViewOptionsPage.h"

#include "frame/FrameSettings.h"
#include "options/Settings.h"
#include "resources/vkres/ResourceIds.h"

namespace {

// The page that the static DialogProc forwards to. The constructor sets it and only the same
// page's destructor clears it.
ViewOptionsPage* gCurrent = nullptr;

// The controls of the nine values; the last is the row spacing's combo box.
constexpr int kControls[ViewOptionsPage::kValueCount] = {
    IDC_USE_KCTRL,           IDC_SHOW_COLUMN_HEADER,    IDC_SHOW_STATUS_BAR,
    IDC_SINGLE_TAP,          IDC_RESORT_AUTOMATICALLY,  IDC_REFRESH_AUTOMATICALLY,
    IDC_USE_POOM_DISPLAY,    IDC_RIGHT_HANDED,          IDC_ROW_SPACING,
};
constexpr int kSpacing = ViewOptionsPage::kValueCount - 1;
// Eleven lines, 0 through 10, which matches the range Settings accepts when it loads the row
// spacing.
constexpr int kSpacingChoices = 11;

}  // namespace

ViewOptionsPage::ViewOptionsPage(HMODULE resourceLibrary, const WCHAR* title, int& useKctrl,
                                 FrameSettings& frameSettings, Settings& settings)
    : resourceLibrary(resourceLibrary), title(title), useKctrl(useKctrl), frameSettings(frameSettings),
      settings(settings)
{
    for (int i = 0; i < kValueCount; ++i)
        baseline[i] = working[i] = *LiveValue(i);
    gCurrent = this;
}

ViewOptionsPage::~ViewOptionsPage()
{
    if (gCurrent == this)
        gCurrent = nullptr;
}

int* ViewOptionsPage::LiveValue(int index) const
{
    // The array is built on each call. The index must be below kValueCount, and the order must
    // match kControls.
    int* const values[kValueCount] = {
        &useKctrl,
        &settings.showColumnHeader,
        &frameSettings.showStatusBar,
        &settings.useSingleTap,
        &settings.resortAutomatically,
        &settings.refreshAutomatically,
        &settings.usePoomItemDisplay,
        &settings.rightHanded,
        &settings.interlinearHeight,
    };
    return values[index];
}

INT_PTR ViewOptionsPage::DialogProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    return options::PageProtocol::Dispatch(gCurrent, page, message, wParam, lParam);
}

bool ViewOptionsPage::OnKillActive(HWND page)
{
    // The page never refuses to be left; the controls are only taken into the working set.
    Read(page);
    return true;
}

void ViewOptionsPage::OnReset()
{
    for (int i = 0; i < kValueCount; ++i)
        working[i] = baseline[i];
}

// Cancel compares the values as last read, so a change made since the page was last left
// is not asked about.
INT_PTR ViewOptionsPage::OnQueryCancel(HWND page)
{
    return options::AnswerCancelQuestion(page, Changed(), resourceLibrary, IDS_ASK_DISCARD_VIEW, title.Text(),
                                         message);
}

void ViewOptionsPage::Fill(HWND page)
{
    for (int i = 0; i < kSpacing; ++i)
        options::SetCheck(page, kControls[i], working[i]);
    // Eight characters hold any of the offered numbers and its terminator.
    WCHAR text[8];
    // For this page Fill runs only on WM_INITDIALOG, so the lines are added once.
    for (int value = 0; value < kSpacingChoices; ++value) {
        wsprintfW(text, u"%d", value);
        SendDlgItemMessageW(page, IDC_ROW_SPACING, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    int count = static_cast<int>(SendDlgItemMessageW(page, IDC_ROW_SPACING, CB_GETCOUNT, 0, 0));
    for (int line = 0; line < count; ++line) {
        options::ComboLine(page, IDC_ROW_SPACING, line, text, 8);
        // A spacing that matches no line, such as 12, leaves the box with no selection; Read then
        // takes that as 0.
        if (options::DecimalValue(text) == working[kSpacing])
            SendDlgItemMessageW(page, IDC_ROW_SPACING, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
    }
}

void ViewOptionsPage::Read(HWND page)
{
    for (int i = 0; i < kSpacing; ++i)
        working[i] = options::IsChecked(page, kControls[i]);
    int line = static_cast<int>(SendDlgItemMessageW(page, IDC_ROW_SPACING, CB_GETCURSEL, 0, 0));
    WCHAR text[8] = {};
    // With no selection the text stays empty, and DecimalValue gives 0 for it.
    if (line >= 0)
        options::ComboLine(page, IDC_ROW_SPACING, line, text, 8);
    working[kSpacing] = options::DecimalValue(text);
}

bool ViewOptionsPage::Changed() const
{
    for (int i = 0; i < kValueCount; ++i)
        if (working[i] != baseline[i])
            return true;
    return false;
}

void ViewOptionsPage::OnApply(HWND page)
{
    Read(page);
    if (!Changed())
        return;
    // All nine values are written, not only the changed ones. The baseline keeps the values copied
    // by the constructor.
    for (int i = 0; i < kValueCount; ++i)
        *LiveValue(i) = working[i];
}
