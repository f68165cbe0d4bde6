// libFuzzer target for the task store's restriction parser and evaluator: any text must
// either be rejected with a failure result or parse into a restriction that evaluates
// without fault.
#include "core/Locale.h"
#include "core/WideText.h"
#include "pimstore/RestrictionParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Two tasks that between them take both sides of most comparisons.
pimstore::TaskData FirstTask()
{
    pimstore::TaskData task;
    task.oid = 7;
    task.subject = u"Call \"Bob\"";
    task.categories = u"Home, Work";
    task.dueDate = 46372.0;  // 2026-12-16
    task.complete = true;
    return task;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::SetShortDateFormat(u"M/d/yyyy");
    return 0;
}

// The input is UTF-8 text, so that the corpus stays readable; malformed sequences become
// replacement characters, which the parser must reject or take as text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string text = platform::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    pimstore::Restriction restriction;
    if (FAILED(pimstore::RestrictionParser::Parse(text, &restriction)))
        return 0;
    static const pimstore::TaskData tasks[] = {FirstTask(), pimstore::TaskData()};
    for (const pimstore::TaskData& task : tasks)
        restriction.Matches(task);
    restriction.StoredProperties();
    return 0;
}
