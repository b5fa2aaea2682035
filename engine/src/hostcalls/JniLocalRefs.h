// The local references one host call makes, deleted together when the call is over. A
// native method that the JVM calls (a host callback) can call into the host thousands of
// times before it returns, so nothing may wait for the JVM to free them.
#pragma once

#include <jni.h>

#include <vector>

namespace engine {

class JniLocalRefs {
public:
    explicit JniLocalRefs(JNIEnv* env) : env_(env) {}
    ~JniLocalRefs();
    JniLocalRefs(const JniLocalRefs&) = delete;
    JniLocalRefs& operator=(const JniLocalRefs&) = delete;

    // Keeps `ref` (null is ignored) until destruction and returns it.
    template <class T>
    T keep(T ref) {
        if (ref) refs_.push_back(ref);
        return ref;
    }

private:
    JNIEnv* env_;
    std::vector<jobject> refs_;
};

}  // namespace engine
