// The tasks in and out as files, for "handheld tasks export" and "handheld tasks import".
#pragma once

#include "pimstore/Poom.h"
#include "tools/handheld/TaskFile.h"
#include "tools/handheld/TaskFileWriter.h"

#include <string>

// A task's fields as a file carries them (the UID is the caller's to add); notes and the
// completion date only withNotes.
taskfile::Task ReadTaskFields(ITask* task, bool withNotes);
// Writes the tasks the restriction selects (all with none) to path ("" or "-": stdout).
int ExportTasks(const std::string& where, taskfile::TaskFileWriter::Format format, const std::string& path);
// Reads path ("-": stdin) and imports it, or with dryRun only reports what it would do.
int ImportTasks(const std::string& path, bool dryRun);
