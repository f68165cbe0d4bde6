// The task dialog's category choices: what is offered and ticked for a task's category
// text, and the text that comes back.
#include "pimstore/CategoryChoices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pimstore::CategoryChoices;

namespace {

// The device list mixes case and includes a name with ", " and an empty name. The expected lists
// below show that neither of those two is ever offered.
const std::vector<std::u16string> kDevice = {u"Personal", u"Business", u"holiday", u"Bad, name", u""};

// Each choice renders as its tick mark, then its name, then ";", so a whole list can be compared
// in one string.
std::u16string Listed(const CategoryChoices& choices)
{
    std::u16string listed;
    for (size_t i = 0; i < choices.Count(); ++i)
        listed += (choices.At(i).ticked ? u"[x]" : u"[ ]") + choices.At(i).name + u";";
    return listed;
}

// An absent name gives Count(), which is one past the last choice.
size_t IndexOf(const CategoryChoices& choices, const std::u16string& name)
{
    for (size_t i = 0; i < choices.Count(); ++i)
        if (choices.At(i).name == name)
            return i;
    return choices.Count();
}

}  // namespace

// The offered list is sorted ignoring case, which puts holiday between Business and Personal. Task
// names tick the matching device name ignoring case. Names not on the device are added already
// ticked, as Errands is. The text splits only on ", ", so " Lead" keeps its space, "x,y" stays one
// name, and empty pieces are dropped.
TEST(CategoryChoicesTest, OffersTheDeviceAndTheTaskNamesTickingTheTasks)
{
    const struct {
        const char16_t* task;
        const char16_t* listed;
    } cases[] = {
        {u"", u"[ ]Business;[ ]holiday;[ ]Personal;"},
        {u"Business", u"[x]Business;[ ]holiday;[ ]Personal;"},
        {u"personal, HOLIDAY", u"[ ]Business;[x]holiday;[x]Personal;"},
        {u"Errands, Business", u"[x]Business;[x]Errands;[ ]holiday;[ ]Personal;"},
        {u" Lead, x,y", u"[x] Lead;[ ]Business;[ ]holiday;[ ]Personal;[x]x,y;"},
        {u", , Business, ", u"[x]Business;[ ]holiday;[ ]Personal;"},
    };
    for (const auto& each : cases) {
        CategoryChoices choices;
        choices.Load(kDevice, each.task);
        EXPECT_EQ(Listed(choices), each.listed) << std::u16string(each.task).size();
        // Untouched ticks give back the text exactly, even the stray separators of ", , Business,
        // ".
        EXPECT_EQ(choices.Joined(), each.task) << "unchanged ticks give back the text as it was";
    }
}

TEST(CategoryChoicesTest, ChangedTicksGiveTheTickedNamesInCodeUnitOrder)
{
    const struct {
        const char16_t* task;
        const char16_t* toggle;
        const char16_t* joined;
    } cases[] = {
        {u"Personal", u"Business", u"Business, Personal"},
        {u"personal, holiday", u"Business", u"Business, Personal, holiday"},
        {u"Business", u"Business", u""},
        {u"Errands", u"holiday", u"Errands, holiday"},
    };
    // Once a tick changes, Joined rebuilds the text from the ticked names in code-unit order.
    // "Personal" comes before "holiday" because 'P' is below 'h', and "personal" comes back in the
    // device's spelling.
    for (const auto& each : cases) {
        CategoryChoices choices;
        choices.Load(kDevice, each.task);
        choices.Toggle(IndexOf(choices, each.toggle));
        EXPECT_EQ(choices.Joined(), each.joined);
        choices.Toggle(IndexOf(choices, each.toggle));
        // Toggling back restores the original text, because the ticks again match the loaded text.
        EXPECT_EQ(choices.Joined(), each.task) << "toggled back";
    }
}

TEST(CategoryChoicesTest, AddTicksANewOrExistingNameAndRefusesWhatTheStoreCannotHold)
{
    CategoryChoices choices;
    choices.Load(kDevice, u"");
    size_t index = 99;
    // Garden is inserted in sorted order after Business, so its index is 1.
    EXPECT_EQ(choices.Add(u"Garden", &index), CategoryChoices::AddResult::Added);
    EXPECT_EQ(index, 1u);
    // An existing name matched ignoring case is reported with its index and ticked, not added
    // twice.
    EXPECT_EQ(choices.Add(u"BUSINESS", &index), CategoryChoices::AddResult::Existing);
    EXPECT_EQ(index, 0u);
    // The store refuses empty names, names containing the ", " joiner, tabs and line breaks.
    for (const char16_t* bad : {u"", u"a, b", u"tab\there", u"line\nbreak", u"return\r"})
        EXPECT_EQ(choices.Add(bad, &index), CategoryChoices::AddResult::Invalid);
    EXPECT_EQ(Listed(choices), u"[x]Business;[x]Garden;[ ]holiday;[ ]Personal;");
    EXPECT_EQ(choices.Joined(), u"Business, Garden");
    // Added holds only the names new to the device list, until MarkStored empties it.
    EXPECT_EQ(choices.Added(), std::vector<std::u16string>{u"Garden"});
    choices.MarkStored();
    EXPECT_TRUE(choices.Added().empty());
}
