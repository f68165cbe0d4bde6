// The column model: defaults, the list's columns made from it, header drags and resizes,
// the sort arrow, and its registry values, damaged ones included.
#include "TaskListTestSupport.h"

#include "commctrl/CommCtrl.h"
#include "core/Format.h"
#include "tasklist/ColumnSet.h"
#include "tasklist/TaskRowList.h"
#include "testing/MessageRecorder.h"
#include "user/User.h"

#include <memory>

namespace {

using tasklisttest::DeviceTest;

// Fixture for the column model: each test gets a parent window and a report-style list control 240
// wide and 300 high. The ColumnSet under test comes from Make or Loaded and lives in `columns`
// until TearDown or the test releases it.
class ColumnSetTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        InitCommonControls();
        usertest::MessageRecorder::RegisterClasses();
        // The parent is a window of the recorder's class, registered on the line before; the list
        // below is created as its child.
        parent = usertest::MessageRecorder::Instance().Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 240, 320});
        list = CreateWindowExW(0, WC_LISTVIEWW, u"TaskView", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 240, 300,
                               parent, HMENU(), HINSTANCE(), nullptr);
        ASSERT_TRUE(list);
    }
    void TearDown() override
    {
        columns.reset();
        usertest::MessageRecorder::Instance().Reset();
        DeviceTest::TearDown();
    }
    // A model over the list with nothing read from the registry, so it holds only its defaults.
    ColumnSet& Make()
    {
        columns = std::make_unique<ColumnSet>(list, resources);
        return *columns;
    }
    // The order a start follows: stored values read, then the list's columns built from them.
    // Calling it again replaces the previous set, which saves on release.
    ColumnSet& Loaded()
    {
        Make().LoadFromRegistry();
        columns->CreateListColumns();
        return *columns;
    }
    // Slots are read in order up to the first empty one, so the vector is the shown column types
    // in view order.
    std::vector<int> ViewOrder() const
    {
        std::vector<int> types;
        for (int slot = 0; slot < kColumnTypeCount && columns->TypeAtSlot(slot) != kNoColumn; ++slot)
            types.push_back(columns->TypeAtSlot(slot));
        return types;
    }
    // Widths follow the list control's column indexes, which is the order the columns were created
    // in, not the view order after a drag.
    std::vector<int> ListWidths() const
    {
        std::vector<int> widths;
        for (int i = 0; i < Header_GetItemCount(ListView_GetHeader(list)); ++i)
            widths.push_back(ListView_GetColumnWidth(list, i));
        return widths;
    }
    // The model's sort keys as type and direction pairs; the tests expect seven, with unused ones
    // as {-1, 1}.
    std::vector<std::pair<int, int>> SortOrder() const
    {
        std::vector<std::pair<int, int>> keys;
        for (const SortKey& key : columns->sortKeys)
            keys.emplace_back(key.type, key.direction);
        return keys;
    }
    HDITEMW HeaderItem(int index) const
    {
        HDITEMW item{};
        item.mask = HDI_FORMAT | HDI_BITMAP | HDI_IMAGE;
        Header_GetItem(ListView_GetHeader(list), index, &item);
        return item;
    }

    HWND parent{};
    HWND list{};
    std::unique_ptr<ColumnSet> columns;
};

// Three real keys (types 2, 1 and 4) and four end marks of type -1. Stored, this is 56 bytes,
// eight per pair.
const std::vector<std::pair<int, int>> kDefaultSortOrder = {{2, 1}, {1, 2}, {4, 1}, {-1, 1}, {-1, 1}, {-1, 1}, {-1, 1}};

}  // namespace

// Defaults on a fresh device: completion, importance, due date and subject, 12 + 12 + 32 + 168 =
// 224 wide. Before any drag, positions equal slots. The two narrow columns show header images;
// subject shows its title.
TEST_F(ColumnSetTest, FreshDeviceShowsCompletionImportanceDueDateAndSubject)
{
    ColumnSet& set = Loaded();
    EXPECT_EQ(ViewOrder(), (std::vector<int>{0, 1, 4, 2}));
    EXPECT_EQ(ListWidths(), (std::vector<int>{12, 12, 32, 168}));
    for (int position = 0; position < 4; ++position)
        EXPECT_EQ(set.PositionAtSlot(position), position);
    EXPECT_EQ(SortOrder(), kDefaultSortOrder);
    EXPECT_TRUE(HeaderItem(0).fmt & HDF_IMAGE);
    EXPECT_EQ(HeaderItem(1).iImage, 1);
    EXPECT_FALSE(HeaderItem(3).fmt & HDF_IMAGE);
    WCHAR text[32] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = 32;
    ListView_GetColumn(list, 3, &column);
    EXPECT_EQ(std::u16string(text), u"Subject");
    EXPECT_FALSE(set.ShowsCategories());
}

