// The pages of menus and message boxes: a menu bar with drop-down menus (a sub-menu, check
// marks, a radio group, a greyed item), a pop-up menu, and the message boxes.
#include "GalleryPage.h"

#include "user/MenuBar.h"

#include <string>

namespace gallery {

namespace {

constexpr int kMargin = 6;
constexpr int kMenuBar = 601;
constexpr int kLastCommand = 602;
constexpr int kPopupButton = 603;
constexpr int kAnswer = 702;

// Every command the bar and the task menu can send, with the name shown when it is picked. Ids 610
// to 614 are File, 620 to 623 Edit, 630 to 633 View, and 640 to 642 the task menu.
constexpr MenuCommand kCommands[] = {
    {610, u"New task"}, {611, u"Open"},     {612, u"Shopping list"}, {613, u"Work plan"}, {614, u"Exit"},
    {620, u"Undo"},     {621, u"Cut"},      {622, u"Copy"},          {623, u"Paste"},     {630, u"All tasks"},
    {631, u"Open tasks"}, {632, u"Completed"}, {633, u"Status bar"}, {640, u"Edit task"}, {641, u"Mark complete"},
    {642, u"Delete task"},
};

}  // namespace

std::span<const MenuCommand> MenuCommands()
{
    return kCommands;
}

HMENU MakeBarMenu()
{
    // Recent becomes a sub-menu of File. Destroying the bar menu also destroys the sub-menus
    // appended to it.
    HMENU recent = CreatePopupMenu();
    AppendMenuW(recent, MF_STRING, 612, u"Shopping list");
    AppendMenuW(recent, MF_STRING, 613, u"Work plan");
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 610, u"&New task\tCtrl+N");
    AppendMenuW(file, MF_STRING, 611, u"&Open...");
    AppendMenuW(file, MF_POPUP, recent.value, u"&Recent");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, 614, u"E&xit");
    HMENU edit = CreatePopupMenu();
    AppendMenuW(edit, MF_STRING | MF_GRAYED, 620, u"&Undo\tCtrl+Z");
    AppendMenuW(edit, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(edit, MF_STRING, 621, u"Cu&t\tCtrl+X");
    AppendMenuW(edit, MF_STRING, 622, u"&Copy\tCtrl+C");
    AppendMenuW(edit, MF_STRING, 623, u"&Paste\tCtrl+V");
    HMENU view = CreatePopupMenu();
    AppendMenuW(view, MF_STRING, 630, u"&All tasks");
    AppendMenuW(view, MF_STRING, 631, u"&Open tasks");
    AppendMenuW(view, MF_STRING, 632, u"&Completed");
    AppendMenuW(view, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(view, MF_STRING | MF_CHECKED, 633, u"&Status bar");
    // Makes 630 to 632 a radio group with "Open tasks" (631) marked.
    CheckMenuRadioItem(view, 630, 632, 631, MF_BYCOMMAND);
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, file.value, u"&File");
    AppendMenuW(bar, MF_POPUP, edit.value, u"&Edit");
    AppendMenuW(bar, MF_POPUP, view.value, u"&View");
    return bar;
}

HMENU MakeTaskMenu()
{
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING | MF_DEFAULT, 640, u"&Edit task");
    AppendMenuW(popup, MF_STRING | MF_CHECKED, 641, u"&Mark complete");
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(popup, MF_STRING, 642, u"&Delete task");
    return popup;
}

namespace {

// Searches the table by id. An id not in the table leaves the label unchanged.
void ReportCommand(HWND page, int id)
{
    for (const MenuCommand& command : kCommands) {
        if (command.id == id)
            SetDlgItemTextW(page, kLastCommand, (std::u16string(u"Last command: ") + command.name).c_str());
    }
}

// The pop-up menu opens under the button that asks for it and reports what was picked.
LRESULT ShowPopup(HWND page)
{
    RECT button{};
    // GetWindowRect gives screen coordinates, so the menu opens at the button's bottom-left
    // corner.
    GetWindowRect(GetDlgItem(page, kPopupButton), &button);
    HMENU popup = MakeTaskMenu();
    // TPM_RETURNCMD makes TrackPopupMenu return the picked id, or 0 when the menu is dismissed.
    // That is why only a non-zero result is reported.
    int picked = TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, button.left, button.bottom, 0,
                                page, nullptr);
    DestroyMenu(popup);
    if (picked)
        ReportCommand(page, picked);
    return 0;
}

