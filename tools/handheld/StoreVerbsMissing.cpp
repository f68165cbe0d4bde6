// The task store's verbs when the tool is built without the store.
#include "tools/handheld/Verbs.h"

#include <cstdio>

int TasksVerb(int argc, char** argv)
{
    std::fprintf(stderr, "handheld: this build has no task store\n");
    return 1;
}

int CategoriesVerb(int argc, char** argv)
{
    return TasksVerb(argc, argv);
}
