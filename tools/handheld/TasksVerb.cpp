// handheld tasks: list, add, set, show and delete the tasks of the device's task store.
#include "core/Memory.h"
#include "core/WideText.h"
#include "tools/handheld/StoreSession.h"
#include "tools/handheld/TaskFields.h"
#include "tools/handheld/TaskFileWriter.h"
#include "tools/handheld/TransferVerbs.h"
#include "tools/handheld/Verbs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace taskfields;

namespace {

const char kUsage[] =
    "usage: handheld tasks list [--where RESTRICTION] [--json]\n"
    "       handheld tasks add --subject S [--start YYYY-MM-DD] [--due YYYY-MM-DD]\n"
    "                          [--importance low|normal|high] [--complete] [--private]\n"
    "                          [--categories \"A, B\"] [--notes TEXT]\n"
    "       handheld tasks set OID FIELD=VALUE...   (subject, start, due, importance, complete,\n"
    "                                                private, categories, notes)\n"
    "       handheld tasks show OID\n"
    "       handheld tasks delete OID\n"
    "       handheld tasks export [--where RESTRICTION] [--format ics|json] [-o FILE]\n"
    "       handheld tasks import [--dry-run] FILE|-\n"
    "\n"
    "list prints one line a task, fields separated by tabs: Oid, completion (x or -),\n"
    "importance, start, due (YYYY-MM-DD or -), private mark (P or -), categories, subject.\n"
    "A restriction is written like [Complete]=0 AND [DueDate]<=\"12/31/2026\" (dates in the\n"
    "device's short date format).\n"
    "\n"
    "export writes the tasks as one iCalendar VCALENDAR of VTODOs (the default) or as the JSON\n"
    "array of list --json with the notes, the completion date and the UID added. import reads\n"
    "either (told by the content) in one transaction: a file with an error changes nothing.\n"
    "A task whose UID was imported or exported before updates its task; the others are added.\n"
    "It prints what it created, updated and skipped; --dry-run prints the same and changes\n"
    "nothing.\n";

// Exit status 2 marks a wrong command line; a store or save failure returns 1 instead.
int Usage(const char* problem)
{
    std::fprintf(stderr, "handheld tasks: %s\n%s", problem, kUsage);
    return 2;
}

bool ParseOid(const char* text, LONG& oid)
{
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // The whole text must be a positive decimal number that fits in LONG. "12x", "", "0" and "-3"
    // are all refused.
    if (!*text || *end || value <= 0 || value > 0x7FFFFFFF)
        return false;
    oid = static_cast<LONG>(value);
    return true;
}

// Opens the session and the task named by an OID argument; 0 when both are at hand,
// otherwise the exit status (the message is out already).
int OpenTask(const char* oidText, StoreSession& session, ITask*& task, LONG& oid)
{
    // A bad OID is a usage error (2). A session that does not open, or an OID with no task, gives
    // 1. On 0 the caller owns task and must Release it.
    if (!ParseOid(oidText, oid))
        return Usage((std::string("'") + oidText + "' is not a task identifier").c_str());
    if (!session.Open())
        return 1;
    task = session.Task(oid);
    return task ? 0 : 1;
}

void PrintLine(const taskfile::Task& task, LONG oid)
{
    std::string categories;
    for (const std::string& name : task.categories)
        categories += (categories.empty() ? "" : ", ") + name;
    // OneLine keeps a tab or line break in a subject or category from splitting the tab-separated
    // line.
    std::printf("%d\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", static_cast<int>(oid), task.complete ? "x" : "-",
                ImportanceText(static_cast<LONG>(task.importance)), taskfile::DayText(task.start).c_str(),
                taskfile::DayText(task.due).c_str(), task.isPrivate ? "P" : "-", OneLine(categories).c_str(),
                OneLine(task.subject).c_str());
}

int List(int argc, char** argv)
{
    std::string where;
    bool json = false;
    // --where takes the next argument. A --where at the end, or any other argument, is unexpected.
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--json"))
            json = true;
        else if (!std::strcmp(argv[i], "--where") && i + 1 < argc)
            where = argv[++i];
        else
            return Usage((std::string("unexpected '") + argv[i] + "'").c_str());
    }
    StoreSession session;
    if (!session.Open())
        return 1;
    IPOutlookItemCollection* items = session.Items(where);
    if (!items)
        return 1;
    // JSON output never uses DTSTAMP, so the stamp is empty. The JSON is printed entry by entry as
    // the tasks are visited.
    taskfile::TaskFileWriter writer(taskfile::TaskFileWriter::Format::Json, std::string());
    if (json)
        std::printf("%s", writer.Begin().c_str());
    ForEachTask(items, [&](ITask* task, LONG oid) {
        taskfile::Task fields = ReadTaskFields(task, false);
        if (json)
            std::printf("%s", writer.Entry(fields, oid, false).c_str());
        else
            PrintLine(fields, oid);
    });
    if (json)
        std::printf("%s", writer.End().c_str());
    items->Release();
    return 0;
}

