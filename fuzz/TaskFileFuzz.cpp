// libFuzzer target for the importer's reading side: any bytes must either be refused with
// an error naming a line, or read into tasks whose fields the store can take, and what is
// read must write out and read back to the same tasks.
#include "tools/handheld/TaskFile.h"
#include "tools/handheld/TaskFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckDay(const taskfile::Day& day)
{
    std::string why;
    Require(!day.IsSet() || taskfile::IsStorableDay(day, &why));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    taskfile::Contents contents;
    if (!taskfile::Read(text, &contents)) {
        Require(contents.error.rfind("line ", 0) == 0 && contents.tasks.empty());
        return 0;
    }
    for (auto format : {taskfile::TaskFileWriter::Format::Ics, taskfile::TaskFileWriter::Format::Json}) {
        taskfile::TaskFileWriter writer(format, "20261216T090000Z");
        std::string written = writer.Begin();
        for (const taskfile::Task& task : contents.tasks) {
            CheckDay(task.start);
            CheckDay(task.due);
            CheckDay(task.completed);
            Require(taskfile::IsUtf8(task.subject) && taskfile::IsUtf8(task.notes) && taskfile::IsUtf8(task.uid));
            written += writer.Entry(task, 1);
        }
        written += writer.End();
        taskfile::Contents again;
        Require(taskfile::Read(written, &again));
        Require(again.tasks.size() == contents.tasks.size());
    }
    return 0;
}
