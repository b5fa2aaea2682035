// The log sink and the printf-style helpers.
#include "engine/base/Log.h"

#include <cstdio>

#include "engine/Engine.h"

namespace engine {

namespace {

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    case LogLevel::Debug: break;
    }
    return "";
}

// Formats once, then picks the destination. With no current engine there are no echo settings to
// consult, so debug lines reach stderr too.
void emit(LogLevel level, const char* fmt, va_list args) {
    const std::string line = vformat(fmt, args);
    if (Engine* engine = Engine::currentOrNull()) {
        engine->log().write(line, level);
        return;
    }
    std::fprintf(stderr, "%s%s\n", prefix(level), line.c_str());
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(LogLevel::Debug, fmt, args);
    va_end(args);
}

void logWarning(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(LogLevel::Warning, fmt, args);
    va_end(args);
}

void logError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(LogLevel::Error, fmt, args);
    va_end(args);
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = vformat(fmt, args);
    va_end(args);
    return text;
}

// Formats in two passes, first to measure and then to write. Measuring uses up a va_list, hence
// the copy. "%d items" with 12 measures 8, so the string gets 8 characters and the second pass may
// write 9 bytes, the terminator included.
std::string vformat(const char* fmt, va_list args) {
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    // A negative length is a formatting error and zero is an empty result; both give an empty
    // string.
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    // The extra byte is the string's own terminator, which vsnprintf overwrites with the same
    // zero.
    std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    return text;
}

// The lock covers counting, echoing and storing together. Errors count even when the echo is off,
// and the count does not fall when old lines are trimmed. Stored lines carry no level prefix.
void Log::write(const std::string& line, LogLevel level) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (level == LogLevel::Error) ++errors_;
    if (echo_ && (level != LogLevel::Debug || echoDebug_)) std::fprintf(stderr, "%s%s\n", prefix(level), line.c_str());
    lines_.push_back(line);
    while (lines_.size() > keep_) lines_.pop_front();
}

// Resets the error count along with the lines; the echo settings stay.
void Log::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
    errors_ = 0;
}

}  // namespace engine
