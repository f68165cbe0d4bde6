// The toolbar's buttons: adding, inserting and deleting them, their states (a checked
// button of a TBSTYLE_GROUP run unchecks the others of the run), their images from bitmap
// strips, and their tooltips.
//
// A TBBUTTON array is read with the size TB_BUTTONSTRUCTSIZE gave: only this build's own
// sizeof(TBBUTTON) is accepted, so a program built for another layout fails cleanly.
#include "commctrl/ToolbarState.h"

#include "user/MenuBar.h"

#include <algorithm>

namespace platform {

namespace {

// Bitmap strips are drawn with their light grey as the bar's face, as the handheld's
// toolbars draw them.
constexpr COLORREF kStripBackground = RGB(192, 192, 192);

// A run of TBSTYLE_GROUP buttons around index, with no separator inside.
std::pair<int, int> GroupAround(const std::vector<ToolbarButton>& buttons, int index)
{
    auto grouped = [&](int i) {
        const ToolbarButton& each = buttons[static_cast<size_t>(i)];
        return !each.IsSeparator() && (each.style & TBSTYLE_GROUP);
    };
    int first = index;
    while (first > 0 && grouped(first - 1))
        --first;
    int last = index;
    while (last + 1 < static_cast<int>(buttons.size()) && grouped(last + 1))
        ++last;
    return {first, last};
}

// A hosted menu bar sends its commands where the toolbar sends its own.
void TellHostedMenuBar(HWND hosted, HWND notify)
{
    WCHAR name[16] = {};
    if (GetClassNameW(hosted, name, 16) && std::u16string_view(name) == MenuBar::kClassName)
        MenuBar::SetNotifyWindow(hosted, notify);
}

}  // namespace

ToolbarState::~ToolbarState()
{
    if (ownImages)
        ImageList_Destroy(ownImages);
    if (ownMenu)
        DestroyMenu(ownMenu);
    if (IsWindow(tip))
        DestroyWindow(tip);
}

int ToolbarState::IndexOf(int command) const
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].command == command)
            return static_cast<int>(i);
    return -1;
}

void ToolbarState::Insert(int index, const TBBUTTON& added)
{
    ToolbarButton button;
    button.image = added.iBitmap;
    button.command = added.idCommand;
    button.state = added.fsState;
    button.style = added.fsStyle;
    button.data = added.dwData;
    button.string = added.iString;
    if (index < 0 || index > Count())
        index = Count();
    buttons.insert(buttons.begin() + index, button);
    if (pressed >= index)
        ++pressed;
}

bool ToolbarState::AddButtons(int count, const TBBUTTON* added)
{
    if (count < 0 || (count > 0 && !added) || structSize != sizeof(TBBUTTON))
        return false;
    for (int i = 0; i < count; ++i)
        Insert(Count(), added[i]);
    Layout();
    return true;
}

bool ToolbarState::InsertButton(int index, const TBBUTTON* added)
{
    if (!added || structSize != sizeof(TBBUTTON))
        return false;
    Insert(index, *added);
    Layout();
    return true;
}

bool ToolbarState::Delete(int index)
{
    if (!IsIndex(index))
        return false;
    HWND hosted = buttons[static_cast<size_t>(index)].hosted;
    if (pressed == index) {
        pressed = -1;
        if (GetCapture() == hwnd)
            ReleaseCapture();
    } else if (pressed > index) {
        --pressed;
    }
    buttons.erase(buttons.begin() + index);
    if (IsWindow(hosted))
        DestroyWindow(hosted);
    if (!destroyed)
        Layout();
    return true;
}

bool ToolbarState::GetButton(int index, TBBUTTON* out) const
{
    if (!out || !IsIndex(index))
        return false;
    const ToolbarButton& button = buttons[static_cast<size_t>(index)];
    *out = TBBUTTON{};
    out->iBitmap = button.image;
    out->idCommand = button.command;
    out->fsState = button.state;
    out->fsStyle = button.style;
    out->dwData = button.data;
    out->iString = button.string;
    return true;
}

bool ToolbarState::SetStateBit(int command, BYTE bit, bool on)
{
    int index = IndexOf(command);
    if (index < 0)
        return false;
    ToolbarButton& button = buttons[static_cast<size_t>(index)];
    BYTE state = on ? static_cast<BYTE>(button.state | bit) : static_cast<BYTE>(button.state & ~bit);
    if (bit == TBSTATE_CHECKED && on)
        CheckInGroup(index);
    if (state == button.state)
        return true;
    button.state = state;
    if (bit == TBSTATE_HIDDEN)
        Layout();
    Redraw();
    return true;
}

