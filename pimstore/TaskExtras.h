// The values most tasks leave empty (the reminder's sound file and the notes), kept out of
// line: a task without them holds one null pointer instead of three empty containers, which
// keeps a walk of thousands of tasks small. Copies of a task copy its extras.
#pragma once

#include "core/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace pimstore {

class TaskExtras {
public:
    TaskExtras();
    TaskExtras(const TaskExtras& other);
    TaskExtras& operator=(const TaskExtras& other);
    TaskExtras(TaskExtras&& other) noexcept;
    TaskExtras& operator=(TaskExtras&& other) noexcept;
    ~TaskExtras();

    const std::u16string& ReminderSoundFile() const;
    const std::u16string& Body() const;
    const std::vector<BYTE>& BodyInk() const;
    // Empty values on a task without extras take no memory.
    void SetReminderSoundFile(std::u16string file);
    void SetBody(std::u16string body);
    void SetBodyInk(std::vector<BYTE> ink);
    // Moves the notes out (long notes are read into a scratch task first), leaving them empty.
    std::u16string TakeBody();
    std::vector<BYTE> TakeBodyInk();

private:
    struct Values;
    Values& Made();

    std::unique_ptr<Values> values_;
};

}  // namespace pimstore
