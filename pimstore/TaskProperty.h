// The task properties that restrictions and sorting name, with how to read each from a
// task's values.
#pragma once

#include "pimstore/TaskData.h"

#include <string_view>

namespace pimstore {

enum class PropertyKind {
    Text,        // compared as text, ignoring ASCII case
    Categories,  // = and <> test whether a name is one of the categories
    Number,
    Boolean,     // compared as 0 and 1
    Date,        // compared by day
};

class TaskProperty {
public:
    // Finds a property by name, ignoring ASCII case; null when there is none.
    static const TaskProperty* Find(std::u16string_view name);

    std::u16string_view Name() const { return name_; }
    PropertyKind Kind() const { return kind_; }
    // The record property holding it; 0 for Oid, which is the record's identifier.
    CEPROPID StoredAs() const { return propid_; }
    // The value of a Number, Boolean or Date property (a date as its whole day).
    double NumberOf(const TaskData& data) const;
    // The text of a Text or Categories property.
    const std::u16string& TextOf(const TaskData& data) const;

    using NumberReader = double (*)(const TaskData&);
    using TextReader = const std::u16string& (*)(const TaskData&);
    constexpr TaskProperty(const char16_t* name, PropertyKind kind, CEPROPID propid, NumberReader number,
                           TextReader text)
        : name_(name), kind_(kind), propid_(propid), number_(number), text_(text)
    {
    }

private:
    const char16_t* name_;
    PropertyKind kind_;
    CEPROPID propid_;
    NumberReader number_;
    TextReader text_;
};

}  // namespace pimstore
