/*
 * Tests the restriction parser on its own, with no store. Each restriction string is parsed into a
 * Restriction and matched against five in-memory TaskData values, and Matching reports the hits as
 * the letters a to e. The valid cases cover the strings the task list builds, plus operators,
 * joiners, grouping, case and quoting. Other cases cover error codes, nesting depth, long joiner
 * chains, a failed parse keeping the earlier result, and the stored properties a restriction
 * reads. SetUp fixes the short date format because date values are parsed with it.
 */
#include "pimstore/RestrictionParser.h"

#include "com/ComTypes.h"
#include "core/Locale.h"
#include "core/WideText.h"

#include <gtest/gtest.h>

#include <string>

using namespace pimstore;

namespace {

// Builds a variant DATE from a calendar day and an optional hour; the result stays 0 if the
// conversion fails.
DATE Day(int year, int month, int day, int hour = 0)
{
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    DATE date = 0;
    SystemTimeToVariantTime(&time, &date);
    return date;
}

// The fixture: five tasks, each named by a letter.
std::vector<TaskData> Tasks()
{
    TaskData a;  // open, Work, due 2026-12-16 in the afternoon, high
    a.oid = 101;
    a.subject = u"Alpha";
    a.categories = u"Work";
    a.startDate = Day(2026, 12, 1);
    // a is due in the afternoon, yet equality with its due day still matches it, so dates compare
    // by day.
    a.dueDate = Day(2026, 12, 16, 15);
    a.importance = olImportanceHigh;

    TaskData b;  // complete, Work and Home, due 2026-12-10
    b.oid = 102;
    b.subject = u"Bravo \"quoted\"";
    b.categories = u"Home, Work";
    b.dueDate = Day(2026, 12, 10);
    b.complete = true;
    b.dateCompleted = Day(2026, 12, 11);

    // c sets no dates, so it keeps the TaskData default, which the 1/1/4501 cases show is the
    // missing-date value.
    TaskData c;  // open, no dates, no categories, private
    c.oid = 103;
    c.subject = u"charlie";
    c.sensitivity = olPrivate;

    TaskData d;  // open, Workshop (not Work), due 2026-12-17
    d.oid = 104;
    d.subject = u"Delta";
    d.categories = u"Workshop, Personal";
    d.startDate = Day(2026, 12, 17);
    d.dueDate = Day(2026, 12, 17);
    d.importance = olImportanceLow;
    d.reminderSet = true;

    TaskData e;  // open, Personal, start and due after 2029
    e.oid = 105;
    e.subject = u"Echo";
    e.categories = u"Personal";
    e.startDate = Day(2030, 1, 1);
    e.dueDate = Day(2030, 6, 1);
    e.teamTask = true;
    return {a, b, c, d, e};
}

// Returns "error" for a failed parse, otherwise the letters of the matching tasks in oid order;
// oid 101 maps to 'a' and 105 to 'e'.
std::string Matching(const std::u16string& text)
{
    Restriction restriction;
    HRESULT hr = RestrictionParser::Parse(text, &restriction);
    if (FAILED(hr))
        return "error";
    std::string letters;
    for (const TaskData& task : Tasks()) {
        if (restriction.Matches(task))
            letters += static_cast<char>('a' + (task.oid - 101));
    }
    return letters;
}

class RestrictionTest : public ::testing::Test {
protected:
    // The cases write dates as M/d/yyyy, so that format is set before each test.
    void SetUp() override { platform::SetShortDateFormat(u"M/d/yyyy"); }
};

}  // namespace

