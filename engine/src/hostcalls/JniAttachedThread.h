// The calling thread's JNI environment for the length of one host call. A thread the JVM
// does not know (a loader thread, a test's own thread) is attached and detached again, so
// no thread stays attached behind the JVM's back.
#pragma once

#include <jni.h>

namespace engine {

class JniAttachedThread {
public:
    explicit JniAttachedThread(JavaVM* vm);
    ~JniAttachedThread();
    JniAttachedThread(const JniAttachedThread&) = delete;
    JniAttachedThread& operator=(const JniAttachedThread&) = delete;

    // Null when the thread could not be attached.
    JNIEnv* env() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attachedHere_ = false;
};

}  // namespace engine
