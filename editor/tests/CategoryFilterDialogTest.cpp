// The category filter: both modes driven by taps and keys inside the sheet's modal loop,
// the question on cancel, the result string, the sheet's place and looks.
#include "editor/CategoryFilterDialog.h"

#include "app/tests/UiDriver.h"
#include "commctrl/PropertySheet.h"
#include "editor/CategoryCheckList.h"
#include "editor/tests/CategoryDatabase.h"
#include "loader/Loader.h"
#include "options/Settings.h"
#include "text/KanjiControls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using uitest::ModalDriver;

namespace {

using categorytest::Category;

// Loads the resource library once per process, setting the program directory from VARNOCK_BIN_DIR
// first when it is set. A failed load stays null, and SetUp asserts on it.
HMODULE Resources()
{
    static HMODULE module = [] {
        if (const char* bin = std::getenv("VARNOCK_BIN_DIR"))
            platform::SetProgramDirectory(bin);
        return LoadLibraryW(u"VKRESDLL.dll");
    }();
    return module;
}

// Used for failure messages only. Each UTF-16 code unit keeps just its low byte, which is exact
// for the ASCII names used here.
std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

class CategoryFilterDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Input::Reset();
        ASSERT_TRUE(Resources());
        INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&init);
        KanjiControls::SetCurrent(&binding);
        // The task list's place: below the bars, off the screen's centre.
        owner = CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE, 0, 26, 240, 274, HWND(), HMENU(), HINSTANCE(), nullptr);
        frameFont.SetDefault();
        frameFont.logFont.lfHeight = -12;
        // The four categories go into the fixture's device. Tests that make a fresh
        // TemporaryDevice write their own set instead.
        categorytest::WriteCategories({{u"Work", 1}, {u"Home", 2}, {u"Errands", 3}, {u"Gifts", 4}});
        uitest::Pump();
    }
    void TearDown() override
    {
        DestroyWindow(owner);
        uitest::Pump();
        KanjiControls::SetCurrent(nullptr);
        platform::Input::Reset();
    }

    // Run is modal: it returns only when the sheet closes. The ModalDriver built earlier in the
    // test runs its steps inside that loop, which is why dialog is a member. List and RowOf need
    // it while the steps run, and it is deleted once Run returns.
    int Run(WString& categories, int singleChoice, int singleTap = 0)
    {
        dialog = new CategoryFilterDialog(HINSTANCE(), Resources(), owner, u"Varnock");
        int applied = dialog->Run(categories, singleTap, useKctrl, frameFont, settings, singleChoice);
        delete dialog;
        dialog = nullptr;
        return applied;
    }

    // Valid only while Run is under way, that is, from inside a driver step.
    HWND List() { return dialog->CheckList()->Window(); }
    // The row showing the category, found by its number in the row's data.
    POINT RowOf(const char16_t* name, int x)
    {
        CategoryList& categories = dialog->CheckList()->Categories();
        LVFINDINFOW find{};
        find.flags = LVFI_PARAM;
        find.lParam = categories.NumberOf(WString(name));
        int row = ListView_FindItem(List(), -1, &find);
        EXPECT_GE(row, 0) << Narrow(name);
        RECT rect{};
        ListView_GetItemRect(List(), row, &rect, LVIR_BOUNDS);
        return POINT{rect.left + x, (rect.top + rect.bottom) / 2};
    }
    // x 60 falls on the name and x 5 on the tick box. Press taps the sheet's or message box's
    // child control with that id.
    void TapRow(const char16_t* name, int x = 60) { uitest::Tap(List(), RowOf(name, x)); }
    void TapBox(const char16_t* name) { TapRow(name, 5); }
    static void Press(HWND sheet, int id) { uitest::TapWindow(GetDlgItem(sheet, id)); }

    categorytest::TemporaryDevice device;
    KanjiControls binding;
    int useKctrl = 0;
    FontSpec frameFont{};
    Settings settings;
    HWND owner{};
    CategoryFilterDialog* dialog = nullptr;
};

}  // namespace

