// Time from process start to the first idle main window, headless, on a prepared device:
// the program runs the script "idle, close" and exits.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void BM_StartToIdle(benchmark::State& state)
{
    char pattern[] = "/tmp/varnock-startbench-XXXXXX";
    std::string root = mkdtemp(pattern);
    std::ofstream(root + "/script.txt") << "idle\nclose\n";
    const char* bin = std::getenv("VARNOCK_BIN_DIR");
    std::string program = std::string(bin ? bin : VARNOCK_BIN_DIR_DEFAULT) + "/varnock";
    std::string device = root + "/device";
    std::string script = root + "/script.txt";
    for (auto _ : state) {
        pid_t child = fork();
        if (child == 0) {
            execl(program.c_str(), "varnock", "--headless", "--device", device.c_str(), "--script", script.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("varnock did not start and close cleanly");
    }
    std::system(("rm -rf " + root).c_str());
}

}  // namespace

BENCHMARK(BM_StartToIdle)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
