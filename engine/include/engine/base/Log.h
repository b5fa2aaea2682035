// printf-style log in three levels: debug lines, warnings and errors. Lines go to the
// current engine's Log (kept for tests, echoed to the sink unless quiet; debug lines only
// when asked for) or straight to the sink when no engine exists. The sink is the terminal
// (stderr) unless a host puts another in place: the phone's entry sends every line to the
// Android log.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A debug line under a tag of its own (the native start's "main"); the others go under the
// sink's tag for the game. Kept and shown on a terminal as "TAG: line".
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Something the person at the terminal should know even when debug lines are quiet.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An error line straight to the sink, past the running engine's own log: for a thread that
// belongs to no game (a second game refused while one runs), whose line must not go into
// the other game's log while that game may be ending.
void logErrorOutsideEngine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style formatting into a std::string.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* format, va_list args);

// Receives every line that is echoed, from any thread; `tag` is null for the game's own.
using LogSink = void (*)(LogLevel level, const char* tag, const std::string& line);
// Null puts the terminal back. Process-wide, since the lines of a game that has no engine yet
// (or no longer) go there too.
void setLogSink(LogSink sink);

class Log {
public:
    explicit Log(bool echo = true, size_t keep = 2000) : echo_(echo), keep_(keep) {}

    // Safe from any thread: the loader thread may report while the main thread logs.
    void write(const std::string& line, LogLevel level, const char* tag = nullptr);
    // The most recent lines, oldest first, at most `keep` of them. Main thread only, while
    // no other thread writes.
    const std::deque<std::string>& lines() const { return lines_; }
    size_t errorCount() const { return errors_; }
    void clear();
    void setEcho(bool echo) { echo_ = echo; }
    // Debug lines are kept either way; only their echo is switched.
    void setEchoDebug(bool echo) { echoDebug_ = echo; }

private:
    std::mutex mutex_;
    bool echo_;
    bool echoDebug_ = true;
    size_t keep_;
    size_t errors_ = 0;
    std::deque<std::string> lines_;
};

}  // namespace engine