TEST_F(CategoryFilterDialogTest, SeveralChoicesReturnTheTickedNamesSortedAndJoined)
{
    std::u16string caption;
    // The first step acts on the sheet as it opens. The second step runs when the sheet is next
    // waiting, and presses OK.
    ModalDriver driver({[&](HWND sheet) {
                            caption = uitest::WindowText(sheet);
                            TapBox(u"Work");
                            TapBox(u"Home");
                        },
                        [&](HWND sheet) { Press(sheet, IDOK); }});
    WString chosen;
    EXPECT_EQ(Run(chosen, 0), 1);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(caption, u"Choose Categories");
    EXPECT_EQ(std::u16string(chosen.Text()), u"Home, Work");
}

TEST_F(CategoryFilterDialogTest, ANameHoldingACommaAndSpaceStaysWholeAmongTheChosenNames)
{
    // The fresh device replaces the four categories with three. One of them holds ", " and one
    // starts with a space.
    categorytest::TemporaryDevice fresh;
    categorytest::WriteCategories({{u"Key customer, north", 1}, {u" Home", 2}, {u"Work", 3}});
    std::vector<std::u16string> names;
    ModalDriver driver({[&](HWND sheet) {
        TapBox(u"Key customer, north");
        TapBox(u" Home");
        Press(sheet, IDOK);
    }});
    // Built by hand rather than through Run, because ChosenNames must be read before the dialog is
    // deleted.
    dialog = new CategoryFilterDialog(HINSTANCE(), Resources(), owner, u"Varnock");
    WString chosen;
    EXPECT_EQ(dialog->Run(chosen, 0, useKctrl, frameFont, settings, 0), 1);
    for (const WString& name : dialog->ChosenNames())
        names.push_back(name.Text());
    delete dialog;
    dialog = nullptr;
    // A space (0x20) sorts before 'K', so " Home" comes first. The joined string cannot show where
    // names end, but ChosenNames keeps each one whole.
    EXPECT_EQ(std::u16string(chosen.Text()), u" Home, Key customer, north");
    EXPECT_EQ(names, (std::vector<std::u16string>{u" Home", u"Key customer, north"}));
}

TEST_F(CategoryFilterDialogTest, SeveralChoicesStartTickedAsGivenTickedFirst)
{
    std::u16string firstRowName;
    ModalDriver driver({[&](HWND sheet) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        // The zeroed item reads row 0. Since the given "Work" starts ticked and ticked rows come
        // first, that row is Work.
        ListView_GetItem(List(), &item);
        firstRowName = dialog->CheckList()->Categories().NameOf(static_cast<LONG>(item.lParam)).Text();
        TapBox(u"Work");  // untick it
        TapBox(u"Errands");
        Press(sheet, IDOK);
    }});
    WString chosen(u"Work");
    EXPECT_EQ(Run(chosen, 0), 1);
    EXPECT_EQ(firstRowName, u"Work");
    // Work was unticked and Errands ticked, so only Errands is left.
    EXPECT_EQ(std::u16string(chosen.Text()), u"Errands");
}

TEST_F(CategoryFilterDialogTest, OkWithNothingTickedReturnsTheEmptyString)
{
    ModalDriver driver({[&](HWND sheet) { Press(sheet, IDOK); }});
    WString chosen;
    EXPECT_EQ(Run(chosen, 0), 1);
    EXPECT_EQ(std::u16string(chosen.Text()), u"");
}

TEST_F(CategoryFilterDialogTest, CancelWithoutChangesClosesAtOnce)
{
    ModalDriver driver({[&](HWND sheet) { Press(sheet, IDCANCEL); }});
    WString chosen(u"Home");
    // With no tick changed, cancel asks no question. Run returns 0 and leaves the given string as
    // it was.
    EXPECT_EQ(Run(chosen, 0), 0);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(std::u16string(chosen.Text()), u"Home");
}