LRESULT ToolbarState::StateBit(int command, BYTE bit) const
{
    int index = IndexOf(command);
    if (index < 0)
        return -1;
    return (buttons[static_cast<size_t>(index)].state & bit) ? TRUE : FALSE;
}

bool ToolbarState::SetState(int command, BYTE state)
{
    int index = IndexOf(command);
    if (index < 0)
        return false;
    ToolbarButton& button = buttons[static_cast<size_t>(index)];
    bool hiddenChanged = ((button.state ^ state) & TBSTATE_HIDDEN) != 0;
    if ((state & TBSTATE_CHECKED) && !(button.state & TBSTATE_CHECKED))
        CheckInGroup(index);
    button.state = state;
    if (hiddenChanged)
        Layout();
    Redraw();
    return true;
}

LRESULT ToolbarState::GetState(int command) const
{
    int index = IndexOf(command);
    return index < 0 ? -1 : buttons[static_cast<size_t>(index)].state;
}

// Checking a button of a group unchecks the others of its run.
void ToolbarState::CheckInGroup(int index)
{
    if (!(buttons[static_cast<size_t>(index)].style & TBSTYLE_GROUP))
        return;
    auto [first, last] = GroupAround(buttons, index);
    for (int i = first; i <= last; ++i)
        if (i != index)
            buttons[static_cast<size_t>(i)].state &= static_cast<BYTE>(~TBSTATE_CHECKED);
}

// The strip's images join the toolbar's own image list; count says how many it holds, so
// images of the strip beyond count are left out. Returns the index of the first.
int ToolbarState::AddBitmap(int count, const TBADDBITMAP* bitmap)
{
    if (!bitmap || count <= 0)
        return -1;
    HBITMAP strip = bitmap->hInst ? LoadBitmapW(bitmap->hInst, MAKEINTRESOURCEW(bitmap->nID))
                                  : HBITMAP(static_cast<DWORD>(bitmap->nID));
    BITMAP info{};
    if (!strip || !GetObjectW(strip, sizeof info, &info)) {
        if (bitmap->hInst && strip)
            DeleteObject(strip);
        return -1;
    }
    if (!ownImages)
        ownImages = ImageList_Create(bitmapSize.cx, bitmapSize.cy, ILC_COLOR | ILC_MASK, 4, 4);
    int first = ImageList_GetImageCount(ownImages);
    bool added = ownImages && ImageList_AddMasked(ownImages, strip, kStripBackground) >= 0;
    if (bitmap->hInst)
        DeleteObject(strip);
    if (!added)
        return -1;
    if (ImageList_GetImageCount(ownImages) - first > count)
        ImageList_SetImageCount(ownImages, static_cast<UINT>(first + count));
    Redraw();
    return first;
}

// The size of the images to come; fails once images of another size are in.
bool ToolbarState::SetBitmapSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    if (ownImages && ImageList_GetImageCount(ownImages) > 0 && (width != bitmapSize.cx || height != bitmapSize.cy))
        return false;
    if (ownImages && (width != bitmapSize.cx || height != bitmapSize.cy))
        ImageList_SetIconSize(ownImages, width, height);
    bitmapSize = SIZE{width, height};
    RedockBar(hwnd);
    Layout();
    return true;
}

bool ToolbarState::SetButtonSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    buttonSize = SIZE{width, height};
    RedockBar(hwnd);
    Layout();
    return true;
}

HIMAGELIST ToolbarState::SetImageList(HIMAGELIST list)
{
    HIMAGELIST old = givenImages;
    givenImages = list;
    int width = 0;
    int height = 0;
    if (list && ImageList_GetIconSize(list, &width, &height))
        bitmapSize = SIZE{width, height};
    Layout();
    return old;
}

bool ToolbarState::SetTips(int count, const LPWSTR* texts)
{
    if (count < 0 || (count > 0 && !texts))
        return false;
    tips.clear();
    for (int i = 0; i < count; ++i)
        tips.emplace_back(texts[i] ? texts[i] : u"");
    return true;
}

const std::u16string* ToolbarState::TipOf(int index) const
{
    if (!IsIndex(index) || buttons[static_cast<size_t>(index)].IsSeparator())
        return nullptr;
    auto rank = std::count_if(buttons.begin(), buttons.begin() + index,
                              [](const ToolbarButton& each) { return !each.IsSeparator(); });
    if (static_cast<size_t>(rank) >= tips.size() || tips[static_cast<size_t>(rank)].empty())
        return nullptr;
    return &tips[static_cast<size_t>(rank)];
}

void ToolbarState::SetNotify(HWND window)
{
    notify = window;
    for (const ToolbarButton& button : buttons)
        if (IsWindow(button.hosted))
            TellHostedMenuBar(button.hosted, window);
}

}  // namespace platform
