// Runs a parsed input script against the program: input through Display::Inject, the
// rest through a ScriptHost.
#pragma once

#include "display/Display.h"
#include "testing/ScriptCommand.h"
#include "testing/ScriptHost.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace platform {

class ScriptRunner {
public:
    ScriptRunner(ScriptHost& host, Display& display, std::string name, std::vector<ScriptCommand> commands);

    // Runs the script from the program's main loop; see the definition for how it nests
    // inside modal loops. Returns false once the script has failed.
    bool Run();
    // For the window system's modal-loop hook: continues the script inside that loop.
    void OnModalLoop();

    bool Finished() const { return finished_; }
    bool Failed() const { return !error_.empty(); }
    // "NAME:LINE: what went wrong", once the script has failed.
    const std::string& Error() const { return error_; }

private:
    enum class Outcome { Done, LoopEnded, Failed };

    bool Continue();
    Outcome Execute(const ScriptCommand& command, std::string& problem);
    Outcome Stylus(const ScriptCommand& command, std::string& problem);
    Outcome Screenshot(const ScriptCommand& command, std::string& problem);
    Outcome Dump(const ScriptCommand& command, std::string& problem);
    void Inject(std::initializer_list<InputEvent::Type> types, int x, int y);
    void Fail(int line, const std::string& problem);

    ScriptHost& host_;
    Display& display_;
    std::string name_;
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    bool running_ = false;
    bool finished_ = false;
    std::string error_;
};

}  // namespace platform
