// A parsed restriction: comparisons of task properties with values, joined by AND and
// OR, that a task's values match or not.
#pragma once

#include "pimstore/TaskProperty.h"

#include <string>
#include <vector>

namespace pimstore {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

class Restriction {
public:
    struct Node {
        enum class Kind { And, Or, Compare };
        Kind kind = Kind::Compare;
        std::vector<size_t> children;  // And, Or: indexes of earlier nodes
        const TaskProperty* property = nullptr;
        CompareOp op = CompareOp::Equal;
        double number = 0;    // Number, Boolean (0 or 1), Date (the day)
        std::u16string text;  // Text, Categories
    };

    // Adds a node and returns its index; the parser adds children before their parents
    // and sets the root last.
    size_t Add(Node node);
    void SetRoot(size_t root) { root_ = root; }

    bool Matches(const TaskData& data) const;
    // The record properties the comparisons read (each once), so that a query can read
    // only those.
    std::vector<CEPROPID> StoredProperties() const;

private:
    bool Evaluate(size_t index, const TaskData& data) const;
    static bool Compare(const Node& node, const TaskData& data);

    std::vector<Node> nodes_;
    size_t root_ = 0;
};

}  // namespace pimstore
