#include "testing/ScriptRunner.h"

#include "core/WideText.h"
#include "testing/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

ScriptRunner::ScriptRunner(ScriptHost& host, Display& display, std::string name, std::vector<ScriptCommand> commands)
    : host_(host), display_(display), name_(std::move(name)), commands_(std::move(commands))
{
}

// The script runs inside the program's own loops. Run is called once from the main loop;
// it lets the program reach idle, then takes command after command, running the loop
// through the host where a command asks for it. When a message opens a modal loop (a
// dialog, a menu, a message box), the window system's hook calls OnModalLoop, and the
// script goes on from there, nested, until that loop is told to end: then the nested
// part returns so the loop can unwind, and the outer part picks up the next command once
// the program is idle again. If the main loop ends before the last command, the script
// fails at the first command it did not run.
bool ScriptRunner::Run()
{
    if (running_)
        return !Failed();
    running_ = true;
    bool loopGoesOn = Continue();
    running_ = false;
    if (!loopGoesOn && !finished_)
        Fail(commands_[next_].line, "the program ended before this line");
    return !Failed();
}

void ScriptRunner::OnModalLoop()
{
    Continue();
}

// Returns whether the loop that called goes on.
bool ScriptRunner::Continue()
{
    if (finished_)
        return true;
    if (!host_.RunUntilIdle()) {
        finished_ = next_ == commands_.size();
        return false;
    }
    while (!finished_ && next_ < commands_.size()) {
        const ScriptCommand& command = commands_[next_++];
        std::string problem;
        Outcome outcome = Execute(command, problem);
        if (outcome == Outcome::Failed)
            Fail(command.line, problem);
        else if (outcome == Outcome::LoopEnded) {
            finished_ = next_ == commands_.size();
            return false;
        }
    }
    finished_ = true;
    return true;
}

void ScriptRunner::Fail(int line, const std::string& problem)
{
    if (error_.empty())
        error_ = name_ + ":" + std::to_string(line) + ": " + problem;
    finished_ = true;
}

ScriptRunner::Outcome ScriptRunner::Execute(const ScriptCommand& command, std::string& problem)
{
    using K = ScriptCommand::Kind;
    switch (command.kind) {
    case K::Tap:
    case K::DoubleTap:
    case K::Hold: return Stylus(command, problem);
    case K::Key:
        for (const InputEvent& event : KeyStrokeEvents(command.key))
            display_.Inject(event);
        return Outcome::Done;
    case K::Type: {
        InputEvent text;
        text.type = InputEvent::Type::Text;
        text.text = Utf8ToUtf16(command.text);
        display_.Inject(text);
        return Outcome::Done;
    }
    case K::Idle: return host_.RunUntilIdle() ? Outcome::Done : Outcome::LoopEnded;
    case K::Wait: return host_.RunFor(command.milliseconds) ? Outcome::Done : Outcome::LoopEnded;
    case K::Screenshot: return Screenshot(command, problem);
    case K::Dump: return Dump(command, problem);
    case K::Close:
        if (host_.CloseActiveWindow())
            return Outcome::Done;
        problem = "close: there is no active window";
        return Outcome::Failed;
    }
    return Outcome::Done;
}

void ScriptRunner::Inject(std::initializer_list<InputEvent::Type> types, int x, int y)
{
    for (InputEvent::Type type : types) {
        InputEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        display_.Inject(event);
    }
}

// The stylus gives the same sequences as the host window does for a tap, a double tap and
// a long press (see Display.h).
ScriptRunner::Outcome ScriptRunner::Stylus(const ScriptCommand& command, std::string& problem)
{
    if (command.x >= display_.Width() || command.y >= display_.Height()) {
        problem = std::to_string(command.x) + "," + std::to_string(command.y) + " is outside the " +
                  std::to_string(display_.Width()) + "x" + std::to_string(display_.Height()) + " screen";
        return Outcome::Failed;
    }
    using T = InputEvent::Type;
    if (command.kind == ScriptCommand::Kind::Tap)
        Inject({T::StylusDown, T::StylusUp}, command.x, command.y);
    else if (command.kind == ScriptCommand::Kind::DoubleTap)
        Inject({T::StylusDown, T::StylusUp, T::DoubleTap, T::StylusUp}, command.x, command.y);
    else
        Inject({T::StylusDown, T::Hold, T::StylusUp}, command.x, command.y);
    return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::Screenshot(const ScriptCommand& command, std::string& problem)
{
    std::string error;
    if (WritePng(display_.Screen(), command.text, error))
        return Outcome::Done;
    problem = "screenshot: " + error;
    return Outcome::Failed;
}

ScriptRunner::Outcome ScriptRunner::Dump(const ScriptCommand& command, std::string& problem)
{
    std::string text;
    if (!host_.DumpWindowTree(text)) {
        problem = "dump: the window tree cannot be listed";
        return Outcome::Failed;
    }
    FILE* file = std::fopen(command.text.c_str(), "wb");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file && std::fclose(file) != 0)
        written = false;
    if (written)
        return Outcome::Done;
    problem = "dump: cannot write '" + command.text + "': " + std::strerror(errno);
    return Outcome::Failed;
}

}  // namespace platform
