// The part of SDL's Android glue the Java host test needs, as natives of its HostActivity:
// run a function of a loaded library as main(argc, argv), push the application events the
// activity's pause and resume send and the window events of its focus, and tell whether the
// music is heard. Test code, kept out of the product library.
#include "org_varnok_phonehost_HostActivity.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

std::string javaText(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return copy;
}

void pushAppEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

}  // namespace

JNIEXPORT jint JNICALL Java_org_varnok_phonehost_HostActivity_nativeRunMain(
    JNIEnv* env, jclass, jstring library, jstring function, jobjectArray arguments) {
    void* handle = dlopen(javaText(env, library).c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) return -1;
    using Main = int (*)(int, char**);
    auto entry = reinterpret_cast<Main>(dlsym(handle, javaText(env, function).c_str()));
    if (!entry) return -1;
    std::vector<std::string> texts;
    for (jsize i = 0; i < env->GetArrayLength(arguments); ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(arguments, i));
        texts.push_back(javaText(env, text));
        env->DeleteLocalRef(text);
    }
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    const int status = entry(static_cast<int>(texts.size()), argv.data());
    dlclose(handle);
    return status;
}

JNIEXPORT void JNICALL Java_org_varnok_phonehost_HostActivity_nativePause(JNIEnv*, jclass) {
    pushAppEvent(SDL_APP_WILLENTERBACKGROUND);
    pushAppEvent(SDL_APP_DIDENTERBACKGROUND);
}

JNIEXPORT void JNICALL Java_org_varnok_phonehost_HostActivity_nativeResume(JNIEnv*, jclass) {
    pushAppEvent(SDL_APP_WILLENTERFOREGROUND);
    pushAppEvent(SDL_APP_DIDENTERFOREGROUND);
}

// What SDL's activity sends when a notification shade, a dialog or split screen takes the
// window's focus and gives it back, with no pause of the activity.
JNIEXPORT void JNICALL Java_org_varnok_phonehost_HostActivity_nativeFocus(JNIEnv*, jclass,
                                                                          jboolean gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

// The music plays and is not held: what a player hears.
JNIEXPORT jboolean JNICALL Java_org_varnok_phonehost_HostActivity_nativeMusicHeard(JNIEnv*,
                                                                                   jclass) {
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0 ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jlong JNICALL Java_org_varnok_phonehost_HostActivity_nativeFramesDelivered(JNIEnv*,
                                                                                     jclass) {
    engine::Engine* running = engine::Engine::currentOrNull();
    return running ? static_cast<jlong>(running->framesDelivered()) : -1;
}