TEST_F(CategoryFilterDialogTest, CancelWithChangesAsksAndNoKeepsTheTicks)
{
    std::u16string question, boxCaption;
    std::u16string ticksAfterNo;
    bool openAfterNo = false;
    // The steps alternate between the sheet and the question box. The first cancel is answered No,
    // which keeps the sheet and its ticks. The second cancel is answered Yes, which closes it.
    ModalDriver driver({[&](HWND sheet) {
                            TapBox(u"Gifts");
                            Press(sheet, IDCANCEL);
                        },
                        [&](HWND box) {
                            question = uitest::WindowText(GetDlgItem(box, 0xFFFF));
                            boxCaption = uitest::WindowText(box);
                            Press(box, IDNO);
                        },
                        [&](HWND sheet) {
                            openAfterNo = IsWindowVisible(sheet);
                            ticksAfterNo = dialog->CheckList()->TickedString().Text();
                            Press(sheet, IDCANCEL);
                        },
                        [&](HWND box) { Press(box, IDYES); }});
    WString chosen;
    EXPECT_EQ(Run(chosen, 0), 0);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(question, u"Discard your changes?");
    EXPECT_EQ(boxCaption, u"Varnock");
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(ticksAfterNo, u"Gifts");
    EXPECT_EQ(std::u16string(chosen.Text()), u"") << "cancelled: the string stays as given";
}

TEST_F(CategoryFilterDialogTest, SingleChoiceWithSingleTapClosesOnATap)
{
    std::u16string caption;
    int tickWidth = -1;
    ModalDriver driver({[&](HWND sheet) {
        caption = uitest::WindowText(sheet);
        tickWidth = ListView_GetColumnWidth(List(), 0);
        TapRow(u"Errands");
    }});
    WString chosen;
    // Single choice with single tap on: the sheet has no tick column, and one tap on a name closes
    // it with that row. The driver has just one step, so nothing opens after the tap.
    EXPECT_EQ(Run(chosen, 1, 1), 1);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(caption, u"Choose a Category");
    EXPECT_EQ(tickWidth, 0) << "no tick column";
    EXPECT_EQ(std::u16string(chosen.Text()), u"Errands");
}

