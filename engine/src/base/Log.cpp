// The log sink and the printf-style helpers.
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>

#include "engine/Engine.h"

namespace engine {

namespace {

// Turns printf-style calls into finished lines and routes them. The helpers pack their arguments
// into a va_list and vformat builds the text. The line then goes to the current engine's Log,
// which stores it and may echo it, or straight to the sink when no engine exists. The sink is one
// process-wide atomic pointer, so setLogSink affects both routes.
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    case LogLevel::Debug: break;
    }
    return "";
}

void toTerminal(LogLevel level, const char* tag, const std::string& line) {
    std::fprintf(stderr, "%s%s%s%s\n", prefix(level), tag ? tag : "", tag ? ": " : "",
                 line.c_str());
}

std::atomic<LogSink> currentSink{toTerminal};

void echo(LogLevel level, const char* tag, const std::string& line) {
    currentSink.load()(level, tag, line);
}

void emit(LogLevel level, const char* tag, const char* fmt, va_list args) {
    const std::string line = vformat(fmt, args);
    if (Engine* engine = Engine::currentOrNull()) {
        engine->log().write(line, level, tag);
        return;
    }
    echo(level, tag, line);
}

void emit(LogLevel level, const char* fmt, va_list args) { emit(level, nullptr, fmt, args); }

}  // namespace

// Null brings back toTerminal, so echo can call the sink without a null check.
void setLogSink(LogSink sink) { currentSink = sink ? sink : toTerminal; }

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(LogLevel::Debug, fmt, args);
    va_end(args);
}

void logTagged(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(LogLevel::Debug, tag, fmt, args);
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

void logErrorOutsideEngine(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    echo(LogLevel::Error, nullptr, vformat(fmt, args));
    va_end(args);
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = vformat(fmt, args);
    va_end(args);
    return text;
}

std::string vformat(const char* fmt, va_list args) {
    va_list measure;
    // The measuring pass uses up its va_list, so it gets a copy and args stays fresh for the
    // second pass.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    // The + 1 makes room for the terminator: 42 under "%d" measures 2, so the string holds 2
    // characters and vsnprintf is given 3.
    std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    return text;
}

void Log::write(const std::string& line, LogLevel level, const char* tag) {
    // The sink runs while this lock is held, so a sink must not log back into the same Log.
    std::lock_guard<std::mutex> lock(mutex_);
    // Errors are counted even when echo_ is off.
    if (level == LogLevel::Error) ++errors_;
    if (echo_ && (level != LogLevel::Debug || echoDebug_)) echo(level, tag, line);
    lines_.push_back(tag ? std::string(tag) + ": " + line : line);
    while (lines_.size() > keep_) lines_.pop_front();
}

void Log::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
    errors_ = 0;
}

}  // namespace engine
