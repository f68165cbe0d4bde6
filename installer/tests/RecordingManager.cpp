// A stand-in for the desktop's application manager: writes the arguments it was started
// with, argument 0 included, one a line, to the file named by MANAGER_OUT.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* path = std::getenv("MANAGER_OUT");
    if (!path)
        return 1;
    FILE* out = std::fopen(path, "w");
    if (!out)
        return 1;
    for (int i = 0; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    return 0;
}
