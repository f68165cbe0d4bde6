// handheld tasks export and tasks import: the tasks as iCalendar or JSON files.
#include "core/DateTime.h"
#include "core/LastError.h"
#include "core/WideText.h"
#include "tools/handheld/StoreSession.h"
#include "tools/handheld/TaskFields.h"
#include "tools/handheld/TaskFile.h"
#include "tools/handheld/TaskFileWriter.h"
#include "tools/handheld/TaskImport.h"
#include "tools/handheld/TransferVerbs.h"
#include "tools/handheld/UidMap.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Gives an empty Day when the date is the missing-date value or cannot be converted, so "no date"
// and "bad date" come out alike; otherwise only year, month and day are kept and the time of day
// is dropped.
taskfile::Day DayOf(DATE date)
{
    SYSTEMTIME time{};
    if (date == kMissingDate || !VariantTimeToSystemTime(date, &time))
        return taskfile::Day();
    return {time.wYear, time.wMonth, time.wDay};
}

// The time of the export as DTSTAMP writes it, by the device clock.
std::string Stamp()
{
    SYSTEMTIME now{};
    GetSystemTime(&now);
    char text[64];
    // GetSystemTime gives UTC, hence the trailing Z: a four-digit year, then two-digit month, day,
    // a T, then two-digit hours, minutes and seconds.
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    return text;
}

