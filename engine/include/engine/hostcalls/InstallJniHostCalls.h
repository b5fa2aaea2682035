// The phone's host calls: inside the JVM that loaded libvarnok.so, the game's host calls go
// to the Java classes instead of the engine's table. Defined in that library alone, beside
// its JNI_OnLoad; a program with no JVM has nothing to install.
#pragma once

namespace engine {

class Engine;

// Whoever creates the engine inside the JVM calls this. False, and the engine unchanged,
// when no JVM loaded the library.
bool installJniHostCalls(Engine& engine);

}  // namespace engine
