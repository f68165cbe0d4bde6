/*
 * Writes parsed tasks into the store, or in a dry run only counts what would happen. Run reads the
 * store's categories once and opens a batch. For each task it finds the task the UID maps to
 * (Existing), resolves the category names (Categories), writes the fields (Put), saves, and
 * records the new OID under the UID. The first failure ends the loop. The UID map is flushed and
 * the batch committed only when every step succeeded.
 */
#include "tools/handheld/TaskImport.h"

#include "core/LastError.h"
#include "core/WideText.h"
#include "pimstore/CategoryChoices.h"
#include "pimstore/TaskData.h"
#include "tools/handheld/StoreSession.h"
#include "tools/handheld/TaskFields.h"

#include <cstdio>
#include <unistd.h>
#include <unordered_set>

namespace {

// Imports of more tasks than this show a progress line on a terminal.
constexpr size_t kProgressFrom = 2000;

DATE DateOf(const taskfile::Day& day)
{
    // An unset day, or one the conversion refuses, is stored as the missing date. The time of day
    // is left at midnight.
    if (!day.IsSet())
        return kMissingDate;
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(day.year);
    time.wMonth = static_cast<WORD>(day.month);
    time.wDay = static_cast<WORD>(day.day);
    DATE date = kMissingDate;
    return SystemTimeToVariantTime(&time, &date) ? date : kMissingDate;
}

bool PutText(ITask* task, HRESULT (ITask::*put)(BSTR), const std::string& text)
{
    std::u16string wide = platform::Utf8ToUtf16(text);
    BSTR value = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    HRESULT result = (task->*put)(value);
    SysFreeString(value);
    return SUCCEEDED(result);
}

}  // namespace

bool TaskImport::Categories(const taskfile::Task& task, std::u16string* joined)
{
    joined->clear();
    for (const std::string& name : task.categories) {
        std::u16string wide = platform::Utf8ToUtf16(name);
        if (!pimstore::CategoryChoices::IsValidName(wide)) {
            report_.skipped.push_back(taskfile::LineNote(
                task.line, "category \"" + taskfields::OneLine(name) +
                               "\": a category name cannot hold \", \", a tab or a line break"));
            continue;
        }
        const pimstore::CategoryDatabase::Category* known = nullptr;
        // Names match ignoring case, and the device's spelling is used. So "work" in the file
        // joins the existing "Work" category instead of adding a second one.
        for (const pimstore::CategoryDatabase::Category& category : categories_) {
            if (pimstore::CompareIgnoringCase(category.name, wide) == 0) {
                known = &category;
                break;
            }
        }
        if (!known) {
            pimstore::CategoryDatabase::Category added;
            added.name = wide;
            // In a dry run nothing is added, but the name still joins categories_. Later tasks
            // then find it, and it is reported as new only once.
            added.number = dryRun_ ? 0 : pimstore::CategoryDatabase::AddNew(wide, categories_);
            if (added.number < 0) {
                ReportRefusal(HRESULT_FROM_WIN32(GetLastError()), ("add the category \"" + name + "\"").c_str());
                return false;
            }
            categories_.push_back(added);
            report_.newCategories.push_back(name);
            known = &categories_.back();
        }
        // A name listed twice, or given in two spellings of one category, is joined once.
        if (!pimstore::HasCategory(*joined, known->name))
            *joined += (joined->empty() ? u"" : u", ") + known->name;
    }
    return true;
}

LONG TaskImport::Existing(const taskfile::Task& task)
{
    LONG oid = task.uid.empty() ? 0 : map_.TaskOf(task.uid);
    if (!oid)
        return 0;
    ITask* existing = nullptr;
    IUnknown* item = nullptr;
    // A mapped OID counts only while it still names a task in the store. Otherwise the file's task
    // is created anew.
    if (SUCCEEDED(session_.Application()->GetItemFromOid(oid, &item)))
        existing = TaskOf(item);
    if (!existing)
        return 0;
    existing->Release();
    return oid;
}

bool TaskImport::Put(ITask* task, const taskfile::Task& from, const std::u16string& categories)
{
    std::u16string wide = categories;
    BSTR joined = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    // The puts are chained, so the first refusal stops the rest. The categories' BSTR is freed
    // either way.
    bool put = PutText(task, &ITask::put_Subject, from.subject) && PutText(task, &ITask::put_Body, from.notes) &&
               SUCCEEDED(task->put_Categories(joined)) && SUCCEEDED(task->put_StartDate(DateOf(from.start))) &&
               SUCCEEDED(task->put_DueDate(DateOf(from.due))) &&
               SUCCEEDED(task->put_Importance(static_cast<LONG>(from.importance))) &&
               SUCCEEDED(task->put_Sensitivity(from.isPrivate ? olPrivate : olNormal)) &&
               SUCCEEDED(task->put_Complete(from.complete ? VARIANT_TRUE : VARIANT_FALSE));
    SysFreeString(joined);
    // The completion date is restored through ITaskCompletion only after Complete has been put,
    // and only for a complete task that has a completion day.
    if (put && from.complete && from.completed.IsSet()) {
        void* completion = nullptr;
        put = SUCCEEDED(task->QueryInterface(IID_ITaskCompletion, &completion)) &&
              SUCCEEDED(static_cast<ITaskCompletion*>(completion)->RestoreDateCompleted(DateOf(from.completed)));
        if (completion)
            static_cast<ITaskCompletion*>(completion)->Release();
    }
    return put;
}

