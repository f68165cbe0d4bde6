// A module for the loader's tests: two exports and a counter that starts afresh each time
// the module is loaded.
namespace {
int gCalls = 0;
}

extern "C" __attribute__((visibility("default"))) int LoaderTestAnswer()
{
    return 42;
}

extern "C" __attribute__((visibility("default"))) int LoaderTestCount()
{
    return ++gCalls;
}
