// The categories the store's task dialog offers: every category of the device and any name
// the task holds that the device lacks, each ticked or not, sorted by name, and the names
// the user added, which the dialog stores when it is confirmed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pimstore {

class CategoryChoices {
public:
    struct Choice {
        std::u16string name;
        bool ticked = false;
        bool added = false;  // typed by the user, not yet in the device's categories
    };

    enum class AddResult { Added, Existing, Invalid };

    // The device's names and the task's category string (names joined by ", ").
    void Load(const std::vector<std::u16string>& deviceNames, std::u16string_view taskCategories);

    size_t Count() const { return choices_.size(); }
    const Choice& At(size_t index) const { return choices_[index]; }
    void Toggle(size_t index);
    // Ticks the name, adding it when no choice has it (ignoring case); *index is its place.
    AddResult Add(std::u16string_view name, size_t* index);

    // The task's category string: the text it had while the ticked names are the same,
    // else the ticked names in code-unit order joined by ", ".
    std::u16string Joined() const;
    // The names added since Load (or the last MarkStored).
    std::vector<std::u16string> Added() const;
    void MarkStored();

    // The store joins names with ", "; a name holding that, a tab or a line break could not
    // be told apart from two names, nor shown on one line.
    static bool IsValidName(std::u16string_view name);

private:
    // The place of the name (ignoring case), or Count() when there is none.
    size_t Find(std::u16string_view name) const;
    size_t Insert(Choice choice);
    std::vector<std::u16string> TickedNames() const;

    std::vector<Choice> choices_;
    std::u16string original_;
    std::vector<std::u16string> originalTicked_;
};

}  // namespace pimstore
