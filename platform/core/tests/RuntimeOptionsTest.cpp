/*
 * Checks command-line parsing: options come first, and the first word that is not one ends them
 * and goes with the rest to the program. A bad option fails with its name in the error and sets
 * nothing.
 */
#include "core/RuntimeOptions.h"

#include <gtest/gtest.h>

namespace {

// Builds argv as main gets it, program name first; the words are held by value and the name is
// static, so each pointer lives through the call.
bool Parse(std::vector<std::string> words, platform::RuntimeOptions& options, std::string& error)
{
    std::vector<char*> argv;
    static std::string program = "varnock";
    argv.push_back(program.data());
    for (std::string& word : words)
        argv.push_back(word.data());
    return platform::ParseRuntimeOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

}  // namespace

TEST(RuntimeOptions, OptionsThenProgramArguments)
{
    platform::RuntimeOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--device", "/tmp/d", "--screen", "640x480", "--headless", "my", "--scale", "x"}, options, error));
    EXPECT_EQ(options.device, "/tmp/d");
    EXPECT_EQ(options.screenWidth, 640);
    EXPECT_EQ(options.screenHeight, 480);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(platform::JoinCommandLine(options.arguments), "my --scale x");
}

TEST(RuntimeOptions, ErrorsNameTheOption)
{
    // A value may not be missing, empty, out of range or begin with a dash, which would make it
    // read as an option.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--device"}, {"--screen", "240"}, {"--screen", "10x10"}, {"--scale", "0"},
             {"--device", ""}, {"--device", "--script", "s.txt"}, {"--script", "--headless"},
             {"--screenshot", "-h"}, {"--desktop", ""}}) {
        platform::RuntimeOptions options;
        std::string error;
        EXPECT_FALSE(Parse(bad, options, error));
        EXPECT_NE(error.find(bad[0]), std::string::npos) << error;
        EXPECT_TRUE(options.device.empty() && options.script.empty()) << "nothing taken from a bad option";
    }
}

TEST(RuntimeOptions, ValuesThatLookLikeOptionsAreWrittenAsPaths)
{
    platform::RuntimeOptions options;
    std::string error;
    // Written as paths, values that hold dashes are taken as they are.
    ASSERT_TRUE(Parse({"--device", "./--script", "--script", "/tmp/-x"}, options, error)) << error;
    EXPECT_EQ(options.device, "./--script");
    EXPECT_EQ(options.script, "/tmp/-x");
}
