// The one road from the game's host bridges to the host application: a static void Java
// method called through the engine's host-call service, whatever implements it.
#pragma once

#include <string>
#include <vector>

#include "engine/hostcalls/HostCalls.h"
#include "platform/HostMethods.h"

// Wrappers and native callbacks are looked up by name from outside (the host's JVM, the
// desktop host), so they keep their plain names and stay visible in a shared library.
#define VARNOK_HOST_EXPORT extern "C" __attribute__((visibility("default")))

// Calls `method` with `signature` on the class at `classPath`. A method the host does not
// provide, or no engine at all, makes the call do nothing.
void callHostStaticVoid(const char* classPath, const char* method, const char* signature,
                        const std::vector<engine::HostArg>& args = {});
// The same for one row of HostMethods.
void callHostStaticVoid(const HostMethod& method, const std::vector<engine::HostArg>& args = {});

// A C string from outside may be null; it is handed over as an empty text.
inline std::string hostText(const char* text) { return text ? std::string(text) : std::string(); }
