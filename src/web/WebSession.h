// The browser program's session: the game's own session with the page as its host, the
// data folder in the browser's storage, the keyboard's keys, and one turn of the frame loop
// per frame the browser shows. Headless (under node, for tests and benchmarks) it runs as
// fast as it can, as every headless session does.
#pragma once

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/SessionOptions.h"

namespace web {

class WebSession {
public:
    // The folder the page mounts its storage on, and where it puts the assets.
    static constexpr const char* kDataDir = "/data";
    static constexpr const char* kAssetsDir = "/assets";

    // Throws what app::GameSession and automation::SessionAutomation throw.
    explicit WebSession(app::SessionOptions options);
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // Headless: the whole run, then the exit status.
    int run() { return session_->run(); }
    // In a page: launches and hands the frames to the browser; returns at once.
    void startInPage();

private:
    static app::GameSession::Program pageProgram();
    static void browserFrame(void* self);
    void fail(const char* why);

    std::unique_ptr<app::GameSession> session_;
};

}  // namespace web
