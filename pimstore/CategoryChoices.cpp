/*
 * Keeps the list of categories a task dialog shows: the device's names merged with the task's own,
 * sorted ignoring case, each ticked or not, and marked when the user typed it. Load must run
 * first. It saves the task's text and its sorted ticked names, and Joined compares against these
 * to hand the text back unchanged when the ticks end up the same. Add and Toggle change the ticks,
 * while Added and MarkStored report and then clear the names the user typed.
 */
#include "pimstore/CategoryChoices.h"

#include "pimstore/TaskData.h"

#include <algorithm>

namespace pimstore {

namespace {

constexpr std::u16string_view kSeparator = u", ";

// Only ", " separates, so "A,B" stays one name; empty pieces are dropped, so "A, , B" gives A and
// B.
std::vector<std::u16string> Split(std::u16string_view text)
{
    std::vector<std::u16string> pieces;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(kSeparator, start);
        std::u16string_view piece = text.substr(start, end == std::u16string_view::npos ? end : end - start);
        if (!piece.empty())
            pieces.emplace_back(piece);
        if (end == std::u16string_view::npos)
            return pieces;
        start = end + kSeparator.size();
    }
}

// Orders by code units, so "Zoo" sorts before "apple", and drops exact duplicates only.
std::vector<std::u16string> SortedUnique(std::vector<std::u16string> names)
{
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace

// A name the task holds is ticked on the device's category of that name, whatever its
// case; one the device lacks is kept as a choice of its own, so it is not lost.
void CategoryChoices::Load(const std::vector<std::u16string>& deviceNames, std::u16string_view taskCategories)
{
    choices_.clear();
    original_ = taskCategories;
    // Device names that are invalid, or that match an earlier name ignoring case, are skipped.
    for (const std::u16string& name : deviceNames)
        if (IsValidName(name) && Find(name) == Count())
            Insert(Choice{name, false, false});
    std::vector<std::u16string> ticked;
    for (const std::u16string& piece : Split(taskCategories)) {
        size_t index = Find(piece);
        if (index == Count())
            index = Insert(Choice{piece, false, false});
        choices_[index].ticked = true;
        // The choice's own spelling is recorded, so a task's "business" counts as the device's
        // "Business", and a name listed twice is ticked once.
        ticked.push_back(choices_[index].name);
    }
    originalTicked_ = SortedUnique(std::move(ticked));
}

void CategoryChoices::Toggle(size_t index)
{
    if (index < Count())
        choices_[index].ticked = !choices_[index].ticked;
}

CategoryChoices::AddResult CategoryChoices::Add(std::u16string_view name, size_t* index)
{
    if (!IsValidName(name))
        return AddResult::Invalid;
    size_t found = Find(name);
    AddResult result = AddResult::Existing;
    if (found == Count()) {
        // An existing choice keeps its added flag; only a new one is marked for storing.
        found = Insert(Choice{std::u16string(name), false, true});
        result = AddResult::Added;
    }
    choices_[found].ticked = true;
    if (index)
        *index = found;
    return result;
}

std::u16string CategoryChoices::Joined() const
{
    std::vector<std::u16string> ticked = TickedNames();
    // Task text "Personal, Business" comes back as it is while just those two stay ticked; ticking
    // Ideas as well gives "Business, Ideas, Personal".
    if (ticked == originalTicked_)
        return original_;
    std::u16string joined;
    for (const std::u16string& name : ticked) {
        if (!joined.empty())
            joined += kSeparator;
        joined += name;
    }
    return joined;
}

std::vector<std::u16string> CategoryChoices::Added() const
{
    std::vector<std::u16string> names;
    for (const Choice& choice : choices_)
        if (choice.added)
            names.push_back(choice.name);
    return names;
}

void CategoryChoices::MarkStored()
{
    for (Choice& choice : choices_)
        choice.added = false;
}

bool CategoryChoices::IsValidName(std::u16string_view name)
{
    return !name.empty() && name.find(kSeparator) == std::u16string_view::npos &&
           name.find_first_of(u"\t\r\n") == std::u16string_view::npos;
}

size_t CategoryChoices::Find(std::u16string_view name) const
{
    for (size_t i = 0; i < choices_.size(); ++i)
        if (CompareIgnoringCase(choices_[i].name, name) == 0)
            return i;
    return Count();
}

size_t CategoryChoices::Insert(Choice choice)
{
    // upper_bound keeps the list sorted ignoring case. Every later choice moves up one place, so
    // indices held from before an Insert are stale.
    auto place = std::upper_bound(choices_.begin(), choices_.end(), choice, [](const Choice& a, const Choice& b) {
        return CompareIgnoringCase(a.name, b.name) < 0;
    });
    size_t index = static_cast<size_t>(place - choices_.begin());
    choices_.insert(place, std::move(choice));
    return index;
}

// Sorted by code units, each name once.
std::vector<std::u16string> CategoryChoices::TickedNames() const
{
    std::vector<std::u16string> names;
    for (const Choice& choice : choices_)
        if (choice.ticked)
            names.push_back(choice.name);
    return SortedUnique(std::move(names));
}

}  // namespace pimstore
