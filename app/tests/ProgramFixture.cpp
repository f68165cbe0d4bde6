/*
 * Gives each test a private directory that holds a device tree and a copy of the built programs,
 * with helpers to run the headless Varnock and the device tool against them. SetUp makes the
 * directories and installs every built module. Install can later leave modules out or replace
 * files, and TearDown closes the registry and removes the whole tree. Run and Play go through a
 * shell and keep its error output, while Start forks the program directly and Wait collects its
 * status. The other helpers read the device's state back through the registry, the device tool,
 * dumps and screenshots.
 */
#include "ProgramFixture.h"

#include "core/Device.h"
#include "core/WideText.h"
#include "loader/Loader.h"
#include "loader/Resources.h"
#include "registry/Registry.h"
#include "testing/PngFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace apptest {

void ProgramFixture::SetUp()
{
    char pattern[] = "/tmp/varnock-program-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    device_ = root_ + "/device";
    programs_ = root_ + "/programs";
    // Set before any program is started, so every child process inherits it.
    setenv("HANDHELD_CLOCK", "2026-12-16T09:00:00", 1);
    ASSERT_TRUE(platform::MakeDirectories(programs_));
    Install({});
}

void ProgramFixture::TearDown()
{
    platform::CloseRegistry();
    Shell("rm -rf '" + root_ + "'");
}

int ProgramFixture::Shell(const std::string& command)
{
    // Returns the raw wait status from std::system, not the exit code; callers decode it with
    // WIFEXITED and WEXITSTATUS or compare it with 0.
    return std::system(command.c_str());
}

std::string ProgramFixture::Read(const std::string& path)
{
    // A missing file gives an empty string.
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ProgramFixture::BinDirectory()
{
    // An unset variable gives an empty path, which Install stops on.
    const char* bin = std::getenv("VARNOCK_BIN_DIR");
    return bin ? bin : "";
}

void ProgramFixture::Install(const std::vector<std::string>& leaveOut,
                             const std::vector<std::pair<std::string, std::string>>& replace)
{
    std::string bin = BinDirectory();
    ASSERT_FALSE(bin.empty()) << "VARNOCK_BIN_DIR is not set";
    // The directory is emptied first, so each Install starts again from a full copy instead of
    // keeping earlier removals.
    Shell("rm -f '" + programs_ + "'/*");
    ASSERT_EQ(Shell("cp '" + bin + "/varnock' '" + bin + "'/*.so '" + programs_ + "/'"), 0);
    // Modules are named without the .so suffix: {"pimstore"} removes pimstore.so.
    for (const std::string& module : leaveOut)
        Shell("rm -f '" + programs_ + "/" + module + ".so'");
    for (const auto& [name, built] : replace)
        ASSERT_EQ(Shell("cp '" + built + "' '" + programs_ + "/" + name + "'"), 0) << built;
}

std::string ProgramFixture::WriteScript(const std::string& text)
{
    // scripts_ counts up for each script and each Start, so no file overwrites another within a
    // test.
    std::string path = root_ + "/script-" + std::to_string(scripts_++) + ".txt";
    std::ofstream(path) << text;
    return path;
}

std::string ProgramFixture::MakeFifo(const std::string& name)
{
    std::string path = root_ + "/" + name;
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot return from a function that returns
    // a value; the path is returned even when mkfifo failed.
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    return path;
}

std::string ProgramFixture::Command(const std::string& script, const std::string& options) const
{
    // An empty script or option string leaves that part out; paths are single-quoted for the shell
    // that runs the command.
    return "'" + programs_ + "/varnock' --headless --device '" + device_ + "'" +
           (script.empty() ? "" : " --script '" + script + "'") + (options.empty() ? "" : " " + options);
}

Outcome ProgramFixture::Run(const std::string& script, const std::string& options)
{
    std::string errors = root_ + "/stderr.txt";
    Shell("rm -f '" + errors + "'");
    int status = Shell(Command(script, options) + " 2>'" + errors + "'");
    Outcome outcome;
    // A program ended by a signal gives status -1.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.errors = Read(errors);
    return outcome;
}

// Started without a shell, so that the process id is the program's own and signals reach
// it directly.
pid_t ProgramFixture::Start(const std::string& script, std::string* errorsFile)
{
    std::string errors = root_ + "/stderr-" + std::to_string(scripts_++) + ".txt";
    if (errorsFile)
        *errorsFile = errors;
    std::string program = programs_ + "/varnock";
    pid_t child = fork();
    // Only stderr is redirected in the child; stdout stays the test's own.
    if (child == 0) {
        int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0)
            dup2(fd, 2);
        execl(program.c_str(), program.c_str(), "--headless", "--device", device_.c_str(), "--script", script.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails; 127 marks a program that could not be run.
        _exit(127);
    }
    return child;
}

Outcome ProgramFixture::Wait(pid_t pid, const std::string& errorsFile)
{
    Outcome outcome;
    int status = 0;
    // A failed wait returns the Outcome as constructed.
    if (waitpid(pid, &status, 0) != pid)
        return outcome;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A signalled end gives status -1 and the signal number; a normal exit gives signal 0.
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (!errorsFile.empty())
        outcome.errors = Read(errorsFile);
    return outcome;
}

std::u16string ProgramFixture::RegistryText(HKEY root, const char16_t* name)
{
    // Points this process's registry at the device so it reads what the program wrote;
    // CloseRegistry below releases it again.
    platform::SetDeviceDirectory(device_);
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, u"Software\\Ostrel\\Varnock", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return u"<no key>";
    WCHAR buffer[64] = {0};
    // Two bytes are held back so that a text filling the buffer still ends in NUL.
    DWORD size = sizeof buffer - 2;
    DWORD type = 0;
    LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    platform::CloseRegistry();
    if (result != ERROR_SUCCESS)
        return u"<none>";
    if (type == REG_DWORD) {
        DWORD number = 0;
        std::memcpy(&number, buffer, sizeof number);
        // A DWORD comes back as its decimal text: 1 gives "1".
        return platform::Utf8ToUtf16(std::to_string(number));
    }
    return buffer;
}

std::u16string ProgramFixture::ResourceString(UINT id)
{
    // Loaded once for the whole test process and never freed; a failed load makes every lookup
    // return the empty text.
    static HMODULE library = [] {
        platform::SetProgramDirectory(BinDirectory());
        return LoadLibraryW(u"VKRESDLL.dll");
    }();
    WCHAR text[4096];
    int length = library ? LoadStringW(library, id, text, 4096) : 0;
    // length is 0 for a missing string or library, which gives the empty text, so the
    // uninitialised buffer is never read.
    return std::u16string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string ProgramFixture::Handheld(const std::string& arguments)
{
    // stderr is merged into the pipe, so the tool's error messages appear in the returned text.
    std::string command = "'" + BinDirectory() + "/handheld' --device '" + device_ + "' " + arguments + " 2>&1";
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return text;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, got);
    pclose(pipe);
    return text;
}

std::vector<std::vector<std::string>> ProgramFixture::StoredFields()
{
    std::vector<std::vector<std::string>> tasks;
    std::istringstream lines(Handheld("tasks list"));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');)
            fields.push_back(field);
        // getline drops a trailing empty field, so a line ending in a tab gets one back: "a\tb\t"
        // gives three fields.
        if (!line.empty() && line.back() == '\t')
            fields.emplace_back();  // an empty subject
        // Lines with fewer than eight fields are dropped.
        if (fields.size() >= 8)
            tasks.push_back(fields);
    }
    return tasks;
}

