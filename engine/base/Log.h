// printf-style debug log. Lines go to the current engine's Log (kept for tests, echoed to
// stderr unless quiet) or straight to stderr when no engine exists.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style formatting into a std::string.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* format, va_list args);

class Log {
public:
    explicit Log(bool echo = true, size_t keep = 2000) : echo_(echo), keep_(keep) {}

    // Safe from any thread: the loader thread may report while the main thread logs.
    void write(const std::string& line, bool isError);
    // The most recent lines, oldest first, at most `keep` of them. Main thread only, while
    // no other thread writes.
    const std::deque<std::string>& lines() const { return lines_; }
    size_t errorCount() const { return errors_; }
    void clear();
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::mutex mutex_;
    bool echo_;
    size_t keep_;
    size_t errors_ = 0;
    std::deque<std::string> lines_;
};

}  // namespace engine
