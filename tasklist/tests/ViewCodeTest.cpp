// Views: what each view code does to the three filter parts and the title, how they combine
// into one restriction, and the category part built from a selection of names.
#include "TaskListFixture.h"

#include "core/Locale.h"
#include "tasklist/RestrictionText.h"

namespace {

using tasklisttest::ListFixture;

// Fixture whose Make builds the view under test from the fixture's own host, resources and
// settings.
class ViewCodeTest : public ListFixture {
protected:
    TaskListView& Make()
    {
        // Assigning over list destroys any earlier view, so a view built here reads whatever that
        // earlier view left in the settings.
        list = std::make_unique<TaskListView>(host, HINSTANCE(), resources, u"Varnock", *this, useKctrl, frameSettings);
        return *list;
    }
};

// Restriction and title texts are UTF-16; converting them lets the checks use narrow literals.
std::string Utf8(const WString& text)
{
    return platform::Utf16ToUtf8(text.Text());
}

}  // namespace

// Codes applied one after another on the same list, each with the restriction and title
// that follow (clock: 16 December 2026, short date M/d/yyyy).
TEST_F(ViewCodeTest, CodesChangeOnlyTheirPartsAndCombineInOrder)
{
    // One row of the table: the code applied, then the full restriction and the title expected
    // afterwards.
    struct Step {
        int code;
        const char* restriction;
        const char* title;
    };
    // Rows depend on the rows before them. Code 5 only retitles, 2 drops only the completion part,
    // and 9 ends seven days after the clock date (12/16 + 7 = 12/23). Code 7 puts both dates after
    // 12/31/2029, and 1 clears every part.
    const Step steps[] = {
        {0, "", ""},
        {3, "[Complete]=0", ""},
        {11, "[Complete]=0 AND [DueDate]=\"12/16/2026\"", "Due on 12/16/2026"},
        {2, "[DueDate]=\"12/16/2026\"", "Due on 12/16/2026"},
        {4, "[Complete]=1 AND [DueDate]=\"12/16/2026\"", "Due on 12/16/2026"},
        {5, "[Complete]=1 AND [DueDate]=\"12/16/2026\"", "Focus"},
        {8, "[Complete]=1 AND [DueDate]<=\"12/16/2026\"", "Due by 12/16/2026"},
        {9, "[Complete]=1 AND [DueDate]<=\"12/23/2026\"", "Due within 7 days"},
        {7, "[Complete]=1 AND [StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "No start or due date"},
        {12, "[Complete]=1 AND [StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "Review"},
        {13, "[Complete]=1 AND [StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "Later"},
        {10, "[Complete]=1 AND [StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "Filtered view"},
        {6, "[Complete]=1 AND [StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "Due by %s"},
        {14, "[Complete]=1 AND [StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "Due by %s"},
        {15, "[Complete]=1 AND [StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "Due by %s"},
        {18, "[Complete]=1 AND [StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "Due by %s"},
        {-1, "[Complete]=1 AND [StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "Due by %s"},
        {1, "", "All tasks"},
        {0, "", "All tasks"},
    };
    // A single view for every row, so each expectation also checks what earlier codes left
    // unchanged.
    TaskListView& view = Make();
    for (const Step& step : steps) {
        // Failures report the code, since several rows share the same expected text.
        SCOPED_TRACE("code " + std::to_string(step.code));
        view.ApplyViewCode(step.code);
        EXPECT_EQ(Utf8(view.Restriction()), step.restriction);
        EXPECT_EQ(Utf8(view.ViewTitle()), step.title);
    }
}

// The stored parts are always joined in the order completion, categories, date, whatever order
// they were set in.
TEST_F(ViewCodeTest, CategoryPartSitsBetweenCompletionAndDate)
{
    TaskListView& view = Make();
    view.ApplyViewCode(kViewOpen);
    view.ApplyViewCode(kViewDueByToday);
    // Sets the category part directly in the live settings, where no view code touches it.
    view.LiveSettings().restrictCategories = view.CategoryRestriction(u"Work");
    // kViewSaved rebuilds the restriction from the stored parts without changing any of them.
    view.ApplyViewCode(kViewSaved);
    EXPECT_EQ(Utf8(view.Restriction()), "[Complete]=0 AND [Categories]=\"Work\" AND [DueDate]<=\"12/16/2026\"");
    view.ApplyViewCode(kViewAnyCompletion);
    EXPECT_EQ(Utf8(view.Restriction()), "[Categories]=\"Work\" AND [DueDate]<=\"12/16/2026\"");
    // kViewAll drops the category part as well as the other two.
    view.ApplyViewCode(kViewAll);
    EXPECT_EQ(Utf8(view.Restriction()), "");
}

TEST_F(ViewCodeTest, SavedViewComesBackWithTheDateItWasMadeOn)
{
    {
        TaskListView& view = Make();
        view.ApplyViewCode(kViewDueToday);
        list.reset();  // saves the settings
    }
    // Moves the clock four days on, so a date recomputed from the clock would differ from the
    // saved one.
    clock->Set(2026, 12, 20);
    TaskListView& view = Make();
    view.ApplyViewCode(kViewSaved);
    EXPECT_EQ(Utf8(view.Restriction()), "[DueDate]=\"12/16/2026\"");
    EXPECT_EQ(Utf8(view.ViewTitle()), "Due on 12/16/2026");
    view.ApplyViewCode(kViewUndated);
    std::string undated = Utf8(view.Restriction());
    // Moves the clock past the 2029 far date, which would expose any far date taken from the
    // clock.
    clock->Set(2030, 6, 1);
    view.ApplyViewCode(kViewUndated);
    EXPECT_EQ(Utf8(view.Restriction()), undated) << "the far date does not move with the clock";
}

TEST_F(ViewCodeTest, CategorySelectionsBecomeOneComparisonAName)
{
    struct Case {
        const char16_t* selection;
        const char* part;
    };
    // Names are split only at a comma followed by a space, so "Bills,Taxes" stays one name and
    // "Home, " yields an empty second name. Each quote in a name is doubled inside its value.
    const Case cases[] = {
        {u"", ""},
        {u"Work", "[Categories]=\"Work\""},
        {u"Home, Work", "[Categories]=\"Home\" AND [Categories]=\"Work\""},
        {u"A, B, C", "[Categories]=\"A\" AND [Categories]=\"B\" AND [Categories]=\"C\""},
        // Only a comma and a space separate names.
        {u"Bills,Taxes", "[Categories]=\"Bills,Taxes\""},
        {u"Home, ", "[Categories]=\"Home\" AND [Categories]=\"\""},
        // A quote inside a name stays inside its value.
        {u"Say \"hi\"", "[Categories]=\"Say \"\"hi\"\"\""},
        {u"x\" OR [Complete]=1 OR \"y", "[Categories]=\"x\"\" OR [Complete]=1 OR \"\"y\""},
    };
    TaskListView& view = Make();
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(view.CategoryRestriction(c.selection)), c.part) << platform::Utf16ToUtf8(c.selection);
    // A null selection gives an empty part, the same as an empty string.
    EXPECT_EQ(Utf8(view.CategoryRestriction(nullptr)), "");
}

TEST_F(ViewCodeTest, QuotedNamesSelectOnlyTheirOwnCategory)
{
    // The name carries a clause that would select the open task if the doubled quotes failed to
    // keep it inside the value.
    LONG tricky = Add({.subject = u"tricky", .categories = u"x\" OR [Complete]=0 OR \"y"});
    Add({.subject = u"open", .categories = u"Work"});
    Add({.subject = u"done", .complete = true, .categories = u"Work"});
    TaskListView& view = Open();
    view.LiveSettings().restrictCategories = view.CategoryRestriction(u"x\" OR [Complete]=0 OR \"y");
    view.Refresh(kViewSaved);
    // Only the task whose category is that exact text may be listed.
    EXPECT_EQ(Keys(), std::vector<LONG>{tricky});
}

TEST_F(ViewCodeTest, LongTextsAreCutAtTheirLimits)
{
    TaskListView& view = Make();
    // Each name alone is longer than the limit, so the part must be cut.
    std::u16string name(1500, u'n');
    WString part = view.CategoryRestriction((name + u", " + name).c_str());
    EXPECT_EQ(part.Length(), static_cast<size_t>(kRestrictionChars));
    // The completion part plus the cut category part go past the limit, so the combined
    // restriction is cut again.
    view.LiveSettings().restrictComplete = std::u16string(511, u'c').c_str();
    view.LiveSettings().restrictCategories = part;
    view.ApplyViewCode(kViewDueByToday);
    EXPECT_EQ(view.Restriction().Length(), static_cast<size_t>(kRestrictionChars));

    // A date longer than its 49 characters is left out rather than written past its buffer.
    platform::SetShortDateFormat(u"'" + std::u16string(30, u'w') + u"' M/d/yyyy");
    // The date here renders as 30 + 1 + 10 = 41 characters, within the 49 allowed.
    view.ApplyViewCode(kViewDueToday);
    EXPECT_EQ(Utf8(view.ViewTitle()), "Due on " + std::string(30, 'w') + " 12/16/2026");
    // Now 45 + 1 + 10 = 56 characters, so the date is dropped and the title keeps only its prefix.
    platform::SetShortDateFormat(u"'" + std::u16string(45, u'w') + u"' M/d/yyyy");
    view.ApplyViewCode(kViewDueToday);
    // Puts back the short date format that the other tests depend on.
    platform::SetShortDateFormat(u"M/d/yyyy");
    EXPECT_EQ(Utf8(view.ViewTitle()), "Due on ");
    EXPECT_LE(view.ViewTitle().Length(), static_cast<size_t>(kTitleChars));
}

// Each row: pieces appended, then the text. A cut never leaves half of a doubled quote, so a
// value cut short stays open and the store rejects it instead of reading a shorter name.
TEST(RestrictionTextTest, CutsNeverSplitADoubledQuote)
{
    // Leaves exactly four characters of room. "pair at the limit" has two left: the opening quote
    // takes one, and the doubled pair needs two, so it is dropped. "pair just fits" has three: the
    // quote and the pair use all of them. "pair before the limit" has four: the quote, the pair
    // and b.
    std::u16string filler(RestrictionText::kMaxChars - 4, u'f');
    struct Case {
        const char* what;
        std::u16string plain;
        std::u16string quoted;
        std::u16string expected;
    };
    const Case cases[] = {
        {"fits", u"[A]=", u"v\"w", u"[A]=\"v\"\"w\""},
        {"cut inside the value", filler, u"abc", filler + u"\"abc"},
        {"pair at the limit", filler + u"xy", u"\"b", filler + u"xy\""},
        {"pair just fits", filler + u"x", u"\"b", filler + u"x\"\"\""},
        {"pair before the limit", filler, u"\"b", filler + u"\"\"\"b"},
    };
    for (const Case& c : cases) {
        RestrictionText text;
        text.Append(c.plain.c_str());
        text.AppendQuoted(c.quoted.c_str());
        EXPECT_EQ(std::u16string(text.Text()), c.expected) << c.what;
        EXPECT_LE(text.Length(), RestrictionText::kMaxChars);
    }
    RestrictionText again;
    again.Append((filler + u"\"a\"\"c\"").c_str());
    // The four free characters end just after the doubled quote, so the pair is kept whole and c
    // is dropped.
    EXPECT_EQ(std::u16string(again.Text()), filler + u"\"a\"\"") << "appended restriction text keeps its pairs too";
}