std::vector<std::string> ProgramFixture::Stored()
{
    std::vector<std::string> tasks;
    for (const std::vector<std::string>& fields : StoredFields())
        tasks.push_back(fields[1] + " " + fields[2] + " " + fields[7]);
    return tasks;
}

std::string ProgramFixture::Value(const std::string& name)
{
    std::string text = Handheld("reg query 'HKCU\\Software\\Ostrel\\Varnock' " + name);
    size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return "<none>";
    text = text.substr(tab + 1);
    // Only trailing newlines are stripped; inner ones stay.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

void ProgramFixture::KeepDevice(const std::string& name)
{
    // A full copy that keeps attributes; RestoreDevice copies it back over the device, so one
    // saved state can start several runs.
    Shell("rm -rf '" + root_ + "/" + name + "' && cp -a '" + device_ + "' '" + root_ + "/" + name + "'");
}

void ProgramFixture::RestoreDevice(const std::string& name)
{
    Shell("rm -rf '" + device_ + "' && cp -a '" + root_ + "/" + name + "' '" + device_ + "'");
}

int ProgramFixture::Play(const std::string& script, const std::string& screen)
{
    std::string path = WriteScript(script);
    // Every Play writes its errors to the same file, so Errors reads only the latest run's.
    int status = Shell(Command(path, "--screen " + screen) + " 2>'" + root_ + "/play-errors.txt'");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ProgramFixture::Errors() const
{
    return Read(root_ + "/play-errors.txt");
}

std::string ProgramFixture::Dump(const std::string& script, const std::string& screen)
{
    std::string path = root_ + "/dump.txt";
    Shell("rm -f '" + path + "'");
    // "idle" is appended directly to the caller's script, so that script must end in a newline.
    EXPECT_EQ(Play(script + "idle\ndump " + path + "\n", screen), 0) << Errors();
    return Read(path);
}

platform::Surface ProgramFixture::Screenshot(const std::string& script, const std::string& screen)
{
    std::string path = root_ + "/screen.png";
    Shell("rm -f '" + path + "'");
    EXPECT_EQ(Play(script + "idle\nscreenshot " + path + "\n", screen), 0) << Errors();
    platform::Surface surface;
    std::string error;
    EXPECT_TRUE(platform::ReadPng(path, surface, error)) << error;
    return surface;
}

int ProgramFixture::Ink(const platform::Surface& surface, int left, int top, int right, int bottom)
{
    int dark = 0;
    // Counts the pixels whose low byte is below 0x80 over columns left to right - 1 and rows top
    // to bottom - 1.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if ((surface.Pixel(x, y) & 0xFF) < 0x80)
                ++dark;
    return dark;
}

}  // namespace apptest