void TaskImport::Progress(size_t done, size_t total) const
{
    static const bool kTerminal = isatty(STDERR_FILENO);
    // Progress shows only for 2000 tasks or more on a terminal, every 500 tasks and at the last.
    // For 2300 tasks it shows at 500, 1000, 1500, 2000 and 2300. The last line returns to the line
    // start and clears it.
    if (total < kProgressFrom || !kTerminal || (done % 500 != 0 && done != total))
        return;
    std::fprintf(stderr, "\rimporting: %zu of %zu tasks%s", done, total, done == total ? "\r\033[K" : "");
    std::fflush(stderr);
}

bool TaskImport::Run(const taskfile::Contents& contents, bool dryRun)
{
    dryRun_ = dryRun;
    report_ = Report();
    categories_ = pimstore::CategoryDatabase::ReadAll();
    IStoreBatch* batch = nullptr;
    if (!dryRun) {
        HRESULT begun = session_.BeginBatch(&batch);
        if (FAILED(begun)) {
            ReportRefusal(begun, "begin the import");
            return false;
        }
    }
    // The entries of deleted tasks go within the import's batch, written with the new ones.
    if (batch)
        map_.DropGone();
    bool good = true;
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < contents.tasks.size() && good; ++i) {
        const taskfile::Task& from = contents.tasks[i];
        std::u16string categories;
        LONG oid = Existing(from);
        // A UID met earlier in the same file counts as an update even in a dry run, where nothing
        // was saved to map it. This keeps the counts equal to a real run, where the second task
        // with a given UID is also an update.
        bool update = oid != 0 || (!from.uid.empty() && seen.count(from.uid));
        if (!from.uid.empty())
            seen.insert(from.uid);
        good = Categories(from, &categories);
        if (good && !dryRun) {
            ITask* task = oid ? session_.Task(oid) : session_.NewTask();
            HRESULT saved = task && Put(task, from, categories) ? task->Save() : E_FAIL;
            LONG made = 0;
            if (SUCCEEDED(saved))
                task->get_Oid(&made);
            if (task)
                task->Release();
            if (FAILED(saved)) {
                std::string what = "save the task of line " + std::to_string(from.line);
                ReportRefusal(saved, what.c_str());
                good = false;
            } else if (!from.uid.empty()) {
                // The UID is mapped as soon as its task is saved, so a later task in the file with
                // the same UID finds this one through Existing.
                map_.Set(from.uid, made);
            }
        }
        ++(update ? report_.updated : report_.created);
        Progress(i + 1, contents.tasks.size());
    }
    if (batch && good && !map_.Flush()) {
        ReportRefusal(HRESULT_FROM_WIN32(GetLastError()), "keep the tasks' UIDs");
        good = false;
    }
    if (batch) {
        // On any failure VARIANT_FALSE ends the batch without its changes. An EndBatch failure is
        // reported only when nothing failed before, so the first cause is the one printed.
        HRESULT ended = batch->EndBatch(good ? VARIANT_TRUE : VARIANT_FALSE);
        batch->Release();
        if (good && FAILED(ended)) {
            ReportRefusal(ended, "finish the import");
            good = false;
        }
    }
    if (!good)
        std::fprintf(stderr, "handheld: nothing was imported\n");
    return good;
}

void TaskImport::Print(const taskfile::Contents& contents, bool dryRun) const
{
    std::printf("%s%d created, %d updated\n", dryRun ? "dry run, nothing changed: would be " : "",
                report_.created, report_.updated);
    if (!report_.newCategories.empty()) {
        std::string names;
        for (const std::string& name : report_.newCategories)
            names += (names.empty() ? "" : ", ") + name;
        std::printf("new categories: %s\n", names.c_str());
    }
    for (const auto& [kind, count] : contents.skipped)
        std::printf("skipped: %d %s\n", count, kind.c_str());
    for (const std::string& line : report_.skipped)
        std::printf("skipped: %s\n", line.c_str());
    for (const std::string& note : contents.notes)
        std::printf("note: %s\n", note.c_str());
}
