// installer: the desktop program that hands the package description to the desktop's
// application manager.
#include "entry/ProcessEntry.h"
#include "installer/Installer.h"

namespace {

int InstallerEntry(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show)
{
    return RunInstaller(commandLine);
}

}  // namespace

int main(int argc, char** argv)
{
    platform::ProgramInfo info;
    info.name = "installer";
    info.summary = "hands the package description (default .\\Install.ini) to the desktop's application manager";
    info.usage = "installer [OPTIONS] [PACKAGE DESCRIPTION...]";
    info.desktop = true;
    return platform::RunProgram(argc, argv, info, InstallerEntry);
}
