#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

const std::string kShot = "/tmp/hedgerow-bench-first-frame.png";
const std::string kPrefs = "/tmp/hedgerow-bench-prefs.db";
// Where the game remembers that it found this content sound (beside the save).
const std::string kCheckCache = kPrefs + ".content-check";

// Starts the binary on the showcase scene for one frame, drawn and saved; false when it fails.
// Adds the processor time the start took (user + system) to cpuSeconds: on a busy machine it
// varies far less than the wall time.
bool StartOnce(double& cpuSeconds) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(HEDGEROW_BINARY, "hedgerow", "--headless", "--scene", "Showcase", "--frames", "1",
              "--screenshot", kShot.c_str(), "--prefs", kPrefs.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    cpuSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Times one start a benchmark iteration and reports the child's processor time beside the wall
// time; with checkEveryStart the remembered content check is forgotten before each start.
void TimeStarts(benchmark::State& state, bool checkEveryStart) {
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        if (checkEveryStart) {
            state.PauseTiming();
            unlink(kCheckCache.c_str());
            state.ResumeTiming();
        }
        if (!StartOnce(cpuSeconds)) {
            state.SkipWithError("hedgerow did not start");
            break;
        }
    }
    state.counters["child_cpu_ms"] =
        benchmark::Counter(cpuSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    unlink(kShot.c_str());
}

// Process start to the first rendered frame, as on every start but the first: the binary loads
// the content (its check remembered from an earlier start), opens the offscreen display, builds
// the showcase scene, steps one frame, draws it and saves it.
void BM_StartToFirstFrame(benchmark::State& state) {
    double untimed = 0.0;
    if (!StartOnce(untimed)) {  // the earlier start, untimed
        state.SkipWithError("hedgerow did not start");
        return;
    }
    TimeStarts(state, false);
}
BENCHMARK(BM_StartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same with the check of all content on every start: the first start after an install or
// after the content changed.
void BM_StartToFirstFrameCheckingContent(benchmark::State& state) {
    TimeStarts(state, true);
}
BENCHMARK(BM_StartToFirstFrameCheckingContent)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
