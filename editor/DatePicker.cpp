#include "editor/DatePicker.h"

#include "commctrl/MonthCal.h"
#include "user/User.h"

namespace {

DatePicker* gCurrentPicker = nullptr;

// The pop-up's template: a bordered pop-up without caption, controls or menu.
struct alignas(4) PopupTemplate {
    DLGTEMPLATE head;
    WORD menu;
    WORD windowClass;
    WORD title;
};

constexpr DWORD kPopupStyle = WS_POPUP | WS_VISIBLE | WS_BORDER | DS_CENTER;
static_assert(kPopupStyle == 0x90800800);

// The store's missing date, 4501-01-01, leaves the calendar on its own selection.
bool IsUnsetDate(const SYSTEMTIME& date)
{
    return date.wYear == 4501 && date.wMonth == 1 && date.wDay == 1;
}

}  // namespace

DatePicker::DatePicker(HINSTANCE instance, HWND owner) : m_hInstance(instance), m_hwndOwner(owner)
{
    gCurrentPicker = this;
}

DatePicker::~DatePicker()
{
    m_hwndMonthCal = nullptr;
    m_hwndOwner = nullptr;
    if (gCurrentPicker == this)
        gCurrentPicker = nullptr;
}

int DatePicker::Run(const SYSTEMTIME& date, POINT point, int rightHanded)
{
    m_date = date;
    m_ptTap = point;
    m_fRightHanded = rightHanded;
    m_picked = false;
    PopupTemplate popup{};
    popup.head.style = kPopupStyle;
    popup.head.x = 100;
    popup.head.y = 100;
    popup.head.cx = 200;
    popup.head.cy = 200;
    DialogBoxIndirectParamW(m_hInstance, &popup.head, m_hwndOwner, DialogProc, 0);
    return m_picked ? 1 : 0;
}

INT_PTR CALLBACK DatePicker::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DatePicker* picker = gCurrentPicker;
    if (!picker)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        picker->OnInitDialog(dialog);
        return TRUE;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (!header || header->code != MCN_SELECT)
            return FALSE;
        picker->OnSelect(dialog, reinterpret_cast<const NMSELCHANGE*>(lParam)->stSelStart);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Without its calendar the pop-up could never be closed (it has no buttons), so it ends at
// once and the date stays as it was.
void DatePicker::OnInitDialog(HWND dialog)
{
    m_hwndMonthCal = CreateWindowExW(0, MONTHCAL_CLASSW, u"Select Date", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200,
                                     dialog, nullptr, m_hInstance, nullptr);
    if (!m_hwndMonthCal) {
        MessageBoxW(dialog, u"NULL == m_hwndMonthCal", nullptr, MB_OK);
        EndDialog(dialog, -1);
        return;
    }
    if (!IsUnsetDate(m_date))
        SendMessageW(m_hwndMonthCal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&m_date));
    PlacePopup(dialog);
    SetFocus(m_hwndMonthCal);
}

// The pop-up is as large as the calendar needs (with its border around it), opens at the
// point, to its left for right-handed users, and is pushed back inside the owner at the
// right and bottom, never at the left or top.
void DatePicker::PlacePopup(HWND dialog)
{
    RECT owner{};
    GetWindowRect(m_hwndOwner, &owner);
    RECT minimum{};
    SendMessageW(m_hwndMonthCal, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&minimum));
    int calendarWidth = minimum.right - minimum.left;
    int calendarHeight = minimum.bottom - minimum.top;
    RECT window{}, client{};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    int w = calendarWidth + (window.right - window.left) - (client.right - client.left);
    int h = calendarHeight + (window.bottom - window.top) - (client.bottom - client.top);
    int x = m_ptTap.x;
    int y = m_ptTap.y;
    if (m_fRightHanded) {
        x -= w;
        if (x < 0)
            x = 0;
    }
    if (x + w > owner.right)
        x = owner.right - w;
    if (y + h > owner.bottom)
        y = owner.bottom - h;
    MoveWindow(dialog, x, y, w, h, TRUE);
    MoveWindow(m_hwndMonthCal, 0, 0, calendarWidth, calendarHeight, TRUE);
}

void DatePicker::OnSelect(HWND dialog, const SYSTEMTIME& picked)
{
    m_date = picked;
    m_picked = true;
    if (m_hwndMonthCal)
        DestroyWindow(m_hwndMonthCal);
    m_hwndMonthCal = nullptr;
    EndDialog(dialog, 0);
}
