// The shared step of every host bridge: find the engine, hand it the call.
#include "platform/HostCall.h"

#include "engine/Engine.h"

void callHostStaticVoid(const char* classPath, const char* method, const char* signature,
                        const std::vector<engine::HostArg>& args) {
    engine::Engine* current = engine::Engine::currentOrNull();
    if (!current) {
        // Without an engine there is no host to reach; the game goes on as if the host
        // lacked the method.
        engine::log("host call %s.%s%s skipped: no engine is running", classPath, method,
                    signature);
        return;
    }
    current->host().callStaticVoid(classPath, method, signature, args);
}

void callHostStaticVoid(const HostMethod& method, const std::vector<engine::HostArg>& args) {
    callHostStaticVoid(method.classPath(), method.name, method.signature, args);
}
