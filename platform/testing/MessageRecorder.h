// Test windows that record the messages they receive, for comparison with tables of
// expected messages.
#pragma once

#include "user/User.h"

#include <functional>
#include <string>
#include <vector>

namespace usertest {

struct Recorded {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// One expected message: which window (by the test's own index), the message and, when
// checkParams is set, its parameters.
struct Expected {
    int window;
    UINT message;
    bool checkParams = false;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class MessageRecorder {
public:
    static MessageRecorder& Instance();

    // Registers the class "Recorder" (and "RecorderDbl" with CS_DBLCLKS) once.
    static void RegisterClasses();
    // A recording window; the index names it in expected tables.
    HWND Create(int index, DWORD style, HWND parent, RECT rect, DWORD exStyle = 0, int id = 0,
                const WCHAR* className = u"Recorder");

    void Clear() { messages_.clear(); }
    // Only these messages are kept (empty: all), and of them only those the test passes
    // (when it sets one).
    void Only(std::vector<UINT> messages) { only_ = std::move(messages); }
    void OnlyIf(std::function<bool(UINT, WPARAM, LPARAM)> keep) { keep_ = std::move(keep); }
    void Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    const std::vector<Recorded>& Messages() const { return messages_; }
    int IndexOf(HWND hwnd) const;
    HWND Window(int index) const;
    // Names a window the recorder did not make (a dialog) by an index for expected tables.
    void Name(int index, HWND hwnd) { windows_.emplace_back(index, hwnd); }
    // Runs after recording a message: tests use it to answer messages.
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool*)> reply;

    // The record as readable lines, e.g. "1 WM_CREATE", for failure messages.
    std::string Describe() const;
    std::string Describe(const std::vector<Expected>& expected) const;
    bool Matches(const std::vector<Expected>& expected) const;

    // Destroys every window the recorder made and empties the queue.
    void Reset();

private:
    std::vector<Recorded> messages_;
    std::vector<UINT> only_;
    std::function<bool(UINT, WPARAM, LPARAM)> keep_;
    std::vector<std::pair<int, HWND>> windows_;
    int pendingIndex_ = -1;
};

const char* MessageName(UINT message);

// Runs the thread's messages until none is waiting (WM_QUIT is left in place).
void Pump();

}  // namespace usertest

#define EXPECT_MESSAGES(expected)                                                         \
    EXPECT_TRUE(usertest::MessageRecorder::Instance().Matches(expected))                  \
        << "expected:\n" << usertest::MessageRecorder::Instance().Describe(expected)     \
        << "got:\n" << usertest::MessageRecorder::Instance().Describe()
