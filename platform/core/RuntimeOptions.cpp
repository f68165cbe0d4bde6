/*
 * Reads the runtime options off the front of argv into RuntimeOptions, stopping at the first
 * argument that is not one of them and passing it and the rest through to the program. An option
 * taking a value goes through CheckOptionValue before the next argument is consumed. Numbers are
 * range-checked by ParseInt, so a bad value fails with a message instead of falling back to a
 * default.
 */
#include "core/RuntimeOptions.h"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Accepts only a whole decimal text: an empty text, trailing characters ("12px") or a value
// outside low..high fail, and value is left untouched then.
bool ParseInt(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    if (!*text || *end || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ParseScreen(const char* text, RuntimeOptions& options)
{
    // The first 'x' splits the text, so "240x320" gives width "240" and height "320"; "240x" or
    // "x320" fails because the empty side does not parse, and each side must lie in 64..4096.
    const char* x = std::strchr(text, 'x');
    if (!x)
        return false;
    std::string width(text, static_cast<size_t>(x - text));
    return ParseInt(width.c_str(), 64, 4096, options.screenWidth) &&
           ParseInt(x + 1, 64, 4096, options.screenHeight);
}

}  // namespace

// An empty value would silently choose a default, and an option in place of the value is
// the user forgetting it ("--device --script FILE" must not name a directory "--script").
std::string CheckOptionValue(const std::string& option, const char* value)
{
    if (!value)
        return option + " needs a value";
    if (!*value)
        return option + " needs a value, not an empty text";
    if (*value == '-')
        return option + " needs a value, not '" + value + "' (write ./" + value + " for a file of that name)";
    return std::string();
}

bool ParseRuntimeOptions(int argc, char** argv, RuntimeOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Consumes the next argument as the value and moves i past it only when CheckOptionValue
        // accepts it; otherwise error holds the message and i stays put.
        auto value = [&](const char*& out) {
            error = CheckOptionValue(arg, i + 1 < argc ? argv[i + 1] : nullptr);
            if (!error.empty())
                return false;
            out = argv[++i];
            return true;
        };
        const char* text = nullptr;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--device" || arg == "--desktop" || arg == "--script" || arg == "--screenshot") {
            if (!value(text))
                return false;
            (arg == "--device" ? options.device : arg == "--desktop" ? options.desktop
                                                  : arg == "--script"  ? options.script
                                                                       : options.screenshot) = text;
        } else if (arg == "--screen") {
            if (!value(text))
                return false;
            if (!ParseScreen(text, options)) {
                error = "--screen takes WIDTHxHEIGHT, e.g. 240x320";
                return false;
            }
        } else if (arg == "--scale") {
            if (!value(text))
                return false;
            if (!ParseInt(text, 1, 8, options.scale)) {
                error = "--scale takes a whole number from 1 to 8";
                return false;
            }
        } else if (arg == "--") {
            // Everything after "--" goes to the program, even arguments that look like runtime
            // options, and "--" itself is dropped.
            options.arguments.assign(argv + i + 1, argv + argc);
            return true;
        } else {
            // An unknown argument ends option parsing even if it starts with '-', so "-x
            // --headless" passes both on to the program unread.
            options.arguments.assign(argv + i, argv + argc);
            return true;
        }
    }
    return true;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        line += argument;
    }
    return line;
}

const char* RuntimeOptionsHelp()
{
    return "  --device DIR       the device directory (default $XDG_DATA_HOME/varnock/device)\n"
           "  --screen WxH       screen size in pixels (default 240x320)\n"
           "  --scale N          host-window pixels per screen pixel (default 2)\n"
           "  --headless         no window: the screen exists only in memory\n"
           "  --script FILE      feed input from a script, then exit when it ends\n"
           "  --screenshot FILE  once idle after start, write the screen as PNG\n"
           "  --help, --version\n";
}

}  // namespace platform
