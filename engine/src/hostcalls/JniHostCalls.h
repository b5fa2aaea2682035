// Host calls over JNI, for when the game's shared library runs inside the host's JVM: the
// static void method is found by class path, name and signature and called with Java
// strings and ints. A missing class or method does nothing and leaves no Java exception.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "engine/hostcalls/HostCalls.h"

namespace engine {

class JniHostCalls : public HostCalls {
public:
    explicit JniHostCalls(JavaVM* vm) : vm_(vm) {}

    // Safe from any thread: one the JVM does not know is attached for the call and
    // detached again. Returns false when the class or method is missing or the arguments
    // do not fit the signature (logged, nothing called).
    bool callStaticVoid(const std::string& classPath, const std::string& method,
                        const std::string& signature, const std::vector<HostArg>& args) override;

    // The JVM that loaded this library, kept by JNI_OnLoad; null outside a JVM.
    static JavaVM* loadedVm();
    static void keepVm(JavaVM* vm);

private:
    bool call(JNIEnv* env, const std::string& classPath, const std::string& method,
              const std::string& signature, const std::vector<HostArg>& args);

    JavaVM* vm_;
};

}  // namespace engine
