// Runs an input script inside the program's own message loops: each time the running loop
// (the program's main loop or a modal one) has nothing left to do, the next command runs.
#pragma once

#include "testing/ScriptHost.h"
#include "testing/ScriptRunner.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class ScriptSession : public ScriptHost {
public:
    // A session that does not drive modal loops leaves message boxes and dialogs to the
    // headless rule: written to stderr and answered with their default at once.
    ScriptSession(const std::string& name, std::vector<ScriptCommand> commands, bool closeAtEnd,
                  bool drivesModalLoops);
    ~ScriptSession() override;

    // A screenshot written when the program is first idle, before the first command.
    void SetStartScreenshot(const std::string& path) { startScreenshot_ = path; }
    // Hooks the session into the window library's loops.
    void Install();
    // The program's entry has returned.
    void ProgramEnded();
    bool Failed() const { return !error_.empty() || runner_->Failed(); }
    const std::string& Error() const { return error_.empty() ? runner_->Error() : error_; }

    bool DumpWindowTree(std::string& text) override;
    bool CloseActiveWindow() override;
    DWORD Now() override;

private:
    int OnIdle();
    void Finish();

    std::unique_ptr<ScriptRunner> runner_;
    std::string startScreenshot_;
    std::string error_;
    bool closeAtEnd_;
    bool drivesModalLoops_;
    bool finished_ = false;
};

}  // namespace platform
