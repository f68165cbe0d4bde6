// varnock: the device program.
#include "app/TaskApp.h"
#include "entry/ProcessEntry.h"

// Hands the program's name, summary and usage to the platform's runner with VarnockMain, and
// returns what the runner returns.
int main(int argc, char** argv)
{
    platform::ProgramInfo info;
    info.name = "varnock";
    info.summary = "Varnock, the task-list manager of the handheld";
    info.usage = "varnock [OPTIONS]";
    return platform::RunProgram(argc, argv, info, VarnockMain);
}
