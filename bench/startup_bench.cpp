#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Process start to the first rendered frame: the binary loads and checks all content, opens the
// offscreen display, builds the showcase scene, steps one frame, draws it and saves it.
void BM_StartToFirstFrame(benchmark::State& state) {
    const std::string shot = "/tmp/hedgerow-bench-first-frame.png";
    const std::string prefs = "/tmp/hedgerow-bench-prefs.db";
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(HEDGEROW_BINARY, "hedgerow", "--headless", "--scene", "Showcase", "--frames", "1",
                  "--screenshot", shot.c_str(), "--prefs", prefs.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("hedgerow did not start");
            break;
        }
    }
    unlink(shot.c_str());
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
