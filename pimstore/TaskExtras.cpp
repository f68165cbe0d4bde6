/*
 * Keeps a task's seldom set values behind one pointer that is made on the first non-empty set.
 * While nothing is made, the getters hand back shared empty values. Copies duplicate the
 * pointed-to values, and moves pass the pointer on.
 */
#include "pimstore/TaskExtras.h"

namespace pimstore {

struct TaskExtras::Values {
    std::u16string reminderSoundFile;
    std::u16string body;
    std::vector<BYTE> bodyInk;
};

namespace {

// These shared empty values let the getters return references without making Values.
const std::u16string kNoText;
const std::vector<BYTE> kNoBytes;

}  // namespace

TaskExtras::TaskExtras(const TaskExtras& other)
    : values_(other.values_ ? std::make_unique<Values>(*other.values_) : nullptr)
{
}

TaskExtras& TaskExtras::operator=(const TaskExtras& other)
{
    if (this != &other)
        values_ = other.values_ ? std::make_unique<Values>(*other.values_) : nullptr;
    return *this;
}

TaskExtras::TaskExtras() = default;
TaskExtras::TaskExtras(TaskExtras&& other) noexcept = default;
TaskExtras& TaskExtras::operator=(TaskExtras&& other) noexcept = default;
TaskExtras::~TaskExtras() = default;

TaskExtras::Values& TaskExtras::Made()
{
    if (!values_)
        values_ = std::make_unique<Values>();
    return *values_;
}

const std::u16string& TaskExtras::ReminderSoundFile() const
{
    return values_ ? values_->reminderSoundFile : kNoText;
}

const std::u16string& TaskExtras::Body() const
{
    return values_ ? values_->body : kNoText;
}

const std::vector<BYTE>& TaskExtras::BodyInk() const
{
    return values_ ? values_->bodyInk : kNoBytes;
}

void TaskExtras::SetReminderSoundFile(std::u16string file)
{
    // Once Values exist, an empty value is stored as well, so a set can clear what was there.
    if (values_ || !file.empty())
        Made().reminderSoundFile = std::move(file);
}

void TaskExtras::SetBody(std::u16string body)
{
    if (values_ || !body.empty())
        Made().body = std::move(body);
}

void TaskExtras::SetBodyInk(std::vector<BYTE> ink)
{
    if (values_ || !ink.empty())
        Made().bodyInk = std::move(ink);
}

std::u16string TaskExtras::TakeBody()
{
    // With no Values there is nothing to move out, and nothing is made to answer.
    return values_ ? std::move(values_->body) : std::u16string();
}

std::vector<BYTE> TaskExtras::TakeBodyInk()
{
    return values_ ? std::move(values_->bodyInk) : std::vector<BYTE>();
}

}  // namespace pimstore
