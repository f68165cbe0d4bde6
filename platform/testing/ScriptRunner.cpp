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

// The script never fetches or dispatches messages: whichever loop runs (the program's own,
// with its accelerators, or a modal one, with its dialog keys) calls Step when it has
// nothing left to do, the command puts its input in the queue, and the loop carries on
// until it is idle again. So every command sees the program as the one before it left it.
int ScriptRunner::Step()
{
    if (finished_)
        return -1;
    if (waiting_) {
        int left = static_cast<int>(waitEnd_ - host_.Now());
        if (left > 0)
            return left;
        waiting_ = false;
    }
    if (next_ == commands_.size()) {
        finished_ = true;
        return -1;
    }
    const ScriptCommand& command = commands_[next_++];
    std::string problem;
    if (!Execute(command, problem)) {
        Fail(command.line, problem);
        return -1;
    }
    if (command.kind == ScriptCommand::Kind::Wait && command.milliseconds > 0) {
        waiting_ = true;
        waitEnd_ = host_.Now() + static_cast<DWORD>(command.milliseconds);
        return command.milliseconds;
    }
    return 0;
}

// Waiting for idle needs no program; every other command left over does.
void ScriptRunner::ProgramEnded()
{
    if (finished_)
        return;
    while (next_ < commands_.size() && commands_[next_].kind == ScriptCommand::Kind::Idle)
        ++next_;
    if (next_ < commands_.size())
        Fail(commands_[next_].line, "the program ended before this line");
    finished_ = true;
}

void ScriptRunner::Fail(int line, const std::string& problem)
{
    if (error_.empty())
        error_ = name_ + ":" + std::to_string(line) + ": " + problem;
    finished_ = true;
}

bool ScriptRunner::Execute(const ScriptCommand& command, std::string& problem)
{
    using K = ScriptCommand::Kind;
    switch (command.kind) {
    case K::Tap:
    case K::DoubleTap:
    case K::Hold: return Stylus(command, problem);
    case K::Key:
        for (const InputEvent& event : KeyStrokeEvents(command.key))
            display_.Inject(event);
        return true;
    case K::Type: {
        InputEvent text;
        text.type = InputEvent::Type::Text;
        text.text = Utf8ToUtf16(command.text);
        display_.Inject(text);
        return true;
    }
    case K::Idle:
    case K::Wait: return true;
    case K::Screenshot: return Screenshot(command, problem);
    case K::Dump: return Dump(command, problem);
    case K::Close:
        if (host_.CloseActiveWindow())
            return true;
        problem = "close: there is no active window";
        return false;
    }
    return true;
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
bool ScriptRunner::Stylus(const ScriptCommand& command, std::string& problem)
{
    if (command.x >= display_.Width() || command.y >= display_.Height()) {
        problem = std::to_string(command.x) + "," + std::to_string(command.y) + " is outside the " +
                  std::to_string(display_.Width()) + "x" + std::to_string(display_.Height()) + " screen";
        return false;
    }
    using T = InputEvent::Type;
    if (command.kind == ScriptCommand::Kind::Tap)
        Inject({T::StylusDown, T::StylusUp}, command.x, command.y);
    else if (command.kind == ScriptCommand::Kind::DoubleTap)
        Inject({T::StylusDown, T::StylusUp, T::DoubleTap, T::StylusUp}, command.x, command.y);
    else
        Inject({T::StylusDown, T::Hold, T::StylusUp}, command.x, command.y);
    return true;
}

bool ScriptRunner::Screenshot(const ScriptCommand& command, std::string& problem)
{
    std::string error;
    if (WritePng(display_.Screen(), command.text, error))
        return true;
    problem = "screenshot: " + error;
    return false;
}

bool ScriptRunner::Dump(const ScriptCommand& command, std::string& problem)
{
    std::string text;
    if (!host_.DumpWindowTree(text)) {
        problem = "dump: the window tree cannot be listed";
        return false;
    }
    FILE* file = std::fopen(command.text.c_str(), "wb");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file && std::fclose(file) != 0)
        written = false;
    if (written)
        return true;
    problem = "dump: cannot write '" + command.text + "': " + std::strerror(errno);
    return false;
}

}  // namespace platform
