// Test programs of the window libraries link this: every test runs on a headless 240x320 screen at scale 1.
#include "display/Display.h"

#include <gtest/gtest.h>

namespace {

class HeadlessScreen : public ::testing::Environment {
public:
    void SetUp() override { platform::Display::Instance().Open(240, 320, 1, true); }
};

const auto* const kScreen = ::testing::AddGlobalTestEnvironment(new HeadlessScreen);

}  // namespace