int Export(int argc, char** argv)
{
    std::string where, path;
    auto format = taskfile::TaskFileWriter::Format::Ics;
    for (int i = 0; i < argc; ++i) {
        std::string option = argv[i];
        // Every option takes a value, so an option in the last place is refused along with unknown
        // ones. A repeated option keeps its last value.
        if (i + 1 >= argc || (option != "--where" && option != "--format" && option != "-o"))
            return Usage(("unexpected '" + option + "'").c_str());
        std::string value = argv[++i];
        if (option == "--where") {
            where = value;
        } else if (option == "-o") {
            path = value;
        } else if (value == "ics" || value == "json") {
            format = value == "ics" ? taskfile::TaskFileWriter::Format::Ics : taskfile::TaskFileWriter::Format::Json;
        } else {
            return Usage(("the format is ics or json, not '" + value + "'").c_str());
        }
    }
    // ExportTasks does the export; this function only reads the options.
    return ExportTasks(where, format, path);
}

int Import(int argc, char** argv)
{
    bool dryRun = false;
    std::string path;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--dry-run"))
            dryRun = true;
        else if (path.empty() && (argv[i][0] != '-' || !std::strcmp(argv[i], "-")))
            path = argv[i];
        else
            return Usage((std::string("unexpected '") + argv[i] + "'").c_str());
    }
    if (path.empty())
        return Usage("import needs a FILE, or - for the standard input");
    return ImportTasks(path, dryRun);
}

int Add(int argc, char** argv)
{
    StoreSession session;
    bool hasSubject = false;
    // --subject is checked before the store is opened, so a missing subject exits 2 without
    // touching the store. Its value is applied in the loop below.
    for (int i = 0; i < argc; ++i)
        hasSubject |= !std::strcmp(argv[i], "--subject");
    if (!hasSubject)
        return Usage("add needs --subject");
    if (!session.Open())
        return 1;
    ITask* task = session.NewTask();
    if (!task) {
        std::fprintf(stderr, "handheld: cannot create a task\n");
        return 1;
    }
    int status = 0;
    for (int i = 0; i < argc && status == 0; ++i) {
        std::string option = argv[i];
        if (option == "--complete" || option == "--private") {
            // --complete and --private are flags with no value; each is applied as "yes".
            Apply(task, option.substr(2), "yes");
            continue;
        }
        if (option.rfind("--", 0) != 0 || i + 1 >= argc) {
            status = Usage(("unexpected '" + option + "'").c_str());
            break;
        }
        std::string field = option == "--notes" ? "notes" : option.substr(2);
        // Only the fields that take a value are accepted here, since complete and private were
        // handled above as flags.
        if (field != "subject" && field != "start" && field != "due" && field != "importance" &&
            field != "categories" && field != "notes") {
            status = Usage(("unknown option '" + option + "'").c_str());
            break;
        }
        // A bad value stops the loop with status 2, after Apply has printed its message. The task
        // is then released unsaved.
        if (!Apply(task, field, argv[++i]))
            status = 2;
    }
    if (status == 0) {
        LONG oid = 0;
        // Save runs only when every option applied. On success the new OID is printed alone on its
        // line.
        HRESULT saved = task->Save();
        if (FAILED(saved) || FAILED(task->get_Oid(&oid))) {
            ReportRefusal(saved, "save the task");
            status = 1;
        } else {
            std::printf("%d\n", static_cast<int>(oid));
        }
    }
    task->Release();
    return status;
}

int Set(int argc, char** argv)
{
    if (argc < 2)
        return Usage("set needs an OID and at least one FIELD=VALUE");
    StoreSession session;
    ITask* task = nullptr;
    LONG oid = 0;
    if (int failed = OpenTask(argv[0], session, task, oid))
        return failed;
    int status = 0;
    for (int i = 1; i < argc && status == 0; ++i) {
        // The split is at the first '=', so a value may itself hold '='. "notes=a=b" sets the
        // notes to "a=b".
        const char* equals = std::strchr(argv[i], '=');
        if (!equals)
            status = Usage((std::string("'") + argv[i] + "' is not FIELD=VALUE").c_str());
        else if (!Apply(task, std::string(argv[i], static_cast<size_t>(equals - argv[i])), equals + 1))
            status = 2;
    }
    // Save runs only when every FIELD=VALUE applied, so a bad pair ends the command before
    // anything is saved.
    HRESULT saved = status == 0 ? task->Save() : S_OK;
    if (FAILED(saved)) {
        ReportRefusal(saved, "save the task");
        status = 1;
    }
    task->Release();
    return status;
}

