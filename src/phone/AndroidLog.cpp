// The engine's log sink onto liblog.
#include "phone/AndroidLog.h"

#include <android/log.h>

#include <string>

#include "engine/base/Log.h"

namespace phone {
namespace {

int priorityOf(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::Warning: return ANDROID_LOG_WARN;
    case engine::LogLevel::Error: return ANDROID_LOG_ERROR;
    case engine::LogLevel::Debug: break;
    }
    return ANDROID_LOG_DEBUG;
}

void toAndroidLog(engine::LogLevel level, const char* tag, const std::string& line) {
    __android_log_write(priorityOf(level), tag ? tag : AndroidLog::kGameTag, line.c_str());
}

}  // namespace

void AndroidLog::install() {
#ifndef __ANDROID__
    // A phone's log takes debug lines; liblog built for Linux shows only INFO and above
    // unless asked, so it is asked, and its stderr then holds what a device's log would.
    __android_log_set_minimum_priority(ANDROID_LOG_DEBUG);
#endif
    engine::setLogSink(toAndroidLog);
}

}  // namespace phone