TEST_F(ColumnSetTest, FirstSaveWritesTheDefaultsWithTheirTypes)
{
    // A save without a load writes the defaults: the sort order as REG_BINARY and widths and slots
    // as REG_DWORD. That includes width 50 for type 6, which is not shown, and -1 for the empty
    // slot 4.
    Make().SaveToRegistry();
    DWORD type = 0;
    std::vector<BYTE> order = ReadValue(u"DefaultSortOrder", &type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    ASSERT_EQ(order.size(), 56u);
    std::vector<std::pair<int, int>> pairs;
    // Each eight bytes hold two LONGs, type then direction.
    for (size_t i = 0; i < 56; i += 8) {
        LONG key[2];
        std::memcpy(key, order.data() + i, 8);
        pairs.emplace_back(key[0], key[1]);
    }
    EXPECT_EQ(pairs, kDefaultSortOrder);
    EXPECT_EQ(ReadNumber(u"ColumnWidthofVCType2"), 168);
    EXPECT_EQ(ReadNumber(u"ColumnWidthofVCType6"), 50);
    EXPECT_EQ(ReadNumber(u"VCTypeofViewOrder2"), 4);
    EXPECT_EQ(ReadNumber(u"VCTypeofViewOrder4"), -1);
    ReadValue(u"VCTypeofViewOrder4", &type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
}

// Each row: a value as stored, then what the model holds after loading it.
TEST_F(ColumnSetTest, StoredValuesGoodAndDamaged)
{
    struct Case {
        const char* what;
        const char16_t* name;
        DWORD type;
        std::vector<BYTE> bytes;
        int subjectWidth;
        std::vector<int> viewOrder;
    };
    auto number = [](LONG value) {
        std::vector<BYTE> bytes(4);
        std::memcpy(bytes.data(), &value, 4);
        return bytes;
    };
    const std::vector<int> plain = {0, 1, 4, 2};
    // Widths of 200 and 0 are kept; negative, huge, text, two-byte and eight-byte values fall back
    // to 168. Type 6 fills the empty slot 4. A -1 slot closes up the order, and types 7 and
    // 0x7FFFFFFF are dropped. Type 0 in slot 3 is a repeat, so subject is lost and the earlier
    // slot keeps type 0.
    const Case cases[] = {
        {"a width", u"ColumnWidthofVCType2", REG_DWORD, number(200), 200, plain},
        {"a width of 0", u"ColumnWidthofVCType2", REG_DWORD, number(0), 0, plain},
        {"a negative width", u"ColumnWidthofVCType2", REG_DWORD, number(-5), 168, plain},
        {"a huge width", u"ColumnWidthofVCType2", REG_DWORD, number(100000), 168, plain},
        {"a width as text", u"ColumnWidthofVCType2", REG_SZ, {'2', 0, '0', 0, 0, 0}, 168, plain},
        {"a width of two bytes", u"ColumnWidthofVCType2", REG_BINARY, {200, 0}, 168, plain},
        {"a width of eight bytes", u"ColumnWidthofVCType2", REG_DWORD, {200, 0, 0, 0, 1, 0, 0, 0}, 168, plain},
        {"a slot of a type", u"VCTypeofViewOrder4", REG_DWORD, number(6), 168, {0, 1, 4, 2, 6}},
        {"an emptied slot", u"VCTypeofViewOrder1", REG_DWORD, number(-1), 168, {0, 4, 2}},
        {"a type out of range", u"VCTypeofViewOrder0", REG_DWORD, number(7), 168, {1, 4, 2}},
        {"a huge type", u"VCTypeofViewOrder0", REG_DWORD, number(0x7FFFFFFF), 168, {1, 4, 2}},
        {"a type shown twice", u"VCTypeofViewOrder3", REG_DWORD, number(0), 168, {0, 1, 4}},
        {"a type as text", u"VCTypeofViewOrder0", REG_SZ, {'3', 0, 0, 0}, 168, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty settings key, so only that one value is stored.
        RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKeyPath);
        WriteValue(c.name, c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
        // Built on a null window, since loading alone needs no list control.
        columns.reset(new ColumnSet(HWND(), resources));
        columns->LoadFromRegistry();
        EXPECT_EQ(columns->WidthOf(kColumnSubject), c.subjectWidth);
        EXPECT_EQ(ViewOrder(), c.viewOrder);
        columns.reset();
    }
}

// Emptying all slots brings back the four default columns instead of leaving none.
TEST_F(ColumnSetTest, EveryViewOrderSlotEmptiedKeepsTheDefaultColumns)
{
    for (int slot = 0; slot < kColumnTypeCount; ++slot) {
        WCHAR name[40];
        wnsprintfW(name, 40, u"VCTypeofViewOrder%d", slot);
        WriteNumber(name, -1);
    }
    Loaded();
    EXPECT_EQ(ViewOrder(), (std::vector<int>{0, 1, 4, 2}));
}

TEST_F(ColumnSetTest, StoredSortOrdersGoodAndDamaged)
{
    struct Case {
        const char* what;
        DWORD type;
        std::vector<LONG> numbers;  // pairs of type and direction
        std::vector<std::pair<int, int>> expected;
    };
    // Pads the expected keys to seven with end marks.
    auto with = [&](std::vector<std::pair<int, int>> first) {
        first.resize(7, {-1, 1});
        return first;
    };
    // Valid keys are kept. A key with type 9 or with direction 0 or 3 is dropped, and later valid
    // keys move up. Keys after the first -1 are ignored. A value of 13 or 16 LONGs instead of 14,
    // or one that is not binary, falls back wholly to the defaults.
    const Case cases[] = {
        {"a good order", REG_BINARY, {3, 2, 6, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1}, with({{3, 2}, {6, 1}})},
        {"a type out of range dropped", REG_BINARY, {9, 1, 6, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1}, with({{6, 1}})},
        {"a direction out of range dropped", REG_BINARY, {3, 0, 6, 3, 2, 2, -1, 1, -1, 1, -1, 1, -1, 1},
         with({{2, 2}})},
        {"keys after the end mark ignored", REG_BINARY, {3, 1, -1, 1, 6, 1, -1, 1, -1, 1, -1, 1, -1, 1},
         with({{3, 1}})},
        {"seven keys", REG_BINARY, {0, 1, 1, 2, 2, 1, 3, 2, 4, 1, 5, 2, 6, 1},
         {{0, 1}, {1, 2}, {2, 1}, {3, 2}, {4, 1}, {5, 2}, {6, 1}}},
        {"too short", REG_BINARY, {3, 2, 6, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1}, kDefaultSortOrder},
        {"too long", REG_BINARY, {3, 2, 6, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1}, kDefaultSortOrder},
        {"not binary", REG_DWORD, {3, 2, 6, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1}, kDefaultSortOrder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Four bytes per LONG, so a well-formed value is 56 bytes.
        WriteValue(u"DefaultSortOrder", c.type, c.numbers.data(), static_cast<DWORD>(c.numbers.size() * 4));
        columns.reset(new ColumnSet(HWND(), resources));
        columns->LoadFromRegistry();
        EXPECT_EQ(SortOrder(), c.expected);
        columns.reset();
    }
}

// Dragging the header item at list position `from` to order index `to`.
TEST_F(ColumnSetTest, HeaderDragsMoveTheViewOrderButNotThePositions)
{
    struct Case {
        int from;
        int to;
        std::vector<int> viewOrder;
    };
    // The dragged type is taken out and put in at `to`, held to the shown range: 9 becomes the
    // last place and -4 the first. A `from` past the shown columns changes nothing.
    const Case cases[] = {
        {3, 0, {2, 0, 1, 4}},  // subject from the fourth place to the first
        {0, 3, {1, 4, 2, 0}},
        {1, 2, {0, 4, 1, 2}},
        {2, 2, {0, 1, 4, 2}},
        {0, 9, {1, 4, 2, 0}},  // beyond the shown columns: the last place
        {3, -4, {2, 0, 1, 4}},
        {5, 0, {0, 1, 4, 2}},  // no such column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        ColumnSet& set = Loaded();
        set.MoveColumn(c.from, c.to);
        EXPECT_EQ(ViewOrder(), c.viewOrder);
        // A drag moves only the view order; list positions keep their types, so subject stays at
        // index 3 and due date at 2.
        EXPECT_EQ(set.TypeAtPosition(3), kColumnSubject) << "the list keeps its column indexes";
        EXPECT_EQ(set.TypeAtPosition(2), kColumnDueDate);
        columns.reset();
        // The reset just above saved the drag, so the key is deleted to let the next case load the
        // defaults.
        RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKeyPath);
    }
}

TEST_F(ColumnSetTest, MovedOrderIsSavedAndTheNextStartNumbersColumnsAfresh)
{
    // The drag is saved on release. On the next load the columns are created in view order, so
    // subject becomes position 0 and its 168 comes first.
    Loaded().MoveColumn(3, 0);
    columns.reset();  // saves
    ColumnSet& set = Loaded();
    EXPECT_EQ(ViewOrder(), (std::vector<int>{2, 0, 1, 4}));
    EXPECT_EQ(set.TypeAtPosition(0), kColumnSubject);
    EXPECT_EQ(ListWidths(), (std::vector<int>{168, 12, 12, 32}));
}

TEST_F(ColumnSetTest, ResizingAndHidingKeepTheWidthOfTheType)
{
    ColumnSet& set = Loaded();
    // SetWidth takes a list position; position 2 is the due date in the default layout, and
    // position 7 is ignored.
    set.SetWidth(2, 60);  // the due date column
    set.SetWidth(7, 99);  // no such column: nothing
    EXPECT_EQ(set.WidthOf(kColumnDueDate), 60);
    // Showing subject in slot 2 and emptying slot 3 hides the due date. Its width of 60 stays with
    // the type and returns when slot 3 shows it again after a reload.
    set.SetSlot(2, kColumnSubject);
    set.SetSlot(3, kNoColumn);
    set.CreateListColumns();
    EXPECT_EQ(ListWidths(), (std::vector<int>{12, 12, 168}));
    columns.reset();
    ColumnSet& again = Loaded();
    again.SetSlot(3, kColumnDueDate);
    again.CreateListColumns();
    EXPECT_EQ(ListWidths(), (std::vector<int>{12, 12, 168, 60}));
}

TEST_F(ColumnSetTest, SortArrowMovesAndHeadersKeepTheirImageOrText)
{
    ColumnSet& set = Loaded();
    // The arrow goes on the header at list position 3. Moving it to another position puts the
    // plain bitmap back on the previous header, and arrowPosition records the new one. Text
    // headers keep HDF_STRING and image headers keep their image.
    set.ShowSortArrow(3, kSortAscending);
    EXPECT_EQ(HeaderItem(3).hbm, set.ascendingBitmap);
    EXPECT_TRUE(HeaderItem(3).fmt & HDF_STRING);
    set.ShowSortArrow(1, kSortDescending);
    EXPECT_EQ(HeaderItem(3).hbm, set.plainHeaderBitmap) << "the previous arrow goes";
    EXPECT_EQ(HeaderItem(1).hbm, set.descendingBitmap);
    EXPECT_TRUE(HeaderItem(1).fmt & HDF_IMAGE) << "an image column keeps its image";
    EXPECT_EQ(HeaderItem(1).iImage, 1);
    EXPECT_EQ(HeaderItem(0).hbm, HBITMAP()) << "a column never sorted is not touched";
    EXPECT_EQ(set.arrowPosition, 1);
}

TEST_F(ColumnSetTest, DirectionsToggleFromTheTypesDefault)
{
    // With no direction set, subject starts ascending and completion descending; each toggle flips
    // the current direction.
    ColumnSet& set = Make();
    EXPECT_EQ(set.ToggleDirection(kColumnSubject), kSortAscending);
    EXPECT_EQ(set.ToggleDirection(kColumnSubject), kSortDescending);
    EXPECT_EQ(set.ToggleDirection(kColumnComplete), kSortDescending);
    set.SetDirection(kColumnComplete, kSortDescending);
    EXPECT_EQ(set.ToggleDirection(kColumnComplete), kSortAscending);
}

TEST_F(ColumnSetTest, TitlesNameTheColumnsInTheOptionsPages)
{
    ColumnSet& set = Make();
    struct Case {
        const char16_t* text;
        int type;
    };
    // The whole title must match, ignoring case; "Due", an empty string and null all give -1.
    const Case cases[] = {{u"Subject", 2}, {u"subject", 2}, {u"Complete", 0}, {u"Categories", 6},
                          {u"Due Date", 4}, {u"Due", -1}, {u"", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(set.FindByTitle(c.text), c.type) << platform::Utf16ToUtf8(c.text);
    EXPECT_EQ(set.FindByTitle(nullptr), -1);
}

TEST(ColumnSetCellText, EachTypeShowsItsPartOfTheRow)
{
    TaskRecord record;
    record.Oid = 5;
    record.Subject = u"Call Ann";
    record.Categories = u"Work";
    // SYSTEMTIME fields run year, month, day of week, day, so this is 21 December 2002.
    SYSTEMTIME start{2002, 12, 0, 21, 0, 0, 0, 0};
    record.StartDate.Set(start);
    record.Sensitivity = kSensitivityPrivate;
    TaskRowList rows;
    const TaskRow& row = *rows.Append(record);
    struct Case {
        int type;
        const char16_t* text;
    };
    // The two check columns give a space and the unset due date gives ten spaces. Private
    // sensitivity shows "*"; type 7 and -1 give empty text.
    const Case cases[] = {{0, u" "}, {1, u" "}, {2, u"Call Ann"}, {3, u"2002/12/21"}, {4, u"          "},
                          {5, u"*"}, {6, u"Work"}, {7, u""}, {-1, u""}};
    TaskDate date;
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(ColumnSet::CellText(row, c.type, date)), c.text) << c.type;
    record.Sensitivity = kSensitivityNormal;
    // The same key with a matching Oid refills the row in place, so the returned row now shows
    // normal sensitivity as a space.
    EXPECT_EQ(std::u16string(ColumnSet::CellText(*rows.Replace(5, record), kColumnSensitivity, date)), u" ");
}
