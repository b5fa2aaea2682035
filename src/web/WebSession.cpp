// The browser's choices, handed to the game's session.
#include "web/WebSession.h"

#include <emscripten.h>

#include <exception>

#include "automation/SessionAutomation.h"
#include "controls/KeyControls.h"
#include "engine/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "web/PageHostCalls.h"

namespace web {
namespace {

// The EM_JS bodies are JavaScript, which the C++ formatter would break: it leaves them be.
// Tells the page what ended the game, so the player reads it on the page and not only in
// the console.
// clang-format off
EM_JS(void, tellPageOfFailure, (const char* message), {
    const text = UTF8ToString(message);
    if (typeof Module["varnokFailed"] === "function") Module["varnokFailed"](text);
    else console.error("varnok: " + text);
});
// clang-format on

// A save is a file in memory until the page copies the data folder into its storage.
// clang-format off
EM_JS(void, tellPageOfSave, (), {
    if (typeof Module["varnokSaved"] === "function") Module["varnokSaved"]();
});
// clang-format on

// clang-format off
EM_JS(int, pageIsHidden, (), { return typeof document !== "undefined" && document.hidden ? 1 : 0; });
// clang-format on

}  // namespace

WebSession::WebSession(app::SessionOptions options) {
    session_ = automation::SessionAutomation::makeSession(std::move(options), pageProgram());
}

WebSession::~WebSession() = default;

app::GameSession::Program WebSession::pageProgram() {
    app::GameSession::Program program;
    program.installHostCalls = [](engine::Engine& engine) {
        engine.setHost(std::make_unique<PageHostCalls>(VARNOK_ACTIVITY_CLASS));
        engine.store().setSavedHandler(tellPageOfSave);
        return app::GameBoot::HostPieces();
    };
    program.afterLaunch = [](engine::Engine& engine) { controls::KeyControls::install(engine); };
    // As on the desktop, a fight whose page loses the focus is found paused on return. A
    // hidden page draws no more frames to show that pause in, so the game goes to the
    // background at once and the pause opens with the first frame back.
    program.backgroundWhenUnfocused = true;
    program.pauseBeforeBackground = [](engine::Engine& engine) {
        return controls::KeyControls::pauseFight(engine) && !pageIsHidden();
    };
    // The page lives as long as a phone's process does.
    program.processWideState = true;
    program.defaultAssetsDir = kAssetsDir;
    program.defaultDataDir = kDataDir;
    return program;
}

void WebSession::startInPage() {
    session_->begin();
    // 0: at the browser's own rate (its display's); whole logic frames come from the
    // session's clock whatever that rate is. No simulated infinite loop: this returns.
    emscripten_set_main_loop_arg(&WebSession::browserFrame, this, 0, 0);
}

void WebSession::browserFrame(void* self) {
    auto& page = *static_cast<WebSession*>(self);
    try {
        // The page going away (closed, reloaded) is SDL's quit: the session ends as a closed
        // window's does, with nothing to tell.
        if (!page.session_->turn()) {
            emscripten_cancel_main_loop();
            page.session_->end();
        }
    } catch (const std::exception& e) {
        page.fail(e.what());
    }
}

void WebSession::fail(const char* why) {
    emscripten_cancel_main_loop();
    tellPageOfFailure(why);
}

}  // namespace web
