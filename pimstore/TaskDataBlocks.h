// Makes the tasks of one walk of the database in a few large blocks instead of one
// allocation each: a walk of thousands of tasks then touches far less memory. Each task's
// pointer shares its block's ownership, so an item handed out keeps its block alive and
// still shares the task's values with its collection.
#pragma once

#include "pimstore/TaskData.h"

#include <memory>

namespace pimstore {

class TaskDataBlocks {
public:
    // expected: how many tasks the walk will likely make (the first block's size).
    explicit TaskDataBlocks(size_t expected);

    // A task with the default values.
    std::shared_ptr<TaskData> New();

private:
    static constexpr size_t kLaterBlock = 64;

    std::shared_ptr<TaskData[]> block_;
    size_t used_ = 0;
    size_t size_ = 0;
    size_t next_;
};

}  // namespace pimstore
