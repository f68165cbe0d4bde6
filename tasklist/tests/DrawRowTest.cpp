// Rows on the screen: the display class and its colour, the cells along the view order, the
// row spacing, the date formats, the private mark and the inverted selection, read back as
// pixels of the headless screen.
#include "TaskListFixture.h"

#include "display/Display.h"

namespace {

using tasklisttest::ListFixture;
using tasklisttest::TaskValues;

// Both colours are in the screen's 0x00RRGGBB layout and are compared directly with what Pixel
// returns; InkRight and HasInk treat every pixel that is not kWhite as ink.
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;

DWORD ScreenPixel(int x, int y)
{
    return platform::Display::Instance().Screen().Pixel(x, y);
}

class DrawRowTest : public ListFixture {
protected:
    // InvalidateRect with TRUE marks the whole client area for erasing, and UpdateWindow paints it
    // at once, so pixels read right after this call show the current settings and columns.
    void Paint()
    {
        InvalidateRect(list->ListWindow(), nullptr, TRUE);
        UpdateWindow(list->ListWindow());
    }
    // The row's rectangle on the screen.
    RECT RowOnScreen(LONG oid)
    {
        // LVIR_BOUNDS gives the whole row in list client coordinates; MapWindowPoints with a null
        // target converts both corners, read as two POINTs, to screen coordinates.
        RECT rect{};
        ListView_GetItemRect(list->ListWindow(), list->IndexOfKey(oid), &rect, LVIR_BOUNDS);
        MapWindowPoints(list->ListWindow(), HWND(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // The cell of the column at a list position, on the screen.
    RECT CellOnScreen(LONG oid, int position)
    {
        // Widths are summed in slot order from the row's left edge until the slot whose list
        // position matches. For example, with 12 and 14 pixel slots first, a match in the second
        // slot spans left+12 to left+26.
        RECT row = RowOnScreen(oid);
        int left = row.left;
        for (int slot = 0; slot < kColumnTypeCount; ++slot) {
            int type = list->Columns()->TypeAtSlot(slot);
            if (type == kNoColumn)
                break;
            int width = list->Columns()->WidthOf(type);
            if (list->Columns()->PositionAtSlot(slot) == position)
                return RECT{left, row.top, left + width, row.bottom};
            left += width;
        }
        // No shown slot has that position, so the cell is empty and HasPixel and HasInk find
        // nothing in it.
        return RECT{};
    }
    bool HasPixel(const RECT& area, DWORD colour)
    {
        // Scans row by row and stops at the first exact match; an empty rectangle gives false.
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (ScreenPixel(x, y) == colour)
                    return true;
        return false;
    }
    bool HasInk(const RECT& area) { return InkRight(area) >= 0; }
    // The rightmost column of the area with a pixel that is not white; -1 when none.
    int InkRight(const RECT& area)
    {
        // Columns are scanned from the right, each from top to bottom, so the first non-white hit
        // is the rightmost inked column; the date test uses it to find where the text ends.
        for (int x = area.right - 1; x >= area.left; --x)
            for (int y = area.top; y < area.bottom; ++y)
                if (ScreenPixel(x, y) != kWhite)
                    return x;
        return -1;
    }
    static constexpr int kSubjectPosition = 3;
    static constexpr int kDuePosition = 2;
};

}  // namespace

TEST_F(DrawRowTest, RowClassesFollowCompletionAndTheDueDate)
{
    struct Case {
        TaskValues task;
        int rowClass;
    };
    // The expectations place the fixture's today at due 16: 15 is overdue and 17 open, completion
    // wins over an overdue date, and an open task without a date has its own class.
    const Case cases[] = {
        {{.due = 17}, kRowOpen},
        {{.due = 15, .complete = true}, kRowCompleted},
        {{.complete = true}, kRowCompleted},
        {{.due = 15}, kRowOverdue},
        {{.due = 16}, kRowDueToday},
        {{}, kRowUndated},
    };
    std::vector<LONG> oids;
    for (const Case& c : cases)
        oids.push_back(Add(c.task));
    TaskListView& view = Open();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(view.RowClass(*view.Rows()->Find(oids[i])), cases[i].rowClass) << "case " << i;
}

TEST_F(DrawRowTest, EachClassDrawsItsTextInItsColour)
{
    // Row colours as COLORREF (0x00BBGGRR); the screen holds 0x00RRGGBB.
    const COLORREF colours[kRowClassCount] = {0x0000C0, 0x00C000, 0xC00000, 0xC000C0, 0x00C0C0};
    // Each entry is colours[k] with its first and third bytes swapped: 0x0000C0 becomes 0xC00000
    // and 0x00C0C0 becomes 0xC0C000, while 0xC000C0 stays the same.
    const DWORD onScreen[kRowClassCount] = {0xC00000, 0x00C000, 0x0000C0, 0xC000C0, 0xC0C000};
    // Task k carries the completion and due day that the previous test maps to a row class, and
    // the check below expects its text in colours[k]; the wide text gives the colour enough pixels
    // to show.
    const TaskValues tasks[kRowClassCount] = {
        {.subject = u"WWWW", .due = 20},
        {.subject = u"WWWW", .due = 10, .complete = true},
        {.subject = u"WWWW", .due = 10},
        {.subject = u"WWWW", .due = 16},
        {.subject = u"WWWW"},
    };
    std::vector<LONG> oids;
    for (const TaskValues& task : tasks)
        oids.push_back(Add(task));
    TaskListView& view = Open();
    for (int k = 0; k < kRowClassCount; ++k)
        view.LiveSettings().viewFonts[k].colour = colours[k];
    Paint();
    for (int k = 0; k < kRowClassCount; ++k) {
        RECT cell = CellOnScreen(oids[k], kSubjectPosition);
        EXPECT_TRUE(HasPixel(cell, onScreen[k])) << "class " << k;
        // The next class's colour must be absent, so a row drawn in another class's colour fails;
        // the index wraps from the last class to the first.
        EXPECT_FALSE(HasPixel(cell, onScreen[(k + 1) % kRowClassCount])) << "class " << k;
    }
}

TEST_F(DrawRowTest, RowSpacingInsetsEveryCellByHalfAtTopAndBottom)
{
    LONG oid = Add({.subject = u"spaced"});
    TaskListView& view = Open();
    view.LiveSettings().interlinearHeight = 6;
    // The fonts are rebuilt after the spacing changes so the row height takes it in; the checks
    // below expect half of 6, that is 3 pixels, at the top and at the bottom of each cell.
    view.CreateFonts();
    Paint();
    RECT cell = CellOnScreen(oid, 0);
    // The completion mark's frame is its top row and its left column.
    EXPECT_EQ(ScreenPixel(cell.left, cell.top + 2), kWhite);
    // The frame starts 3 pixels down: white just above it, then black at its top-left and five
    // columns further along its top row.
    EXPECT_EQ(ScreenPixel(cell.left, cell.top + 3), kBlack);
    EXPECT_EQ(ScreenPixel(cell.left + 5, cell.top + 3), kBlack);
    RECT subject = CellOnScreen(oid, kSubjectPosition);
    RECT band{subject.left, subject.top, subject.right, subject.top + 3};
    EXPECT_FALSE(HasInk(band));
    band = RECT{subject.left, subject.bottom - 3, subject.right, subject.bottom};
    EXPECT_FALSE(HasInk(band)) << "the text is clipped 3 pixels above the bottom";
}

// A due date of 21 December 2002 in the three formats; the ink ends where the shortened
// text, drawn 2 pixels into the cell, ends.
TEST_F(DrawRowTest, DatesShowInTheChosenFormat)
{
    // The record is created through the other session with a full SYSTEMTIME so the date carries
    // its year, and it is marked complete so its row uses the kRowCompleted font that is measured
    // below.
    TaskRecord record;
    record.Subject = u"dated";
    SYSTEMTIME due{2002, 12, 0, 21, 0, 0, 0, 0};
    record.DueDate.Set(due);
    record.Complete = true;
    ASSERT_TRUE(other->CreateTask(record));
    TaskListView& view = Open();
    // At 90 pixels the cell is wide enough for the four-digit-year text to be drawn.
    view.Columns()->SetWidth(kDuePosition, 90);
    struct Case {
        int format;
        const char16_t* text;
    };
    // Formats 5 and -3 fall outside 0 to 2 and are expected to show the same text as format 2.
    const Case cases[] = {{0, u"12/21"}, {1, u"02/12/21"}, {2, u"2002/12/21"}, {5, u"2002/12/21"}, {-3, u"2002/12/21"}};
    for (const Case& c : cases) {
        view.LiveSettings().dateFormat = c.format;
        Paint();
        RECT cell = CellOnScreen(record.Oid, kDuePosition);
        HDC dc = GetDC(HWND());
        HFONT font = CreateFontIndirectW(&view.LiveSettings().viewFonts[kRowCompleted].logFont);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, c.text, static_cast<int>(wcslen(c.text)), &extent);
        SelectObject(dc, old);
        DeleteObject(font);
        ReleaseDC(HWND(), dc);
        int right = InkRight(cell);
        // The last inked column should be cell.left + 2 + width - 1, within 2 pixels either way; a
        // 40 pixel text ends at left+41.
        EXPECT_NEAR(right, cell.left + 2 + extent.cx - 1, 2) << "format " << c.format;
    }
}

TEST_F(DrawRowTest, PrivateTasksShowAStar)
{
    LONG secret = Add({.subject = u"secret", .isPrivate = true});
    LONG plain = Add({.subject = u"plain"});
    TaskListView& view = Open();
    // The sensitivity column goes into slot 4 and the list columns are rebuilt so it is shown;
    // CellOnScreen then finds it by position 4.
    view.Columns()->SetSlot(4, kColumnSensitivity);
    view.Columns()->CreateListColumns();
    view.Columns()->SetWidth(4, 12);
    Paint();
    EXPECT_TRUE(HasInk(CellOnScreen(secret, 4)));
    EXPECT_FALSE(HasInk(CellOnScreen(plain, 4)));
}

TEST_F(DrawRowTest, SelectedRowIsInvertedAcrossTheWholeWidth)
{
    std::vector<LONG> oids = AddAll({{.subject = u"one", .due = 1}, {.subject = u"two", .due = 2}});
    TaskListView& view = Open();
    Select(view.IndexOfKey(oids[1]));
    Paint();
    RECT selected = RowOnScreen(oids[1]);
    RECT other = RowOnScreen(oids[0]);
    // x 230 lies past the default columns, so the inversion must cover the full row width and not
    // only the cells.
    EXPECT_EQ(ScreenPixel(230, selected.top + 1), kBlack) << "beyond the last column too";
    EXPECT_EQ(ScreenPixel(230, other.top + 1), kWhite);
    RECT subject = CellOnScreen(oids[1], kSubjectPosition);
    bool light = false;
    for (int y = subject.top; y < subject.bottom && !light; ++y)
        for (int x = subject.left; x < subject.right && !light; ++x)
            light = (ScreenPixel(x, y) & 0xE0E0E0) == 0xE0E0E0;
    EXPECT_TRUE(light) << "its text inverted to white";
}

TEST_F(DrawRowTest, AnItemWithoutRowStaysWhite)
{
    Add({.subject = u"real"});
    TaskListView& view = Open();
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = 0;
    // This lParam matches no task's row, and the item is inserted at index 0, so the real row
    // moves down and the checked row is the one that has no task behind it.
    item.lParam = 987654;
    ListView_InsertItem(view.ListWindow(), &item);
    Paint();
    RECT row{};
    ListView_GetItemRect(view.ListWindow(), 0, &row, LVIR_BOUNDS);
    MapWindowPoints(view.ListWindow(), HWND(), reinterpret_cast<POINT*>(&row), 2);
    EXPECT_FALSE(HasInk(row));
}

TEST_F(DrawRowTest, DraggedColumnsAreDrawnInTheirNewPlaceAtOnce)
{
    LONG oid = Add({.subject = u"WWWWWW", .due = 20});
    TaskListView& view = Open();
    // The columns are not recreated, so the repaint must follow MoveColumn alone.
    view.Columns()->MoveColumn(kSubjectPosition, 0);
    Paint();
    RECT row = RowOnScreen(oid);
    EXPECT_TRUE(HasInk(RECT{row.left, row.top, row.left + 100, row.bottom})) << "the subject first";
    RECT completion{row.left + 168, row.top, row.left + 180, row.bottom};
    // The completion mark's frame is black at its cell's top-left, so this corner pixel shows
    // where the test expects the completion cell to sit after the move.
    EXPECT_EQ(ScreenPixel(completion.left, completion.top), kBlack) << "then the completion mark";
}
