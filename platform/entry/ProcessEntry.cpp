#include "entry/ProcessEntry.h"

#include "core/Device.h"
#include "core/RuntimeOptions.h"
#include "core/WideText.h"
#include "display/Display.h"
#include "entry/ScriptSession.h"
#include "entry/TerminationSignals.h"
#include "gdi/FontCache.h"
#include "loader/Loader.h"
#include "testing/ScriptParser.h"
#include "user/User.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr const char* kVersion = "0.81";

void PrintHelp(const ProgramInfo& info)
{
    std::printf("usage: %s\n%s\n\noptions:\n%s", info.usage, info.summary, RuntimeOptionsHelp());
    if (info.desktop)
        std::printf("  --desktop DIR      the desktop machine's directory (default $XDG_DATA_HOME/varnock/desktop)\n");
}

bool ChooseMachineDirectory(const ProgramInfo& info, const RuntimeOptions& options)
{
    if (info.desktop)
        SetDeviceDirectory(options.desktop.empty() ? DefaultDesktopDirectory() : options.desktop);
    else if (!options.device.empty())
        SetDeviceDirectory(options.device);
    return !DeviceDirectory().empty();
}

// A script given by the user (with --screenshot, the screen is written when the program is
// first idle, before the first command); without one, a headless run or a screenshot
// request gets the implicit script "idle, screenshot, close" (a screenshot on a real
// display keeps the program running). The implicit script leaves message boxes and dialogs
// alone, so a headless run writes them to stderr and takes their default answers.
bool PrepareScript(const RuntimeOptions& options, bool headless, std::unique_ptr<ScriptSession>& session,
                   std::string& error)
{
    std::vector<ScriptCommand> commands;
    if (!options.script.empty()) {
        if (!LoadScript(options.script, commands, error))
            return false;
        session = std::make_unique<ScriptSession>(options.script, std::move(commands), true, true);
        session->SetStartScreenshot(options.screenshot);
        return true;
    }
    if (!headless && options.screenshot.empty())
        return true;
    commands.push_back(ScriptCommand{ScriptCommand::Kind::Idle, 1});
    if (!options.screenshot.empty()) {
        ScriptCommand shot{ScriptCommand::Kind::Screenshot, 1};
        shot.text = options.screenshot;
        commands.push_back(shot);
    }
    session = std::make_unique<ScriptSession>("(start-up)", std::move(commands), headless, false);
    return true;
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramInfo& info, ProgramEntry entry)
{
    umask(077);  // the device's files hold notes and private tasks
    RuntimeOptions options;
    std::string error;
    if (!ParseRuntimeOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s (try --help)\n", info.name, error.c_str());
        return 2;
    }
    if (options.help) {
        PrintHelp(info);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", info.name, kVersion);
        return 0;
    }
    if (!ChooseMachineDirectory(info, options)) {
        std::fprintf(stderr, "%s: cannot create the machine directory\n", info.name);
        return 1;
    }
    // A device program draws the text of its screen soon: the fonts' configuration loads
    // meanwhile. The desktop's programs may draw nothing at all.
    if (!info.desktop)
        LoadFontConfigurationInBackground();
    bool headless = options.headless || !HostHasDisplay();
    std::unique_ptr<ScriptSession> session;
    if (!PrepareScript(options, headless, session, error)) {
        std::fprintf(stderr, "%s: %s\n", info.name, error.c_str());
        return 2;
    }
    Display::Instance().Open(options.screenWidth, options.screenHeight, options.scale, headless);
    if (session)
        session->Install();
    TerminationSignals::Install();
    std::u16string commandLine = Utf8ToUtf16(JoinCommandLine(options.arguments));
    int result = entry(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOW);
    if (session && !TerminationSignals::Served())
        session->ProgramEnded();
    TerminationSignals::Remove();
    if (session && session->Failed()) {
        std::fprintf(stderr, "%s\n", session->Error().c_str());
        if (result == 0)
            result = 1;
    }
    session.reset();
    Display::Instance().Close();
    return result & 0xFF;
}

}  // namespace platform