TEST_F(RestrictionTest, ValidRestrictionsMatchTheirTasks)
{
    struct Case {
        const char16_t* text;
        const char* matches;
    };
    // Importance<>1 gives a (high) and d (low). Categories<>Work keeps d because "Workshop" is a
    // different name. "Work, Home" matches nothing because the value is one name, not a list.
    // Subject comparisons ignore case, so "CHARLIE" finds charlie. A doubled quote inside a quoted
    // value stands for one quote. Nothing lies beyond the missing date, and Oid accepts a
    // fraction, so >=104.5 leaves only 105.
    const Case cases[] = {
        // The restrictions the task list builds.
        {u"[Complete]=0", "acde"},
        {u"[Complete]=1", "b"},
        {u"[Categories]=\"Work\"", "ab"},
        {u"[DueDate]<=\"12/16/2026\"", "ab"},
        {u"[DueDate]=\"12/16/2026\"", "a"},
        {u"[DueDate]<=\"12/23/2026\"", "abd"},
        {u"[StartDate]>\"12/31/2029\" AND [DueDate]>\"12/31/2029\"", "ce"},
        {u"[Complete]=0 AND [Categories]=\"Work\" AND [DueDate]<=\"12/16/2026\"", "a"},
        {u"[Categories]=\"Home\" AND [Categories]=\"Work\"", "b"},
        {u"[Complete]=1 AND [Categories]=\"Personal\"", ""},
        // Operators, joiners, grouping and spelling.
        {u"[Importance]<>1", "ad"},
        {u"[Importance]>=1", "abce"},
        {u"[Importance]<1", "d"},
        {u"[Importance]>1 OR [Sensitivity]=2", "ac"},
        {u"[Importance]=2 or [Importance]=0 and [Complete]=0", "ad"},
        {u"([Importance]=2 OR [Importance]=0) AND [StartDate]>=\"12/17/2026\"", "d"},
        {u"(([Complete]=1))", "b"},
        {u"  [complete] = 1  ", "b"},
        {u"[ Complete ]=1", "b"},
        {u"[Complete]=True", "b"},
        {u"[Complete]=false", "acde"},
        {u"[Complete]=-1", "b"},
        {u"[ReminderSet]=1 OR [TeamTask]=1", "de"},
        {u"[IsRecurring]=0", "abcde"},
        {u"[Categories]<>\"Work\"", "cde"},
        {u"[Categories]=\"work\"", "ab"},
        {u"[Categories]=\"Work, Home\"", ""},
        {u"[Subject]=\"Bravo \"\"quoted\"\"\"", "b"},
        {u"[Subject]=\"CHARLIE\"", "c"},
        {u"[Subject]>=\"c\"", "cde"},
        {u"[Subject]=\"\"", ""},
        {u"[Body]=\"\"", "abcde"},
        {u"[DateCompleted]=\"12/11/2026\"", "b"},
        {u"[DateCompleted]>\"1/1/4501\"", ""},
        {u"[DueDate]=\"1/1/4501\"", "c"},
        {u"[Oid]=103", "c"},
        {u"[Oid]>=104.5", "e"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Matching(c.text), c.matches) << platform::Utf16ToUtf8(c.text);
}

TEST_F(RestrictionTest, DatesFollowTheDeviceShortDateFormat)
{
    // Under dd.MM.yyyy the day written that way parses, and the M/d/yyyy form no longer does.
    platform::SetShortDateFormat(u"dd.MM.yyyy");
    EXPECT_EQ(Matching(u"[DueDate]<=\"16.12.2026\""), "ab");
    Restriction restriction;
    EXPECT_EQ(RestrictionParser::Parse(u"[DueDate]<=\"12/16/2026\"", &restriction), DISP_E_TYPEMISMATCH);
}

TEST_F(RestrictionTest, MalformedRestrictionsAreRejected)
{
    struct Case {
        const char16_t* text;
        HRESULT expected;
    };
    // E_INVALIDARG covers syntax, including a number too long to hold. DISP_E_UNKNOWNNAME covers
    // an unknown property name, even after a valid term. DISP_E_TYPEMISMATCH covers a value of the
    // wrong kind, such as a bare number for a date or a string for Importance, and an operator the
    // property does not take, such as < on Categories.
    const Case cases[] = {
        {u"", E_INVALIDARG},
        {u"   ", E_INVALIDARG},
        {u"([Complete]=0", E_INVALIDARG},
        {u"[Complete]=0)", E_INVALIDARG},
        {u"(([Complete]=0)", E_INVALIDARG},
        {u"()", E_INVALIDARG},
        {u"[Complete]=0 AND", E_INVALIDARG},
        {u"[Complete]=0 OR", E_INVALIDARG},
        {u"AND [Complete]=0", E_INVALIDARG},
        {u"[Complete]=0 AND AND [Complete]=1", E_INVALIDARG},
        {u"[Complete]=0 [Complete]=1", E_INVALIDARG},
        {u"[Complete]", E_INVALIDARG},
        {u"[Complete]=", E_INVALIDARG},
        {u"=0", E_INVALIDARG},
        {u"[Complete]==0", E_INVALIDARG},
        {u"[Complete]!=0", E_INVALIDARG},
        {u"[Complete 0", E_INVALIDARG},
        {u"[]=0", E_INVALIDARG},
        {u"[Subject]=\"open", E_INVALIDARG},
        {u"[Subject]=\"a\"\"", E_INVALIDARG},
        {u"[Subject]=open", E_INVALIDARG},
        {u"[Complete]=0 NOT [Complete]=1", E_INVALIDARG},
        {u"[Importance]=1.", E_INVALIDARG},
        {u"[Importance]=-", E_INVALIDARG},
        {u"[Importance]=123456789012345678901234567890123", E_INVALIDARG},
        {u"[Colour]=\"red\"", DISP_E_UNKNOWNNAME},
        {u"[Complete]=0 AND [Due]<=\"12/16/2026\"", DISP_E_UNKNOWNNAME},
        {u"[DueDate]<=\"12/32/2026\"", DISP_E_TYPEMISMATCH},
        {u"[DueDate]<=\"tomorrow\"", DISP_E_TYPEMISMATCH},
        {u"[DueDate]<=\"\"", DISP_E_TYPEMISMATCH},
        {u"[DueDate]<=46000", DISP_E_TYPEMISMATCH},
        {u"[Importance]=\"2\"", DISP_E_TYPEMISMATCH},
        {u"[Importance]=True", DISP_E_TYPEMISMATCH},
        {u"[Complete]=\"1\"", DISP_E_TYPEMISMATCH},
        {u"[Subject]=1", DISP_E_TYPEMISMATCH},
        {u"[Categories]<\"Work\"", DISP_E_TYPEMISMATCH},
    };
    for (const Case& c : cases) {
        Restriction restriction;
        EXPECT_EQ(RestrictionParser::Parse(c.text, &restriction), c.expected) << platform::Utf16ToUtf8(c.text);
    }
}

TEST_F(RestrictionTest, NestingIsBounded)
{
    // Builds depth opening parentheses, one comparison and depth closing ones.
    auto nested = [](int depth) {
        return std::u16string(static_cast<size_t>(depth), u'(') + u"[Complete]=1" + std::u16string(static_cast<size_t>(depth), u')');
    };
    Restriction restriction;
    // Sixty-four levels of grouping is the limit; 65 is rejected, and 100000 unclosed parentheses
    // are rejected rather than parsed.
    EXPECT_EQ(RestrictionParser::Parse(nested(64), &restriction), S_OK);
    EXPECT_EQ(RestrictionParser::Parse(nested(65), &restriction), E_INVALIDARG);
    EXPECT_EQ(RestrictionParser::Parse(std::u16string(100000, u'('), &restriction), E_INVALIDARG);
}

TEST_F(RestrictionTest, LongListsNeedNoDeepRecursion)
{
    // The loop appends 2000 alternating OR and AND joiners, giving 2001 comparisons. Every term is
    // Complete=1, so whatever the grouping, only b matches.
    std::u16string text = u"[Complete]=1";
    for (int i = 0; i < 2000; ++i)
        text += i % 2 ? u" AND [Complete]=1" : u" OR [Complete]=1";
    EXPECT_EQ(Matching(text), "b");
}

TEST_F(RestrictionTest, FailedParseLeavesTheResultAlone)
{
    Restriction restriction;
    ASSERT_EQ(RestrictionParser::Parse(u"[Complete]=1", &restriction), S_OK);
    // The second parse fails, and restriction must still hold [Complete]=1 from the first.
    EXPECT_EQ(RestrictionParser::Parse(u"[Complete]=1 AND", &restriction), E_INVALIDARG);
    TaskData complete;
    complete.complete = true;
    EXPECT_TRUE(restriction.Matches(complete));
}

TEST_F(RestrictionTest, StoredPropertiesListsEachReadPropertyOnce)
{
    Restriction restriction;
    // Complete appears twice and Oid is compared too, yet only two ids come back: Complete's
    // boolean and then DueDate's double. So each property is listed once and Oid is not among
    // them.
    ASSERT_EQ(RestrictionParser::Parse(u"[Complete]=0 AND ([DueDate]<=\"1/1/2027\" OR [Complete]=1) AND [Oid]>3", &restriction), S_OK);
    std::vector<CEPROPID> ids = restriction.StoredProperties();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(TypeFromPropID(ids[0]), CEVT_BOOL);
    EXPECT_EQ(TypeFromPropID(ids[1]), CEVT_R8);
}
