// Runs a parsed input script against the program, one command each time the program's
// running loop has nothing left to do: input through Display::Inject, the rest through a
// ScriptHost.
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

    // Runs the next command. Returns how long the loop may wait before it calls again when
    // it is still idle: 0 not at all, the time left of a `wait`, -1 once the script has
    // ended (every command ran, or one failed).
    int Step();
    // The program has ended: a script with commands left that need it fails at the first.
    void ProgramEnded();

    bool Finished() const { return finished_; }
    bool Failed() const { return !error_.empty(); }
    // "NAME:LINE: what went wrong", once the script has failed.
    const std::string& Error() const { return error_; }

private:
    bool Execute(const ScriptCommand& command, std::string& problem);
    bool Stylus(const ScriptCommand& command, std::string& problem);
    bool Screenshot(const ScriptCommand& command, std::string& problem);
    bool Dump(const ScriptCommand& command, std::string& problem);
    void Inject(std::initializer_list<InputEvent::Type> types, int x, int y);
    void Fail(int line, const std::string& problem);

    ScriptHost& host_;
    Display& display_;
    std::string name_;
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    bool waiting_ = false;
    DWORD waitEnd_ = 0;
    bool finished_ = false;
    std::string error_;
};

}  // namespace platform
