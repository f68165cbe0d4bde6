// Reading task files apart from the store: the oddities of real iCalendar files, JSON, and
// errors that name the line.
#include "tools/handheld/TaskFile.h"
#include "tools/handheld/TaskFileWriter.h"

#include <gtest/gtest.h>

using namespace taskfile;

TEST(TaskFileTest, Placeholder)
{
    Contents contents;
    EXPECT_FALSE(Read("", &contents));
}
