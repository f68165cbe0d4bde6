// Comparing rows and sorting the items: by one column, by the saved sort order, by taps on
// the header.
#include "TaskListFixture.h"

#include <algorithm>
#include <iterator>
#include <random>

namespace {

using tasklisttest::ListFixture;
using tasklisttest::TaskValues;

class SortTest : public ListFixture {
protected:
    // Positions of the default columns.
    static constexpr int kCompletePosition = 0;
    static constexpr int kImportancePosition = 1;
    static constexpr int kDuePosition = 2;
    static constexpr int kSubjectPosition = 3;
};

}  // namespace

// Each row: two tasks, a column type, and the sign of the ascending comparison of the first
// with the second (descending is the opposite).
TEST_F(SortTest, RowsCompareByTheirColumnsValue)
{
    struct Case {
        TaskValues a;
        TaskValues b;
        int type;
        int ascending;
    };
    const Case cases[] = {
        {{.complete = false}, {.complete = true}, kColumnComplete, -1},
        {{.importance = kImportanceHigh}, {.importance = kImportanceLow}, kColumnImportance, 1},
        {{.importance = kImportanceNormal}, {.importance = kImportanceNormal}, kColumnImportance, 0},
        {{.subject = u"apple"}, {.subject = u"Banana"}, kColumnSubject, -1},
        {{.subject = u"same"}, {.subject = u"SAME"}, kColumnSubject, 0},
        {{.subject = u"Call"}, {.subject = u"call item"}, kColumnSubject, -1},  // a prefix first
        {{.subject = u"_x"}, {.subject = u"Ax"}, kColumnSubject, -1},  // letters compare folded
        {{.subject = u"item Z"}, {.subject = u"item a"}, kColumnSubject, 1},
        {{.start = 3}, {.start = 4}, kColumnStartDate, -1},
        {{.due = 9}, {}, kColumnDueDate, -1},  // no date comes after every date
        {{}, {}, kColumnDueDate, 0},
        {{.isPrivate = true}, {}, kColumnSensitivity, 1},
        {{.categories = u"Home"}, {.categories = u"Work"}, kColumnCategories, -1},
        {{.categories = u"work"}, {.categories = u"Work"}, kColumnCategories, 0},
        {{.subject = u"a"}, {.subject = u"b"}, 7, 0},
        {{.subject = u"a"}, {.subject = u"b"}, -1, 0},
    };
    std::vector<TaskValues> tasks;
    for (const Case& c : cases) {
        tasks.push_back(c.a);
        tasks.push_back(c.b);
    }
    std::vector<LONG> oids = AddAll(tasks);
    TaskListView& view = Open();
    view.Columns()->SetSlot(4, kColumnCategories);
    view.Columns()->CreateListColumns();
    view.Refresh(kViewSaved);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        LONG a = oids[2 * i], b = oids[2 * i + 1];
        EXPECT_EQ(view.CompareRows(a, b, c.type, kSortAscending), c.ascending) << "case " << i;
        EXPECT_EQ(view.CompareRows(a, b, c.type, kSortDescending), -c.ascending) << "case " << i;
        EXPECT_EQ(view.CompareRows(b, a, c.type, kSortAscending), -c.ascending) << "case " << i;
    }
    EXPECT_EQ(view.CompareRows(oids[0], 999999, kColumnSubject, kSortAscending), -1) << "a key without a row last";
}

TEST_F(SortTest, UndatedTasksComeLastAscendingAndFirstDescending)
{
    AddAll({{.subject = u"none"}, {.subject = u"late", .due = 28}, {.subject = u"soon", .due = 1}});
    TaskListView& view = Open();
    view.SortByColumn(kDuePosition, kSortAscending);
    EXPECT_EQ(Subjects(), (std::vector<std::u16string>{u"soon", u"late", u"none"}));
    view.SortByColumn(kDuePosition, kSortDescending);
    EXPECT_EQ(Subjects(), (std::vector<std::u16string>{u"none", u"late", u"soon"}));
}

TEST_F(SortTest, AnEmptySortOrderLeavesTheStoresOrderReversed)
{
    std::vector<LONG> oids = AddAll({{.subject = u"c"}, {.subject = u"a"}, {.subject = u"b"}});
    TaskListView& view = Open();
    view.Columns()->sortKeys[0] = SortKey{};
    view.Refresh(kViewSaved);
    EXPECT_EQ(Keys(), (std::vector<LONG>{oids[2], oids[1], oids[0]}));
}

