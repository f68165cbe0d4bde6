/*
 * Evaluates a restriction stored as a flat vector of nodes. And and Or nodes name their children
 * by index, and root_ names the top node. Matches walks this tree recursively from the root over
 * one task's values. StoredProperties gathers the distinct record properties that the comparisons
 * read. A restriction with no nodes matches nothing.
 */
#include "pimstore/Restriction.h"

#include <algorithm>

namespace pimstore {

namespace {

template <class T>
int Order(T a, T b)
{
    // Only < is used, so for example Order(3.0, 5.0) is -1, and Holds(Less, -1) is then true.
    return a < b ? -1 : b < a ? 1 : 0;
}

bool Holds(CompareOp op, int order)
{
    switch (op) {
    case CompareOp::Equal: return order == 0;
    case CompareOp::NotEqual: return order != 0;
    case CompareOp::Less: return order < 0;
    case CompareOp::LessEqual: return order <= 0;
    case CompareOp::Greater: return order > 0;
    case CompareOp::GreaterEqual: return order >= 0;
    }
    return false;
}

}  // namespace

size_t Restriction::Add(Node node)
{
    nodes_.push_back(std::move(node));
    return nodes_.size() - 1;
}

bool Restriction::Matches(const TaskData& data) const
{
    // With no nodes there is nothing at root_, so the emptiness check must come first.
    return !nodes_.empty() && Evaluate(root_, data);
}

std::vector<CEPROPID> Restriction::StoredProperties() const
{
    std::vector<CEPROPID> ids;
    for (const Node& node : nodes_) {
        // Comparisons whose property has no stored identifier (StoredAs gives 0) are skipped, and
        // the linear find keeps each identifier once.
        if (node.kind != Node::Kind::Compare || !node.property->StoredAs())
            continue;
        if (std::find(ids.begin(), ids.end(), node.property->StoredAs()) == ids.end())
            ids.push_back(node.property->StoredAs());
    }
    return ids;
}

// The depth of the tree is bounded by the parser's nesting limit, so recursion is safe.
bool Restriction::Evaluate(size_t index, const TaskData& data) const
{
    const Node& node = nodes_[index];
    switch (node.kind) {
    case Node::Kind::And:
        // all_of stops at the first false child, and an And with no children is true.
        return std::all_of(node.children.begin(), node.children.end(), [&](size_t child) { return Evaluate(child, data); });
    case Node::Kind::Or:
        // any_of stops at the first true child, and an Or with no children is false.
        return std::any_of(node.children.begin(), node.children.end(), [&](size_t child) { return Evaluate(child, data); });
    case Node::Kind::Compare:
        return Compare(node, data);
    }
    return false;
}

bool Restriction::Compare(const Node& node, const TaskData& data)
{
    const TaskProperty& property = *node.property;
    switch (property.Kind()) {
    case PropertyKind::Categories: {
        // The parser lets only = and <> through for categories.
        bool member = HasCategory(property.TextOf(data), node.text);
        // With <>, the comparison is true when the value is not among the task's categories.
        return node.op == CompareOp::Equal ? member : !member;
    }
    case PropertyKind::Text:
        return Holds(node.op, CompareIgnoringCase(property.TextOf(data), node.text));
    case PropertyKind::Number:
    case PropertyKind::Boolean:
    case PropertyKind::Date:
        // Boolean and Date values compare as numbers: True is 1, and a date compares by its day.
        return Holds(node.op, Order(property.NumberOf(data), node.number));
    }
    return false;
}

}  // namespace pimstore
