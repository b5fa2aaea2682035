// Spawning the probe: posix_spawn of our own executable with its standard output on a pipe;
// the probe's standard error passes through, so its complaints reach the terminal.
#include "ChildProbe.h"

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

// POSIX leaves the declaration of environ to the program; run() passes it on, so the child gets
// the parent's environment.
extern char** environ;

namespace varnok_bench {

namespace {

std::string describe(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
    return text;
}

// Collects until end of file, which comes only once all write ends of the pipe are closed. An
// interrupted read is retried; another error ends the loop with what has arrived so far.
std::string readAll(int fd) {
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return out;
        }
    }
}

// Stops at the first pair that does not parse and keeps the figures before it. A name must hold no
// white space, and a repeated name keeps its last value.
ChildProbe::Figures parse(const std::string& text) {
    ChildProbe::Figures figures;
    std::istringstream lines(text);
    std::string name;
    double value = 0;
    while (lines >> name >> value) figures[name] = value;
    return figures;
}

}  // namespace

double ChildProbe::monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

ChildProbe::Figures ChildProbe::run(const std::vector<std::string>& args) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("probe " + describe(args) + ": no pipe: " + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order in the child, so the write end is copied to standard output
    // before both original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    std::vector<std::string> argvStrings{"perf_bench"};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into argvStrings, which must stay alive and unchanged until posix_spawn returns.
    for (std::string& arg : argvStrings) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held its own write end open, readAll would never see the end of the output.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("probe " + describe(args) +
                                 " did not start: " + std::strerror(spawned));
    }
    // Reading comes before waiting: a child that filled the pipe would block on its write and
    // never exit.
    const std::string out = readAll(pipeEnds[0]);
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("probe " + describe(args) + " failed (status " +
                                 std::to_string(status) + ")");
    return parse(out);
}

void ChildProbe::report(const std::string& name, double value) {
    // Standard output on a pipe is fully buffered, so the flush sends each figure off at once.
    std::printf("%s %.9g\n", name.c_str(), value);
    std::fflush(stdout);
}

}  // namespace varnok_bench
