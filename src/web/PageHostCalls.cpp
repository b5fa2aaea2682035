// Host calls into the page's JavaScript host object.
#include "web/PageHostCalls.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "platform/AppManager.h"

namespace web {
namespace {

constexpr const char* kManagerClass = "com/app/manager/AndroidManager";

// The EM_JS bodies are JavaScript, which the C++ formatter would break: it leaves them be.
// The method runs with the arguments as JSON text, so a name or a link reaches the page as
// a string and never as code. True when the object had the method.
// clang-format off
EM_JS(int, callPageHost, (const char* method, const char* arguments), {
    const host = Module["varnokHost"];
    const name = UTF8ToString(method);
    if (!host || !/^[A-Za-z][A-Za-z0-9]*$/.test(name) || typeof host[name] !== "function")
        return 0;
    try {
        host[name].apply(host, JSON.parse(UTF8ToString(arguments)));
    } catch (error) {
        // The host's own fault must not stop the game's frame.
        console.warn("varnok: the page's " + name + " failed: " + error);
    }
    return 1;
});
// clang-format on

}  // namespace

PageHostCalls::PageHostCalls(std::string activityClass)
    : activityClass_(std::move(activityClass)) {}

bool PageHostCalls::callStaticVoid(const std::string& classPath, const std::string& method,
                                   const std::string& signature,
                                   const std::vector<engine::HostArg>& args) {
    if (!isHostClass(classPath) || !argumentsFit(signature, args)) return false;
    nlohmann::json arguments = nlohmann::json::array();
    for (const engine::HostArg& arg : args) {
        if (const auto* text = std::get_if<std::string>(&arg))
            arguments.push_back(*text);
        else
            arguments.push_back(std::get<int>(arg));
    }
    // Text the game hands over is UTF-8 already; anything else is replaced, never thrown.
    const std::string json =
        arguments.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return callPageHost(method.c_str(), json.c_str()) != 0;
}

bool PageHostCalls::isHostClass(const std::string& classPath) const {
    return classPath == kManagerClass || classPath == activityClass_;
}

// "(Ljava/lang/String;I)V": a string, then an int, returning nothing; what JNI would refuse
// to match is refused here too.
bool PageHostCalls::argumentsFit(const std::string& signature,
                                 const std::vector<engine::HostArg>& args) {
    std::string expected = "(";
    for (const engine::HostArg& arg : args)
        expected += std::holds_alternative<std::string>(arg) ? "Ljava/lang/String;" : "I";
    return signature == expected + ")V";
}

}  // namespace web

// The page's answers to a rewarded video, callable from any event of the page. Each waits for
// the start of the next frame, as an answer from the phone's Java thread does, so a host that
// answers from inside the call that asked finds the game as it left it.
namespace {

void answerInNextFrame(void (*answer)(void*, void*), const char* kind) {
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) return;
    engine->post([answer] { answer(nullptr, nullptr); }, kind);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void varnok_videoComplete() {
    answerInNextFrame(Java_com_app_manager_AndroidManager_videoComplete, "videoComplete");
}

extern "C" EMSCRIPTEN_KEEPALIVE void varnok_gameOver() {
    answerInNextFrame(Java_com_app_manager_AndroidManager_gameOver, "gameOver");
}

// Logic frames the game has run, for a page that shows or checks its pace (a hidden page
// runs none); 0 before the game starts.
extern "C" EMSCRIPTEN_KEEPALIVE double varnok_framesDelivered() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    return engine ? static_cast<double>(engine->framesDelivered()) : 0.0;
}
