// A module for the loader's tests whose resource data claims more than it holds: it must
// load, with no resources.
extern "C" {
extern __attribute__((visibility("default"))) const unsigned char VarnockResources[32];
}

__attribute__((used)) const unsigned char VarnockResources[32] = {
    'V', 'K', 'R', 'S', 1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0, 0,  // total size 65535
    6, 0, 0, 0, 1, 0, 0, 0, 32, 0, 0, 0, 0xFF, 0, 0, 0,           // a string block
};

extern "C" __attribute__((visibility("default"))) int LoaderTestDamagedAlive()
{
    return 1;
}
