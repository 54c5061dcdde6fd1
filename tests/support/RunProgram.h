#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
    int exitCode = -1;
    std::string output;     // stdout and stderr together
    bool timedOut = false;  // still running at its time limit, and killed
};

// Runs a program with arguments and extra environment variables, waits for it and returns its
// exit code and output. A variable set to "" is removed from the child's environment.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {});

// Runs the hedgerow binary of this build, with no ad fill unless env says otherwise.
ProgramResult RunHedgerow(const std::vector<std::string>& args,
                          const std::map<std::string, std::string>& env = {});

// As RunHedgerow, for a run that could hang: one still running after limitSeconds is killed and
// its result says timedOut, so the test fails instead of waiting for ever.
ProgramResult RunHedgerowWithin(double limitSeconds, const std::vector<std::string>& args,
                                const std::map<std::string, std::string>& env = {});

// Starts the hedgerow binary of this build without waiting for it, with no ad fill; its standard
// output and error go to the file `output`. Returns the child's process id (wait for it with
// waitpid).
int StartHedgerow(const std::vector<std::string>& args, const std::string& output);

// The whole content of a file, "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// A fresh temporary folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

}  // namespace testing_support