bool ReadFile(const std::string& path, std::string* text)
{
    // "-" reads standard input, which is left open afterwards because only files this function
    // opened are closed.
    FILE* file = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (!file) {
        std::fprintf(stderr, "handheld: cannot read '%s': %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    char chunk[65536];
    // Reads until fread returns 0, which happens at end of file and on error alike; ferror below
    // tells the two apart. The text is appended to whatever the caller's string already holds.
    while (size_t n = std::fread(chunk, 1, sizeof chunk, file))
        text->append(chunk, n);
    bool failed = std::ferror(file);
    if (file != stdin)
        std::fclose(file);
    if (failed)
        std::fprintf(stderr, "handheld: cannot read '%s'\n", path.c_str());
    return !failed;
}

}  // namespace

taskfile::Task ReadTaskFields(ITask* task, bool withNotes)
{
    taskfile::Task read;
    VARIANT_BOOL complete = 0;
    // These defaults stand when a getter fails: normal importance, not private, not complete and
    // no dates.
    LONG importance = olImportanceNormal, sensitivity = olNormal;
    DATE start = kMissingDate, due = kMissingDate, completed = kMissingDate;
    task->get_Complete(&complete);
    task->get_Importance(&importance);
    task->get_Sensitivity(&sensitivity);
    task->get_StartDate(&start);
    task->get_DueDate(&due);
    read.complete = complete != 0;
    // Any importance value other than low or high, including unknown ones, maps to Normal.
    read.importance = importance == olImportanceLow    ? taskfile::Importance::Low
                      : importance == olImportanceHigh ? taskfile::Importance::High
                                                       : taskfile::Importance::Normal;
    read.isPrivate = sensitivity == olPrivate;
    read.start = DayOf(start);
    read.due = DayOf(due);
    read.subject = taskfields::StringOf(task, &ITask::get_Subject);
    std::string categories = taskfields::StringOf(task, &ITask::get_Categories);
    // Splits on ", ": for "Personal, Work" the comma is found at 8, giving "Personal", and at
    // moves to 10; no further separator is found, so "Work" is taken and the loop breaks. An empty
    // string gives no categories at all.
    for (size_t at = 0; !categories.empty() && at <= categories.size();) {
        size_t comma = categories.find(", ", at);
        read.categories.push_back(categories.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos)
            break;
        at = comma + 2;
    }
    if (withNotes) {
        read.notes = taskfields::StringOf(task, &ITask::get_Body);
        // The completion date is read only for a complete task and only when its getter succeeds;
        // otherwise completed keeps its default.
        if (read.complete && SUCCEEDED(task->get_DateCompleted(&completed)))
            read.completed = DayOf(completed);
    }
    return read;
}

int ExportTasks(const std::string& where, taskfile::TaskFileWriter::Format format, const std::string& path)
{
    StoreSession session;
    if (!session.Open())
        return 1;
    UidMap map;
    // Opening with create gives a device without a map one now, mark included, so every exported
    // task has a UID that stays the same on later exports.
    if (!map.Open(true)) {
        ReportRefusal(HRESULT_FROM_WIN32(GetLastError()), "keep the tasks' UIDs");
        return 1;
    }
    // Tidying the map is no part of the export: when it cannot be written (a full disk),
    // the entries of deleted tasks stay for the next run. In a batch, the store answers
    // the many questions of whether a task is there from one transaction.
    IStoreBatch* batch = nullptr;
    // When no batch can be begun, the tidy is skipped and the export goes on. EndBatch gets true
    // only when entries were dropped and the flush then succeeded.
    if (SUCCEEDED(session.BeginBatch(&batch))) {
        bool dropped = map.DropGone();
        batch->EndBatch(dropped && map.Flush() ? VARIANT_TRUE : VARIANT_FALSE);
        batch->Release();
    }
    IPOutlookItemCollection* items = session.Items(where);
    if (!items)
        return 1;
    // An empty path or "-" writes to standard output, which is flushed here but never closed.
    FILE* out = path.empty() || path == "-" ? stdout : std::fopen(path.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "handheld: cannot write '%s': %s\n", path.c_str(), std::strerror(errno));
        items->Release();
        return 1;
    }
    taskfile::TaskFileWriter writer(format, Stamp());
    std::string text = writer.Begin();
    int count = 0;
    items->get_Count(&count);
    // The collection is indexed from 1 to its count, not from 0.
    for (int i = 1; i <= count; ++i) {
        IUnknown* item = nullptr;
        if (FAILED(items->Item(i, &item)))
            continue;
        // Items that are not tasks, and items that cannot be fetched, are left out of the file.
        if (ITask* task = TaskOf(item)) {
            LONG oid = 0;
            task->get_Oid(&oid);
            taskfile::Task fields = ReadTaskFields(task, true);
            // A task with no stored entry gets the device's own UID, which is made from its
            // identifier.
            fields.uid = map.UidOf(oid);
            text += writer.Entry(fields, oid);
            task->Release();
        }
        // Once the text grows past 1 << 20 bytes (1,048,576), it is written out and cleared, which
        // caps memory on large stores. Write errors are not checked here; ferror after the final
        // flush catches them.
        if (text.size() > (1 << 20)) {
            std::fwrite(text.data(), 1, text.size(), out);
            text.clear();
        }
    }
    items->Release();
    text += writer.End();
    std::fwrite(text.data(), 1, text.size(), out);
    // A failed flush, a stream error or a failed close all end in the same message and exit status
    // 1.
    bool failed = std::fflush(out) != 0 || std::ferror(out);
    if (out != stdout)
        failed |= std::fclose(out) != 0;
    if (failed) {
        std::fprintf(stderr, "handheld: cannot write '%s'\n", path.empty() ? "-" : path.c_str());
        return 1;
    }
    return 0;
}

// The whole file is read and parsed before the store is opened, so a file that cannot be parsed
// leaves the store untouched.
int ImportTasks(const std::string& path, bool dryRun)
{
    std::string text;
    if (!ReadFile(path, &text))
        return 1;
    taskfile::Contents contents;
    if (!taskfile::Read(text, &contents)) {
        std::fprintf(stderr, "handheld: %s: %s; nothing was imported\n", path == "-" ? "(stdin)" : path.c_str(),
                     contents.error.c_str());
        return 1;
    }
    StoreSession session;
    UidMap map;
    if (!session.Open())
        return 1;
    // A dry run opens the map without create, so a device that has no map gets none written.
    if (!map.Open(!dryRun)) {
        ReportRefusal(HRESULT_FROM_WIN32(GetLastError()), "read the tasks' UIDs");
        return 1;
    }
    TaskImport import(session, map);
    // Run must succeed before Print reports; a failed run returns 1 and prints nothing.
    if (!import.Run(contents, dryRun))
        return 1;
    import.Print(contents, dryRun);
    return 0;
}
