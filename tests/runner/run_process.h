#pragma once

// Runs a program to its end and collects what it wrote and its exit status.

#include <string>
#include <vector>

namespace colonyx::testing {

struct ProcessResult {
    int status = -1;  // exit status, or -1 if it did not exit normally
    std::string out;
    std::string err;
};

enum class StderrKind { Pipe, Terminal };

struct ProcessSetup {
    StderrKind stderrKind = StderrKind::Pipe;  // a pseudo-terminal makes the program see a terminal
    std::string workingDir;                    // empty: the test's own
};

// Runs `program` with `args`, stdin from /dev/null and stdout to a pipe.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessSetup& setup = {});

}  // namespace colonyx::testing
