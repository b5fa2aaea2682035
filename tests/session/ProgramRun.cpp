// Running the desktop program: fork and exec rather than a shell, so no path or argument is
// ever read as shell syntax.
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// A file that cannot be opened reads as an empty string, with no exception, so run() still returns
// a result when the child gave up before creating its output files.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The dots come on top of maxChars: tail("abcdef", 4) is "...cdef", seven characters.
std::string tail(const std::string& text, size_t maxChars) {
    return text.size() <= maxChars ? text : "..." + text.substr(text.size() - maxChars);
}

// These go in ahead of the caller's changes, so a run can still replace or remove one of them.
const char* const kHeadless[] = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                 "SDL_RENDER_DRIVER=software"};

// With no '=' in the entry, find() gives npos and substr() keeps the whole string, so a bare
// "NAME" is its own name.
std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The caller's environment with the headless drivers, then `changes`, applied in turn:
// "NAME=value" sets, a bare "NAME" removes.
std::vector<std::string> childEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<std::string> all(std::begin(kHeadless), std::end(kHeadless));
    all.insert(all.end(), changes.begin(), changes.end());
    for (const std::string& change : all) {
        const std::string name = nameOf(change);
        // Dropping the old entries first keeps a name from appearing twice. A bare "NAME" stops
        // here: with "A=1" inherited, the changes "A=2" then "A" leave no A at all.
        std::erase_if(env, [&](const std::string& entry) { return nameOf(entry) == name; });
        if (change.find('=') != std::string::npos) env.push_back(change);
    }
    return env;
}

// Built before fork: the child may only make async-signal-safe calls.
std::vector<char*> pointersTo(std::vector<std::string>& entries) {
    // The pointers reach into the strings of `entries`, which must stay alive and unchanged until
    // execve has read them; the closing null marks the end of the list.
    std::vector<char*> env;
    for (std::string& e : entries) env.push_back(e.data());
    env.push_back(nullptr);
    return env;
}

std::vector<char*> argumentVector(const std::string& program,
                                  const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Runs in the child and never returns. The output files are opened before chdir, so a relative
// workDir still leads to them, while a relative `program` is looked up from workDir afterwards,
// without a PATH search.
[[noreturn]] void becomeProgram(const std::string& program, std::vector<char*>& argv,
                                std::vector<char*>& env, const std::filesystem::path& workDir,
                                const std::string& outPath, const std::string& errPath) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int nothing = ::open("/dev/null", O_RDONLY);
    // _exit skips the exit handlers and stream buffers copied from the parent, which exit() would
    // run and flush a second time. 126 means the setup failed, 127 that execve did.
    if (out < 0 || err < 0 || nothing < 0 || ::chdir(workDir.c_str()) != 0) ::_exit(126);
    ::dup2(nothing, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execve(program.c_str(), argv.data(), env.data());
    ::_exit(127);
}

}  // namespace

std::string ProgramResult::describe() const {
    std::ostringstream s;
    s << (timedOut ? "killed after its time limit" : "exit status " + std::to_string(exitCode))
      << "\n--- stdout (end) ---\n"
      << tail(out, 1500) << "\n--- stderr (end) ---\n"
      << tail(err, 3000);
    return s.str();
}

ProgramResult ProgramRun::run(const std::string& program, const std::vector<std::string>& args,
                              const std::filesystem::path& workDir, std::chrono::seconds limit,
                              const std::vector<std::string>& environment) {
    // A second run in the same folder truncates these files, so the result carries their text, not
    // their paths.
    const std::string outPath = (workDir / "program.out").string();
    const std::string errPath = (workDir / "program.err").string();
    std::vector<char*> argv = argumentVector(program, args);
    std::vector<std::string> entries = childEnvironment(environment);
    std::vector<char*> env = pointersTo(entries);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed for " + program);
    if (pid == 0) becomeProgram(program, argv, env, workDir, outPath, errPath);

    ProgramResult result;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child runs. Asking before looking at the clock means a child
        // already finished at the deadline counts as finished.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        // SIGKILL cannot be caught, and the blocking wait after it reaps the child, so no zombie
        // stays behind.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A timed-out run keeps exitCode at -1. Otherwise exit(3) gives 3, and death by signal 11
    // gives 128 + 11 = 139, as a shell reports it.
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (!result.timedOut && WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
    result.out = readAll(outPath);
    result.err = readAll(errPath);
    return result;
}
