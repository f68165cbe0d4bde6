// Puts the tasks read from a file into the store through its object model, all in one
// batch: a file that fails anywhere changes nothing. A task whose UID the device knows
// updates that task; the others are new. Category names the device lacks are added; names
// the store cannot hold are skipped and reported.
#pragma once

#include "pimstore/CategoryDatabase.h"
#include "tools/handheld/TaskFile.h"
#include "tools/handheld/UidMap.h"

#include <string>
#include <vector>

class StoreSession;
class ITask;

class TaskImport {
public:
    struct Report {
        int created = 0;
        int updated = 0;
        std::vector<std::string> newCategories;
        // "line N: why" for what was left out of a task.
        std::vector<std::string> skipped;
    };

    TaskImport(StoreSession& session, UidMap& map) : session_(session), map_(map) {}

    // Imports (or with dryRun only weighs) the tasks. False with a message on stderr; then
    // nothing was changed.
    bool Run(const taskfile::Contents& contents, bool dryRun);
    const Report& Result() const { return report_; }
    // The report as printed: counts, new categories, what was skipped and why, notes.
    void Print(const taskfile::Contents& contents, bool dryRun) const;

private:
    // The task's categories as the store keeps them: device spellings, joined by ", ".
    // False when a new category could not be added.
    bool Categories(const taskfile::Task& task, std::u16string* joined);
    bool Put(ITask* task, const taskfile::Task& from, const std::u16string& categories);
    // The task the file's task updates, 0 for a new one.
    LONG Existing(const taskfile::Task& task);
    void Progress(size_t done, size_t total) const;

    StoreSession& session_;
    UidMap& map_;
    std::vector<pimstore::CategoryDatabase::Category> categories_;
    Report report_;
    bool dryRun_ = false;
};
