// One monkey run: a fresh engine, headless and muted, on the real resources and a folder
// of its own; the game launched into it with the desktop host's stand-ins; then the events,
// each followed by its frames, with the invariants checked after every frame and event.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/GameBoot.h"
#include "monkey/MonkeyCommandLine.h"
#include "monkey/Violation.h"

namespace engine {
class Engine;
}
class ScratchDir;

namespace desktop {
class StandIns;
}

namespace monkey {

class EventStream;
class HostReplies;
class InvariantChecker;

class MonkeyRun {
public:
    struct Failure {
        Violation violation;
        long event = 0;
        uint64_t frame = 0;
    };

    // Throws engine::ResourceError when the game cannot start on the resources.
    explicit MonkeyRun(const MonkeyOptions& options);
    ~MonkeyRun();
    MonkeyRun(const MonkeyRun&) = delete;
    MonkeyRun& operator=(const MonkeyRun&) = delete;

    // Runs the events; stops at the first violated invariant.
    std::optional<Failure> run();

    // "monkey: events=N seed=S screens=home:N,... frames=N deepest=level:N host=...
    // strikeBatches=N homeChecks=N violations=N"
    std::string summary() const;
    // The last events before the failure, oldest first, numbered.
    const std::deque<std::string>& recentEvents() const { return recent_; }
    long eventsRun() const { return eventsRun_; }
    uint64_t framesRun() const { return framesRun_; }
    engine::Engine& engine() { return *engine_; }

private:
    std::optional<Violation> stepFrames(long frames, bool botPlays);
    void remember(long event, const std::string& what);
    void noteProgress();

    static constexpr size_t kRecentEvents = 25;

    MonkeyOptions options_;
    std::unique_ptr<ScratchDir> folder_;
    std::unique_ptr<app::GameBoot> boot_;
    engine::Engine* engine_ = nullptr;  // boot_'s
    std::mt19937 random_;
    std::unique_ptr<HostReplies> replies_;
    desktop::StandIns* host_ = nullptr;  // the boot's
    std::unique_ptr<EventStream> stream_;
    std::unique_ptr<InvariantChecker> checker_;
    std::deque<std::string> recent_;
    long eventsRun_ = 0;
    uint64_t framesRun_ = 0;
    int deepestLevel_ = 0;
    bool failed_ = false;
};

}  // namespace monkey
