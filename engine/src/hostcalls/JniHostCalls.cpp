// The JNI host calls, their installation into an engine and the library's JNI_OnLoad, which
// keeps the JVM that loaded it.
#include "hostcalls/JniHostCalls.h"

#include <atomic>
#include <memory>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/hostcalls/InstallJniHostCalls.h"
#include "hostcalls/JniAttachedThread.h"
#include "hostcalls/JniLocalRefs.h"
#include "hostcalls/JniSignature.h"
#include "hostcalls/JniString.h"

namespace engine {
namespace {

// Written once when the JVM loads the library, read from any thread afterwards.
std::atomic<JavaVM*>& keptVm() {
    static std::atomic<JavaVM*> vm{nullptr};
    return vm;
}

// A lookup that fails leaves NoClassDefFoundError or NoSuchMethodError pending; the game
// treats a missing method as a method that does nothing, so the error goes.
void forgetLookupError(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

}  // namespace

JavaVM* JniHostCalls::loadedVm() { return keptVm().load(); }
void JniHostCalls::keepVm(JavaVM* vm) { keptVm().store(vm); }

bool installJniHostCalls(Engine& engine) {
    JavaVM* vm = JniHostCalls::loadedVm();
    if (!vm) return false;
    engine.setHost(std::make_unique<JniHostCalls>(vm));
    return true;
}

bool JniHostCalls::callStaticVoid(const std::string& classPath, const std::string& method,
                                  const std::string& signature, const std::vector<HostArg>& args) {
    const std::optional<JniSignature> parsed = JniSignature::parse(signature);
    if (!parsed) {
        logError("host call %s.%s: signature \"%s\" is not a void method over String and int",
                 classPath.c_str(), method.c_str(), signature.c_str());
        return false;
    }
    if (const std::string wrong = parsed->mismatch(args); !wrong.empty()) {
        logError("host call %s.%s%s not made: %s", classPath.c_str(), method.c_str(),
                 signature.c_str(), wrong.c_str());
        return false;
    }
    JniAttachedThread thread(vm_);
    if (!thread.env()) {
        logError("host call %s.%s%s not made: this thread cannot be attached to the JVM",
                 classPath.c_str(), method.c_str(), signature.c_str());
        return false;
    }
    return call(thread.env(), classPath, method, signature, args);
}

bool JniHostCalls::call(JNIEnv* env, const std::string& classPath, const std::string& method,
                        const std::string& signature, const std::vector<HostArg>& args) {
    JniLocalRefs refs(env);
    // Hazard: on a thread attached here FindClass searches the system class loader only, which
    // on Android does not see the application's classes; the game calls from the main thread.
    jclass cls = refs.keep(env->FindClass(classPath.c_str()));
    if (!cls) {
        forgetLookupError(env);
        log("host has no class %s; %s%s skipped", classPath.c_str(), method.c_str(),
            signature.c_str());
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!id) {
        forgetLookupError(env);
        log("host has no static %s.%s%s; skipped", classPath.c_str(), method.c_str(),
            signature.c_str());
        return false;
    }
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (const auto* text = std::get_if<std::string>(&args[i])) {
            values[i].l = refs.keep(JniString::create(env, *text));
            if (!values[i].l) {
                env->ExceptionClear();
                logError("host call %s.%s%s not made: the JVM has no memory for its text",
                         classPath.c_str(), method.c_str(), signature.c_str());
                return false;
            }
        } else {
            values[i].i = std::get<int>(args[i]);
        }
    }
    env->CallStaticVoidMethodA(cls, id, values.data());
    if (env->ExceptionCheck()) {
        // The host's own failure must not unwind through the game's frames.
        logError("host method %s.%s%s threw; the exception is dropped", classPath.c_str(),
                 method.c_str(), signature.c_str());
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    return true;
}

}  // namespace engine

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHostCalls::keepVm(vm);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    engine::JniHostCalls::keepVm(nullptr);
}