int Show(int argc, char** argv)
{
    if (argc != 1)
        return Usage("show needs one OID");
    StoreSession session;
    ITask* task = nullptr;
    LONG oid = 0;
    if (int failed = OpenTask(argv[0], session, task, oid))
        return failed;
    // Each getter's result is ignored, so a field that cannot be read shows its zero value.
    DATE start = 0, due = 0, completed = 0, reminder = 0;
    LONG importance = 0, sensitivity = 0, options = 0;
    VARIANT_BOOL complete = 0, recurring = 0, team = 0, reminderSet = 0;
    task->get_StartDate(&start);
    task->get_DueDate(&due);
    task->get_DateCompleted(&completed);
    task->get_ReminderTime(&reminder);
    task->get_Importance(&importance);
    task->get_Sensitivity(&sensitivity);
    task->get_ReminderOptions(&options);
    task->get_Complete(&complete);
    task->get_IsRecurring(&recurring);
    task->get_TeamTask(&team);
    task->get_ReminderSet(&reminderSet);
    // The blob starts null for the case where nothing is returned. Its buffer is freed with
    // LocalFree once its byte count has been printed.
    CEBLOB ink{0, nullptr};
    task->get_BodyInk(&ink);
    // Only the reminder time is shown with its time of day; the other dates are shown as days.
    std::printf("Oid: %d\nSubject: %s\nCategories: %s\nStartDate: %s\nDueDate: %s\nDateCompleted: %s\n"
                "Importance: %s\nComplete: %s\nIsRecurring: %s\nSensitivity: %d%s\nTeamTask: %s\n"
                "ReminderSet: %s\nReminderTime: %s\nReminderOptions: %d\nReminderSoundFile: %s\n"
                "BodyInk: %u bytes\nNotes:\n%s\n",
                static_cast<int>(oid), StringOf(task, &ITask::get_Subject).c_str(),
                StringOf(task, &ITask::get_Categories).c_str(), DateText(start).c_str(), DateText(due).c_str(),
                DateText(completed).c_str(), ImportanceText(importance), complete ? "yes" : "no",
                recurring ? "yes" : "no", static_cast<int>(sensitivity), sensitivity == olPrivate ? " (private)" : "",
                team ? "yes" : "no", reminderSet ? "yes" : "no", DateText(reminder, true).c_str(),
                static_cast<int>(options), StringOf(task, &ITask::get_ReminderSoundFile).c_str(),
                static_cast<unsigned>(ink.dwCount), StringOf(task, &ITask::get_Body).c_str());
    LocalFree(ink.lpb);
    task->Release();
    return 0;
}

int Delete(int argc, char** argv)
{
    if (argc != 1)
        return Usage("delete needs one OID");
    StoreSession session;
    ITask* task = nullptr;
    LONG oid = 0;
    if (int failed = OpenTask(argv[0], session, task, oid))
        return failed;
    // The task is released before the result is checked, so the error path needs no release of its
    // own.
    HRESULT result = task->Delete();
    task->Release();
    if (FAILED(result)) {
        std::string what = "delete task " + std::to_string(oid);
        ReportRefusal(result, what.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int TasksVerb(int argc, char** argv)
{
    // argv[1] is the subcommand. With no subcommand, the usage prints with status 2; --help or -h
    // in that place prints it with status 0.
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        std::printf("%s", kUsage);
        return argc < 2 ? 2 : 0;
    }
    // --help anywhere after the subcommand wins over everything else, so "tasks set 5 --help"
    // changes nothing.
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help")) {
            std::printf("%s", kUsage);
            return 0;
        }
    }
    std::string sub = argv[1];
    // Each subcommand receives only the arguments that follow its own name.
    if (sub == "list")
        return List(argc - 2, argv + 2);
    if (sub == "add")
        return Add(argc - 2, argv + 2);
    if (sub == "set")
        return Set(argc - 2, argv + 2);
    if (sub == "show")
        return Show(argc - 2, argv + 2);
    if (sub == "delete")
        return Delete(argc - 2, argv + 2);
    if (sub == "export")
        return Export(argc - 2, argv + 2);
    if (sub == "import")
        return Import(argc - 2, argv + 2);
    return Usage(("unknown command '" + sub + "'").c_str());
}
