#include "pimstore/TaskDataBlocks.h"

#include <algorithm>

namespace pimstore {

TaskDataBlocks::TaskDataBlocks(size_t expected) : next_(std::max(expected, size_t{1})) {}

// Tasks beyond the expected count (written meanwhile by another program) go into smaller
// blocks.
std::shared_ptr<TaskData> TaskDataBlocks::New()
{
    if (used_ == size_) {
        block_ = std::make_shared<TaskData[]>(next_);
        size_ = next_;
        used_ = 0;
        next_ = kLaterBlock;
    }
    return std::shared_ptr<TaskData>(block_, &block_[used_++]);
}

}  // namespace pimstore