TEST_F(CategoryFilterDialogTest, SingleChoiceWithoutSingleTap)
{
    const struct {
        const char* name;
        bool doubleTap;
        bool ok;        // else the tap alone must leave the sheet open, then OK
        bool select;    // tap a row before OK
        const char16_t* chosen;
    } cases[] = {
        {"a double tap closes with its row", true, false, false, u"Home"},
        {"OK closes with the selected row", false, true, true, u"Home"},
        {"OK without a selection gives nothing", false, true, false, u""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        bool stillOpen = false;
        // The steps capture each and stillOpen by reference. They run inside this iteration's Run,
        // so the references are still valid.
        std::vector<ModalDriver::Step> steps;
        if (each.doubleTap) {
            steps.push_back([&](HWND) { uitest::DoubleTap(List(), RowOf(u"Home", 60)); });
        } else {
            steps.push_back([&](HWND) {
                if (each.select)
                    TapRow(u"Home");
            });
            // Reached only if the earlier tap left the sheet open, so stillOpen records that a tap
            // without single tap did not close it.
            steps.push_back([&](HWND sheet) {
                stillOpen = IsWindowVisible(sheet);
                Press(sheet, IDOK);
            });
        }
        ModalDriver driver(std::move(steps));
        WString chosen;
        EXPECT_EQ(Run(chosen, 1, 0), 1);
        EXPECT_TRUE(driver.Finished());
        if (!each.doubleTap) {
            EXPECT_TRUE(stillOpen) << "a tap only selects";
        }
        EXPECT_EQ(std::u16string(chosen.Text()), each.chosen);
    }
}

TEST_F(CategoryFilterDialogTest, SingleChoiceJoinsRowsTickedWithSpaceAndTheSelectedOne)
{
    ModalDriver driver({[&](HWND) {
                            TapRow(u"Work");
                            // Space ticks the selected Work. The tap on Gifts then moves the
                            // selection. OK joins the ticked row and the selected one, sorted:
                            // "Gifts, Work".
                            uitest::Key("Space");
                            TapRow(u"Gifts");
                        },
                        [&](HWND sheet) { Press(sheet, IDOK); }});
    WString chosen;
    EXPECT_EQ(Run(chosen, 1, 0), 1);
    EXPECT_EQ(std::u16string(chosen.Text()), u"Gifts, Work");
}

TEST_F(CategoryFilterDialogTest, ATapBelowTheRowsNeverClosesTheSheet)
{
    bool stillOpen = false;
    ModalDriver driver({[&](HWND) {
                            POINT below = RowOf(u"Work", 60);
                            // Eighty pixels below the first row's middle, where no row stands.
                            // Even with single tap on, the sheet must stay open, and cancel then
                            // returns 0.
                            below.y += 80;
                            uitest::Tap(List(), below);
                        },
                        [&](HWND sheet) {
                            stillOpen = IsWindowVisible(sheet);
                            Press(sheet, IDCANCEL);
                        }});
    WString chosen;  // view code 16 always starts from nothing
    EXPECT_EQ(Run(chosen, 1, 1), 0);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(stillOpen);
}

TEST_F(CategoryFilterDialogTest, WithoutItsTemplateTheSheetSaysSoAndReturnsNothing)
{
    std::u16string text;
    ModalDriver driver({[&](HWND box) {
        text = uitest::WindowText(GetDlgItem(box, 0xFFFF));
        uitest::Key("Enter");
    }});
    // With a null resource handle, the sheet's template cannot load. A message box appears
    // instead, and Enter dismisses it.
    dialog = new CategoryFilterDialog(HINSTANCE(), HINSTANCE(), owner, u"Varnock");
    WString chosen(u"Home");
    EXPECT_EQ(dialog->Run(chosen, 0, useKctrl, frameFont, settings, 0), 0);
    delete dialog;
    dialog = nullptr;
    // The failed run returns 0 and leaves the given string untouched.
    EXPECT_EQ(std::u16string(chosen.Text()), u"Home");
    EXPECT_TRUE(driver.Finished()) << "a message box was shown";
}

TEST_F(CategoryFilterDialogTest, IsCentredAndLooksRightOnBothScreens)
{
    const struct {
        int width, height;
        int singleChoice;
        const char* file;
    } screens[] = {{240, 320, 0, "filter-several-240x320.png"},
                   {240, 320, 1, "filter-one-240x320.png"},
                   {640, 480, 0, "filter-several-640x480.png"},
                   {640, 480, 1, "filter-one-640x480.png"}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.file);
        uitest::ResizeScreen(screen.width, screen.height);
        // The owner is resized to sit under the bars of each screen. The sheet is still expected
        // in the middle of the screen itself.
        MoveWindow(owner, 0, 26, screen.width, screen.height - 46, TRUE);
        uitest::Pump();
        RECT placed{};
        // Several choices: tick Home and cancel (the question follows); one: select it, OK.
        std::vector<ModalDriver::Step> steps{[&](HWND sheet) {
            GetWindowRect(sheet, &placed);
            TapRow(u"Home", screen.singleChoice ? 60 : 5);
            uitest::Pump();
            uitest::Screenshot(screen.file);
            Press(sheet, screen.singleChoice ? IDOK : IDCANCEL);
        }};
        // Cancel after a tick raises the discard question, so the several-choices run needs a
        // second step that answers Yes.
        if (!screen.singleChoice)
            steps.push_back([&](HWND box) { Press(box, IDYES); });
        ModalDriver driver(std::move(steps));
        WString chosen(u"Work");
        Run(chosen, screen.singleChoice, 0);
        // The sheet's left edge is half the screen width less half its own width. For example, a
        // 200-pixel sheet on the 240-pixel screen starts at 20.
        EXPECT_EQ(placed.left, screen.width / 2 - (placed.right - placed.left) / 2);
        EXPECT_EQ(placed.top, screen.height / 2 - (placed.bottom - placed.top) / 2);
    }
    // The default 240x320 screen is restored for the tests that follow.
    uitest::ResizeScreen(240, 320);
    uitest::Pump();
}
