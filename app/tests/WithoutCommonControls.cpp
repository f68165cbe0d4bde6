// varnock as it is, except that the extended common controls fail to initialise: the
// start-up test installs it in place of the program.
#include "app/TaskApp.h"
#include "commctrl/CommCtrl.h"
#include "entry/ProcessEntry.h"

int main(int argc, char** argv)
{
    platform::SetCommonControlsAvailable(false);
    platform::ProgramInfo info;
    info.name = "varnock";
    info.usage = "varnock [OPTIONS]";
    return platform::RunProgram(argc, argv, info, VarnockMain);
}
