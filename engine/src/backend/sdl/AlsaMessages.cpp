// libasound is loaded by SDL at run time, never linked: its error handler is reached the
// same way, by name, so a system without it loses nothing.
#include "backend/sdl/AlsaMessages.h"

#include <cstdarg>
#include <string>

#include "engine/base/Log.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace engine {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {

// libasound's handler type: file, line, function, error number, then a printf format.
using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaHandler = int (*)(AlsaHandler);

void toDebugLog(const char* file, int line, const char* function, int, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    log("ALSA lib %s:%d:(%s) %s", file ? file : "?", line, function ? function : "?", text.c_str());
}

}  // namespace

void AlsaMessages::sendToDebugLog() {
    // The handle is kept: unloading would leave SDL's own handle on a library whose handler
    // points here, and the library stays loaded for SDL anyway.
    static void* const library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    if (auto set = reinterpret_cast<SetAlsaHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(&toDebugLog);
}
#else
void AlsaMessages::sendToDebugLog() {}
#endif

}  // namespace engine
