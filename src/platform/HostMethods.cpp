// The one place the main activity's class path enters the code.
#include "platform/HostMethods.h"

#ifndef VARNOK_ACTIVITY_CLASS
#error \
    "VARNOK_ACTIVITY_CLASS is not defined: build through CMake, which reads cmake/HostSettings.cmake"
#endif

namespace HostMethods {
const char* const kActivityClass = VARNOK_ACTIVITY_CLASS;
}

const char* HostMethod::classPath() const {
    return owner == HostClass::Activity ? HostMethods::kActivityClass : HostMethods::kManagerClass;
}
