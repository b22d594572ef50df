/*
 * Starts a program with posix_spawn, stdin from /dev/null, stdout into a pipe and stderr into
 * either a pipe or a pseudo-terminal. It then reads both outputs at once until they close, and
 * only after that reaps the child with waitpid to get its exit status. RunProcess sets up the
 * descriptors and spawns the child; drain takes over the two read ends and closes them. Any
 * failing setup call throws std::runtime_error carrying errno.
 */
#include "run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace colonyx::testing {

namespace {

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string(what) + " failed: errno " + std::to_string(errno));
}

// Reads both streams until both are closed, so that neither pipe fills up.
// A pseudo-terminal reports the end of its writer as EIO.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
    // poll ignores entries with a negative fd, which is how a finished stream is dropped while the
    // other one keeps being read; the 64 KiB buffer is shared by both.
    std::array<pollfd, 2> fds{{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&out, &err};
    int open = 2;
    std::array<char, 65536> buffer{};
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            check(false, "poll");
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
            if (n > 0) {
                sinks[i]->append(buffer.data(), static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessSetup& setup) {
    int outPipe[2];
    check(pipe2(outPipe, O_CLOEXEC) == 0, "pipe2");
    int errRead = -1, errWrite = -1;
    if (setup.stderrKind == StderrKind::Terminal) {
        check(openpty(&errRead, &errWrite, nullptr, nullptr, nullptr) == 0, "openpty");
        // openpty takes no O_CLOEXEC flag, so both ends are marked here; the dup2 file action
        // still hands the child its stderr.
        fcntl(errRead, F_SETFD, FD_CLOEXEC);
        fcntl(errWrite, F_SETFD, FD_CLOEXEC);
    } else {
        int errPipe[2];
        check(pipe2(errPipe, O_CLOEXEC) == 0, "pipe2");
        errRead = errPipe[0];
        errWrite = errPipe[1];
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errWrite, STDERR_FILENO);
    if (!setup.workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, setup.workingDir.c_str());

    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copies of the write ends, or drain would never see end of file
    // after the child exits and would block forever.
    close(outPipe[1]);
    close(errWrite);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errRead);
        // posix_spawn returns its error number instead of setting errno, so it is copied into
        // errno for the message that check builds.
        errno = spawned;
        check(false, "posix_spawn");
    }

    ProcessResult result;
    drain(outPipe[0], errRead, result.out, result.err);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return result;
}

}  // namespace colonyx::testing
