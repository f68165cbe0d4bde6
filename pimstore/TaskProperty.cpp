/*
 * Holds one fixed table of the task properties that restrictions and sorting can name, each with a
 * reader for its value. Every entry has exactly one reader: Number, Boolean and Date entries have
 * a number reader, and Text and Categories entries have a text reader. Find searches the table by
 * name. NumberOf and TextOf call the entry's reader, or return 0.0 or empty text when the entry
 * has none of that kind.
 */
#include "pimstore/TaskProperty.h"

#include "core/WideText.h"
#include "pimstore/TaskSchema.h"

namespace pimstore {

namespace {

// TextOf returns a reference, so its empty fallback must outlive every call; a local string would
// leave that reference dangling.
const std::u16string kNoText;

// Dates go through WholeDay so that comparisons happen by day. Booleans become 1.0 or 0.0. Oid is
// stored as 0 because it is the record identifier, not a record property.
const TaskProperty kProperties[] = {
    {u"Subject", PropertyKind::Text, kPropSubject, nullptr,
     [](const TaskData& d) -> const std::u16string& { return d.subject; }},
    {u"Categories", PropertyKind::Categories, kPropCategories, nullptr,
     [](const TaskData& d) -> const std::u16string& { return d.categories; }},
    {u"Body", PropertyKind::Text, kPropBody, nullptr,
     [](const TaskData& d) -> const std::u16string& { return d.extras.Body(); }},
    {u"ReminderSoundFile", PropertyKind::Text, kPropReminderSoundFile, nullptr,
     [](const TaskData& d) -> const std::u16string& { return d.extras.ReminderSoundFile(); }},
    {u"StartDate", PropertyKind::Date, kPropStartDate,
     [](const TaskData& d) { return WholeDay(d.startDate); }, nullptr},
    {u"DueDate", PropertyKind::Date, kPropDueDate,
     [](const TaskData& d) { return WholeDay(d.dueDate); }, nullptr},
    {u"DateCompleted", PropertyKind::Date, kPropDateCompleted,
     [](const TaskData& d) { return WholeDay(d.dateCompleted); }, nullptr},
    {u"ReminderTime", PropertyKind::Date, kPropReminderTime,
     [](const TaskData& d) { return WholeDay(d.reminderTime); }, nullptr},
    {u"Importance", PropertyKind::Number, kPropImportance,
     [](const TaskData& d) { return double(d.importance); }, nullptr},
    {u"Sensitivity", PropertyKind::Number, kPropSensitivity,
     [](const TaskData& d) { return double(d.sensitivity); }, nullptr},
    {u"ReminderOptions", PropertyKind::Number, kPropReminderOptions,
     [](const TaskData& d) { return double(d.reminderOptions); }, nullptr},
    {u"Oid", PropertyKind::Number, 0,
     [](const TaskData& d) { return double(d.oid); }, nullptr},
    {u"Complete", PropertyKind::Boolean, kPropComplete,
     [](const TaskData& d) { return d.complete ? 1.0 : 0.0; }, nullptr},
    {u"ReminderSet", PropertyKind::Boolean, kPropReminderSet,
     [](const TaskData& d) { return d.reminderSet ? 1.0 : 0.0; }, nullptr},
    {u"TeamTask", PropertyKind::Boolean, kPropTeamTask,
     [](const TaskData& d) { return d.teamTask ? 1.0 : 0.0; }, nullptr},
    {u"IsRecurring", PropertyKind::Boolean, kPropIsRecurring,
     [](const TaskData& d) { return d.isRecurring ? 1.0 : 0.0; }, nullptr},
};

}  // namespace

// The search is linear, and the first match wins. With distinct names in the table, "subject"
// finds the Subject entry and an unknown name gives null.
const TaskProperty* TaskProperty::Find(std::u16string_view name)
{
    for (const TaskProperty& property : kProperties) {
        if (platform::EqualsIgnoreCase(property.Name(), name))
            return &property;
    }
    return nullptr;
}

// A Text entry has no number reader, so NumberOf on Subject gives 0.0 rather than failing.
double TaskProperty::NumberOf(const TaskData& data) const
{
    return number_ ? number_(data) : 0.0;
}

const std::u16string& TaskProperty::TextOf(const TaskData& data) const
{
    return text_ ? text_(data) : kNoText;
}

}  // namespace pimstore
