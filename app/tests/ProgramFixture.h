// Runs the programs as a user would, headless, on a fresh device, from a copy of the built
// programs from which a test may leave modules out or swap them for others. The device's
// clock is fixed at 2026-12-16 09:00; the device tool fills the store and reads it back.
#pragma once

#include "core/WinTypes.h"
#include "gdi/Surface.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>
#include <vector>

namespace apptest {

struct Outcome {
    int status = -1;     // the exit status, -1 when the process did not exit by itself
    int signal = 0;      // the signal that ended it, if one did
    std::string errors;  // what it wrote on stderr
};

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static int Shell(const std::string& command);
    static std::string Read(const std::string& path);
    static std::string BinDirectory();

    // Copies the program, its libraries and its modules, leaving out the modules named;
    // then puts each replacement (a built file) in place of the name given with it.
    void Install(const std::vector<std::string>& leaveOut,
                 const std::vector<std::pair<std::string, std::string>>& replace = {});
    std::string WriteScript(const std::string& text);
    // A FIFO in the test's directory: a script's `dump` into it waits until the test reads.
    std::string MakeFifo(const std::string& name);

    // The command line of a headless varnock on the test's device.
    std::string Command(const std::string& script, const std::string& options = "") const;
    Outcome Run(const std::string& script, const std::string& options = "");
    // Starts varnock in the background (stderr into a file of its own); Wait collects it.
    pid_t Start(const std::string& script, std::string* errorsFile = nullptr);
    static Outcome Wait(pid_t pid, const std::string& errorsFile = std::string());

    // A value under Software\Ostrel\Varnock as text ("<no key>", "<none>" when absent).
    std::u16string RegistryText(HKEY root, const char16_t* name);
    // A string of the resource library, as the program loads it.
    static std::u16string ResourceString(UINT id);

    // The device tool on the test's device: what it printed, errors included.
    std::string Handheld(const std::string& arguments);
    void AddTask(const std::string& arguments) { Handheld("tasks add " + arguments); }
    // The stored tasks in order of creation, each as its completion mark, importance and
    // subject: "x high Call the bank".
    std::vector<std::string> Stored();
    // The fields of `handheld tasks list` of every stored task, in order of creation.
    std::vector<std::vector<std::string>> StoredFields();
    // A value under HKCU\Software\Ostrel\Varnock as the device tool shows it:
    // "REG_DWORD\t2", or "<none>".
    std::string Value(const std::string& name);
    // Copies the device aside under a name, and puts such a copy back in its place.
    void KeepDevice(const std::string& name);
    void RestoreDevice(const std::string& name);

    // Plays a script on a screen of that size; returns the exit status. What the program
    // wrote on stderr in the last play is in Errors().
    int Play(const std::string& script, const std::string& screen = "240x320");
    std::string Errors() const;
    // The window tree, or the screen, once the script has been played and the program is idle.
    std::string Dump(const std::string& script = "", const std::string& screen = "240x320");
    platform::Surface Screenshot(const std::string& script = "", const std::string& screen = "240x320");
    // The dark pixels in a rectangle: text or marks drawn there.
    static int Ink(const platform::Surface& surface, int left, int top, int right, int bottom);

    std::string root_, device_, programs_;
    int scripts_ = 0;
};

}  // namespace apptest
