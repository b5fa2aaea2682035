// A stand-in OpenGL library for the figure-10 benchmark: SDL loads it in place of libGL
// (SDL_OPENGL_LIBRARY names it) and asks it for every GL function; it hands out the real
// ones, except that draw calls and texture binds pass through counters first. Everything
// else of GLX SDL finds in the real libGL, which this library depends on.
#include <dlfcn.h>

#include <atomic>

namespace {

using Proc = void (*)();
using GetProcAddress = Proc (*)(const unsigned char*);
using DrawArrays = void (*)(unsigned mode, int first, int count);
using DrawElements = void (*)(unsigned mode, int count, unsigned type, const void* indices);
using BindTexture = void (*)(unsigned target, unsigned texture);

// One GL library per process, so its counters are the process's; SDL's renderer calls GL
// on one thread, the atomics only keep the reader honest.
struct Counters {
    GetProcAddress real = nullptr;
    DrawArrays drawArrays = nullptr;
    DrawElements drawElements = nullptr;
    BindTexture bindTexture = nullptr;
    std::atomic<long> draws{0};
    std::atomic<long> binds{0};
};

Counters& counters() {
    static Counters c;
    return c;
}

void countedDrawArrays(unsigned mode, int first, int count) {
    ++counters().draws;
    counters().drawArrays(mode, first, count);
}

void countedDrawElements(unsigned mode, int count, unsigned type, const void* indices) {
    ++counters().draws;
    counters().drawElements(mode, count, type, indices);
}

void countedBindTexture(unsigned target, unsigned texture) {
    ++counters().binds;
    counters().bindTexture(target, texture);
}

GetProcAddress realGetProcAddress() {
    Counters& c = counters();
    if (!c.real) {
        void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
        if (gl) c.real = reinterpret_cast<GetProcAddress>(dlsym(gl, "glXGetProcAddressARB"));
    }
    return c.real;
}

template <class Function>
Proc wrap(Proc real, Function& keep, Function counted) {
    if (!real) return nullptr;
    keep = reinterpret_cast<Function>(real);
    return reinterpret_cast<Proc>(counted);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) Proc glXGetProcAddressARB(const unsigned char* name) {
    const GetProcAddress real = realGetProcAddress();
    if (!real) return nullptr;
    const Proc found = real(name);
    const auto is = [name](const char* wanted) {
        const char* n = reinterpret_cast<const char*>(name);
        while (*n && *n == *wanted) ++n, ++wanted;
        return *n == *wanted;
    };
    Counters& c = counters();
    if (is("glDrawArrays")) return wrap(found, c.drawArrays, &countedDrawArrays);
    if (is("glDrawElements")) return wrap(found, c.drawElements, &countedDrawElements);
    if (is("glBindTexture")) return wrap(found, c.bindTexture, &countedBindTexture);
    return found;
}

__attribute__((visibility("default"))) Proc glXGetProcAddress(const unsigned char* name) {
    return glXGetProcAddressARB(name);
}

// What the benchmark reads: draw calls and texture binds since the library was loaded.
__attribute__((visibility("default"))) void varnokGlCounts(long* draws, long* binds) {
    *draws = counters().draws.load();
    *binds = counters().binds.load();
}

}  // extern "C"