void BuildMenus(PageBuilder& page)
{
    HMENU menu = MakeBarMenu();
    HWND bar = platform::MenuBar::Create(page.Page(), RECT{0, 0, page.Width(), FieldHeight()}, kMenuBar, menu,
                                         page.Page());
    // The bar is first made one field high, then resized to its ideal height. Content below starts
    // 8 pixels under it.
    SIZE ideal = platform::MenuBar::IdealSize(bar);
    MoveWindow(bar, 0, 0, page.Width(), ideal.cy, TRUE);
    int right = page.Width() - kMargin;
    int y = ideal.cy + 8;
    page.Label(u"Last command: none", kMargin, y, right, kLastCommand);
    y += LineHeight() + 10;
    page.Make(u"BUTTON", u"Pop-up menu", BS_PUSHBUTTON | WS_TABSTOP,
              RECT{kMargin, y, kMargin + 100, y + FieldHeight() + 4}, kPopupButton);
    // Each command id gets its own WM_COMMAND handler, with the id captured by value, that writes
    // its name into the label.
    for (const MenuCommand& command : kCommands) {
        page.OnCommand(command.id, [id = command.id](HWND window, WPARAM, LPARAM) -> LRESULT {
            ReportCommand(window, id);
            return 0;
        });
    }
    page.OnCommand(kPopupButton, [](HWND window, WPARAM, LPARAM) { return ShowPopup(window); });
    // The bar does not own its menu.
    page.OnMessage(WM_DESTROY, [bar, menu](HWND, WPARAM, LPARAM) -> LRESULT {
        // The bar window goes first, then the menu it was showing.
        DestroyWindow(bar);
        DestroyMenu(menu);
        return 0;
    });
}

struct Question {
    int button;
    const char16_t* label;
    const char16_t* text;
    UINT type;
};

// Button ids are 701, 703 and 704, skipping 702, the answer label. MB_DEFBUTTON2 makes Cancel the
// default answer of the last question.
constexpr Question kQuestions[] = {
    {701, u"Question", u"Save the changes to this task?", MB_YESNOCANCEL | MB_ICONQUESTION},
    {703, u"Warning", u"The task store cannot be opened.", MB_OK | MB_ICONEXCLAMATION},
    {704, u"Error", u"Delete all completed tasks?\nThis cannot be undone.", MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2},
};

// Names the four answers these boxes can give; any other value reads "none".
const char16_t* AnswerName(int answer)
{
    switch (answer) {
    case IDOK: return u"OK";
    case IDCANCEL: return u"Cancel";
    case IDYES: return u"Yes";
    case IDNO: return u"No";
    default: return u"none";
    }
}

void BuildMessageBox(PageBuilder& page)
{
    int y = kMargin;
    page.Label(u"Answer: none", kMargin, y, page.Width() - kMargin, kAnswer);
    y += LineHeight() + 10;
    for (const Question& question : kQuestions) {
        page.Make(u"BUTTON", question.label, BS_PUSHBUTTON | WS_TABSTOP,
                  RECT{kMargin, y, kMargin + 100, y + FieldHeight() + 4}, question.button);
        // Each handler holds its own copy of the question. The box is owned by the page's parent,
        // the main window.
        page.OnCommand(question.button, [question](HWND window, WPARAM, LPARAM) -> LRESULT {
            int answer = MessageBoxW(GetParent(window), question.text, u"Gallery", question.type);
            SetDlgItemTextW(window, kAnswer, (std::u16string(u"Answer: ") + AnswerName(answer)).c_str());
            return 0;
        });
        y += FieldHeight() + 10;
    }
}

}  // namespace

void AddMenuPages(std::vector<PageSpec>& pages)
{
    pages.push_back({u"Menus", BuildMenus});
    pages.push_back({u"Message box", BuildMessageBox});
}

}  // namespace gallery