TEST_F(SortTest, KeysOfHiddenColumnsAreSkipped)
{
    AddAll({{.subject = u"b", .start = 1}, {.subject = u"a", .start = 2}});
    TaskListView& view = Open();
    view.Columns()->sortKeys[0] = SortKey{kColumnSubject, kSortAscending};
    view.Columns()->sortKeys[1] = SortKey{kColumnStartDate, kSortAscending};  // not shown
    view.Columns()->sortKeys[2] = SortKey{};
    view.Resort();
    EXPECT_EQ(Subjects(), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(view.Columns()->descriptors[kColumnStartDate].sortDirection, kSortAscending);
}

// The saved sort order sorts once by all keys; the order must be the one that sorting by the
// keys one after another, first to last, gives with a stable sort.
TEST_F(SortTest, SavedOrderEqualsSuccessiveSortsByEachKey)
{
    std::mt19937 random(77);
    std::vector<TaskValues> tasks;
    const char16_t* subjects[] = {u"alpha", u"beta", u"Gamma", u"delta"};
    for (int i = 0; i < 120; ++i) {
        TaskValues values;
        values.subject = subjects[random() % 4];
        values.due = static_cast<int>(random() % 4) * 5;
        values.importance = static_cast<LONG>(random() % 3);
        values.complete = random() % 3 == 0;
        tasks.push_back(values);
    }
    AddAll(tasks);
    TaskListView& view = Open();
    const std::vector<std::vector<SortKey>> orders = {
        {{kColumnSubject, 1}, {kColumnImportance, 2}, {kColumnDueDate, 1}},
        {{kColumnDueDate, 2}, {kColumnComplete, 1}},
        {{kColumnImportance, 1}, {kColumnSubject, 2}, {kColumnComplete, 2}, {kColumnDueDate, 1}},
        {{kColumnSubject, 1}, {kColumnSubject, 2}},
    };
    for (const std::vector<SortKey>& order : orders) {
        view.Columns()->sortKeys[0] = SortKey{};
        view.Refresh(kViewSaved);  // the store's order, reversed
        std::vector<LONG> start = Keys();
        for (const SortKey& key : order)
            view.SortByColumn(view.Columns()->PositionAtSlot(view.Columns()->SlotOfType(key.type)), key.direction);
        std::vector<LONG> successive = Keys();
        for (size_t k = 0; k < kSortKeyCount; ++k)
            view.Columns()->sortKeys[k] = k < order.size() ? order[k] : SortKey{};
        view.Refresh(kViewSaved);
        ASSERT_EQ(start.size(), successive.size());
        EXPECT_EQ(Keys(), successive);
        view.Columns()->sortKeys[0] = SortKey{};
    }
}

TEST_F(SortTest, ResortShowsTheArrowOfTheLastKeyAndSetsEachKeysDirection)
{
    Add({.subject = u"x"});
    TaskListView& view = Open();
    ColumnSet& columns = *view.Columns();
    EXPECT_EQ(columns.arrowPosition, kDuePosition);
    HDITEMW item{};
    item.mask = HDI_BITMAP;
    Header_GetItem(ListView_GetHeader(view.ListWindow()), kDuePosition, &item);
    EXPECT_EQ(item.hbm, columns.ascendingBitmap);
    Header_GetItem(ListView_GetHeader(view.ListWindow()), kSubjectPosition, &item);
    EXPECT_EQ(item.hbm, columns.plainHeaderBitmap);
    EXPECT_EQ(columns.descriptors[kColumnSubject].sortDirection, kSortAscending);
    EXPECT_EQ(columns.descriptors[kColumnImportance].sortDirection, kSortDescending);
}

// With the default order applied at the fill, the first tap on the subject or due date
// header sorts descending and on the importance header ascending; the next reverses it.
TEST_F(SortTest, HeaderTapsReverseTheColumnsLastDirection)
{
    AddAll({{.subject = u"b", .due = 1, .importance = kImportanceLow},
            {.subject = u"a", .due = 5, .importance = kImportanceHigh},
            {.subject = u"c", .due = 3}});
    TaskListView& view = Open();
    struct Tap {
        int position;
        std::vector<std::u16string> order;
    };
    const Tap taps[] = {
        {kSubjectPosition, {u"c", u"b", u"a"}},
        {kSubjectPosition, {u"a", u"b", u"c"}},
        {kDuePosition, {u"a", u"c", u"b"}},
        {kImportancePosition, {u"b", u"c", u"a"}},
        {kImportancePosition, {u"a", u"c", u"b"}},
        {kCompletePosition, {u"a", u"c", u"b"}},  // all open: the stable sort keeps the order
        {9, {u"a", u"c", u"b"}},
    };
    for (const Tap& tap : taps) {
        view.SortByHeader(tap.position);
        EXPECT_EQ(Subjects(), tap.order) << "tap on " << tap.position;
    }
    EXPECT_EQ(view.Columns()->sortKeys[0].type, kColumnSubject) << "the saved order stays";
}

// The items are sorted by ranks worked out once per sort; the order must be the one that
// comparing every pair of rows gives, for texts that share their first code units, end
// early, differ only in case or hold code units past ASCII.
TEST_F(SortTest, SortedOrderIsTheOrderOfComparingRowsPairByPair)
{
    std::mt19937 random(5);
    const char16_t* subjects[] = {u"abcdX", u"ABCDx", u"abcd", u"abc", u"ab", u"", u"abcde", u"abcdx ",
                                  u"Zeta", u"\u00C4rger", u"\uFF21bc", u"a\uFF21", u"abcd\u00E9", u"abcdE"};
    std::vector<TaskValues> tasks;
    for (int i = 0; i < 90; ++i) {
        TaskValues values;
        values.subject = subjects[random() % std::size(subjects)];
        values.due = static_cast<int>(random() % 4) * 5;
        values.importance = static_cast<LONG>(random() % 3);
        values.complete = random() % 4 == 0;
        tasks.push_back(values);
    }
    // Texts that share ever longer beginnings and part one at a time.
    std::vector<std::u16string> long_subjects;
    for (int shared = 0; shared < 160; shared += 3)
        long_subjects.push_back(std::u16string(static_cast<size_t>(shared), shared % 2 ? u'a' : u'A') + u"b");
    long_subjects.push_back(std::u16string(200, u'a'));
    long_subjects.push_back(std::u16string(200, u'A'));
    for (const std::u16string& subject : long_subjects) {
        TaskValues values;
        values.subject = subject.c_str();
        values.due = static_cast<int>(random() % 2) * 5;
        tasks.push_back(values);
    }
    AddAll(tasks);
    TaskListView& view = Open();
    const std::vector<std::vector<SortKey>> orders = {
        {{kColumnSubject, 1}},
        {{kColumnSubject, 2}},
        {{kColumnSubject, 1}, {kColumnImportance, 2}, {kColumnDueDate, 1}},
        {{kColumnDueDate, 2}, {kColumnSubject, 2}, {kColumnComplete, 1}},
        {{kColumnImportance, 1}, {kColumnComplete, 2}},
    };
    for (const std::vector<SortKey>& order : orders) {
        view.Columns()->sortKeys[0] = SortKey{};
        view.Refresh(kViewSaved);
        std::vector<LONG> expected = Keys();
        std::stable_sort(expected.begin(), expected.end(), [&view, &order](LONG a, LONG b) {
            for (size_t k = order.size(); k-- > 0;)
                if (int result = view.CompareRows(a, b, order[k].type, order[k].direction))
                    return result < 0;
            return false;
        });
        for (size_t k = 0; k < kSortKeyCount; ++k)
            view.Columns()->sortKeys[k] = k < order.size() ? order[k] : SortKey{};
        view.Refresh(kViewSaved);
        EXPECT_EQ(Keys(), expected) << "keys " << order.size() << ", first type " << order[0].type;
        if (order.size() == 1) {
            view.Columns()->sortKeys[0] = SortKey{};
            view.Refresh(kViewSaved);
            view.SortByColumn(kSubjectPosition, order[0].direction);
            EXPECT_EQ(Keys(), expected) << "by the header";
        }
    }
    view.Columns()->sortKeys[0] = SortKey{};
}

// A sort of unchanged rows by the same keys may use the ranks of the sort before; any change
// to the rows must be seen by the next sort.
TEST_F(SortTest, ASortAfterRowsChangedSeesTheChange)
{
    std::vector<LONG> oids = AddAll({{u"b"}, {u"c"}, {u"d"}});
    TaskListView& view = Open();
    view.LiveSettings().resortAutomatically = 0;
    view.LiveSettings().refreshAutomatically = 0;
    for (size_t k = 0; k < kSortKeyCount; ++k)
        view.Columns()->sortKeys[k] = k == 0 ? SortKey{kColumnSubject, kSortAscending} : SortKey{};
    view.Resort();
    EXPECT_EQ(Keys(), (std::vector<LONG>{oids[0], oids[1], oids[2]}));
    view.Resort();
    EXPECT_EQ(Keys(), (std::vector<LONG>{oids[0], oids[1], oids[2]})) << "unchanged";

    Edit(oids[2], [](TaskRecord& record) { record.Subject = u"a"; });
    usertest::Pump();  // the row is replaced
    view.Resort();
    EXPECT_EQ(Keys(), (std::vector<LONG>{oids[2], oids[0], oids[1]})) << "after a change";

    LONG added = Add({u"bb"});
    usertest::Pump();  // a row is added
    view.Resort();
    EXPECT_EQ(Keys(), (std::vector<LONG>{oids[2], oids[0], added, oids[1]})) << "after an addition";
}
