// Attaching a thread to the JVM for a host call.
#include "hostcalls/JniAttachedThread.h"

namespace engine {

JniAttachedThread::JniAttachedThread(JavaVM* vm) : vm_(vm) {
    void* env = nullptr;
    const jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
        return;
    }
    if (state != JNI_EDETACHED) return;
#ifdef __ANDROID__
    // The NDK's header takes the environment pointer typed, the JDK's as void**.
    if (vm_->AttachCurrentThread(&env_, nullptr) == JNI_OK) attachedHere_ = true;
#else
    if (vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
        attachedHere_ = true;
    }
#endif
    if (!attachedHere_) env_ = nullptr;
}

JniAttachedThread::~JniAttachedThread() {
    // Detaching also frees every local reference the thread still holds.
    if (attachedHere_) vm_->DetachCurrentThread();
}

}  // namespace engine
