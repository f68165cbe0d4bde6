// Runs an input script inside the program's own message loops: it starts when the main
// loop first waits for input, and continues inside every modal loop the program runs.
#pragma once

#include "testing/ScriptHost.h"
#include "testing/ScriptRunner.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class ScriptSession : public ScriptHost {
public:
    // A session that does not drive modal loops leaves message boxes to the headless rule:
    // written to stderr and answered with their default button.
    ScriptSession(const std::string& name, std::vector<ScriptCommand> commands, bool closeAtEnd,
                  bool drivesModalLoops);
    ~ScriptSession() override;

    // Hooks the session into the window library's loops.
    void Install();
    bool Failed() const { return runner_ && runner_->Failed(); }
    const std::string& Error() const { return runner_->Error(); }

    bool RunUntilIdle() override;
    bool RunFor(int milliseconds) override;
    bool DumpWindowTree(std::string& text) override;
    bool CloseActiveWindow() override;

private:
    void OnIdle();
    void Finish();

    std::unique_ptr<ScriptRunner> runner_;
    bool closeAtEnd_;
    bool drivesModalLoops_;
    bool running_ = false;
    bool closing_ = false;
};

}  // namespace platform
