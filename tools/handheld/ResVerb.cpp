#include "tools/handheld/Verbs.h"

#include <cstdio>

// FIXME: being written.
int ResVerb(int argc, char** argv)
{
    std::fprintf(stderr, "handheld: %s is not available yet\n", argv[0]);
    return 2;
}
