/*
 * Starts programs as child processes and collects how they ended. Run is the shared path for runs
 * that are waited for: it forks, gathers output through a pipe until the child's side closes or
 * the limit passes, then reaps the child and turns its status into an exit code. StartHedgerow
 * returns at once instead and leaves the waiting to its caller.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace testing_support {

namespace {

// Runs the program; with a limit, kills it once the limit has passed.
ProgramResult Run(const std::string& program, const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env,
                  std::optional<double> limitSeconds) {
    int pipeFds[2];
    ProgramResult result;
    if (pipe(pipeFds) != 0) {
        return result;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        for (const auto& [name, value] : env) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execvp(program.c_str(), argv.data());
        // Reached only when execvp fails; _exit keeps the child from flushing buffers and running
        // exit handlers inherited from the test.
        _exit(127);
    }
    // Without this the parent would hold a write end itself and read would never report the end of
    // the output.
    close(pipeFds[1]);
    using Clock = std::chrono::steady_clock;
    const auto deadline = limitSeconds
                              ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(*limitSeconds))
                              : Clock::time_point::max();
    char buffer[4096];
    for (;;) {
        int waitMs = -1;
        if (limitSeconds) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // Whole milliseconds are cut off, so less than 1 ms left counts as expired. With a
            // limit of 2.5 s the first poll waits up to about 2500 ms, and after 1 s of output the
            // next gets about 1500.
            if (left.count() <= 0) {
                result.timedOut = true;
                kill(pid, SIGKILL);
                break;
            }
            waitMs = static_cast<int>(left.count());
        }
        pollfd readable{pipeFds[0], POLLIN, 0};
        if (poll(&readable, 1, waitMs) <= 0) {
            continue;  // the deadline is checked above
        }
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        // The end comes when the last write end closes, so a grandchild that inherited the output
        // keeps the loop going after the program exits.
        if (n <= 0) {
            break;
        }
        result.output.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by SIGKILL gives 128 + 9 = 137, the way a shell reports it.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// The game's own ads would cover the panels that tests look at: a run finds no ads unless its
// test asks for them (--ads, or this variable).
std::map<std::string, std::string> WithoutAds(const std::map<std::string, std::string>& env) {
    std::map<std::string, std::string> withAds = env;
    // emplace leaves an existing entry alone, so a test's own value wins, and an empty one still
    // removes the variable in Run.
    withAds.emplace("HEDGEROW_ADS", "fill=0");
    return withAds;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env) {
    return Run(program, args, env, std::nullopt);
}

int StartHedgerow(const std::vector<std::string>& args, const std::string& output) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        setenv("HEDGEROW_ADS", "fill=0", 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(HEDGEROW_BINARY));
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(HEDGEROW_BINARY, argv.data());
        _exit(127);
    }
    // -1 when the fork failed.
    return pid;
}

ProgramResult RunHedgerow(const std::vector<std::string>& args,
                          const std::map<std::string, std::string>& env) {
    return Run(HEDGEROW_BINARY, args, WithoutAds(env), std::nullopt);
}

ProgramResult RunHedgerowWithin(double limitSeconds, const std::vector<std::string>& args,
                                const std::map<std::string, std::string>& env) {
    return Run(HEDGEROW_BINARY, args, WithoutAds(env), limitSeconds);
}

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hedgerow-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern itself; path_ stays empty when it
    // fails.
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testing_support
