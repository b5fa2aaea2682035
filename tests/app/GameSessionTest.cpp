// The session's frame loop as a driver sees it: every frame at the same places, the end of a
// headless run, and a failure the driver hears of before it reaches the caller.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "app/GameSession.h"

namespace {

// The fixture's asset folder, which it keeps to its subclasses.
struct Assets : EngineTest {
    static std::string dir() { return resourcesDir(); }
};

// Writes down each call with the frame the session stood at.
class Diary : public app::SessionDriver {
public:
    std::vector<std::string>& lines;
    long stopAt = -1;   // beforeFrame says false from this frame on
    long throwAt = -1;  // beforeFrame throws at this frame
    long backgroundAt = -1;
    bool setsTheEnd = false;

    explicit Diary(std::vector<std::string>& diary) : lines(diary) {}

    bool beforeFrame(app::GameSession& session) override {
        const long frame = session.frame();
        if (frame == throwAt) throw std::runtime_error("the driver fails");
        if (frame == backgroundAt) session.applyAppEvent(engine::AppEvent::LowMemory);
        if (frame == stopAt) return false;
        lines.push_back("before " + std::to_string(frame));
        return true;
    }
    void beforeUpdate(app::GameSession& s) override {
        lines.push_back("update " + std::to_string(s.frame()));
    }
    void afterFrame(app::GameSession& s) override {
        lines.push_back("after " + std::to_string(s.frame()));
    }
    void appEvent(app::GameSession& s, engine::AppEvent) override {
        lines.push_back("event " + std::to_string(s.frame()));
    }
    bool endsHeadlessRun() const override { return setsTheEnd; }
    void finish(app::GameSession& s) override {
        lines.push_back("finish " + std::to_string(s.frame()));
    }
    void failed(app::GameSession& s) override {
        lines.push_back("failed " + std::to_string(s.frame()));
    }
};

class GameSessionTest : public ::testing::Test {
protected:
    ScratchDir scratch{"session"};
    std::vector<std::string> lines;

    std::unique_ptr<app::GameSession> session(std::unique_ptr<Diary> diary,
                                              std::optional<long> frames) {
        app::SessionOptions options;
        options.headless = true;
        options.mute = true;
        options.frames = frames;
        options.seed = 7;
        app::GameSession::Program program;
        program.defaultAssetsDir = Assets::dir();
        program.defaultDataDir = (scratch / "data").string();
        program.atEnd = [this](engine::Engine&) { lines.push_back("program's end"); };
        return std::make_unique<app::GameSession>(options, std::move(program), std::move(diary));
    }
};

TEST_F(GameSessionTest, ADriverSeesEveryFrameAtTheSamePlacesAndItsEventsOnTheirWay) {
    auto diary = std::make_unique<Diary>(lines);
    diary->backgroundAt = 1;
    ASSERT_EQ(session(std::move(diary), 2)->run(), 0);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"before 0", "update 0", "after 1", "event 1", "before 1",
                                        "update 1", "after 2", "finish 2", "program's end"}));
}

// Without a frame limit a headless run needs an end: the driver's while it sets one, else
// ten seconds of play.
TEST_F(GameSessionTest, AHeadlessRunEndsWhereTheDriverSaysOrAfterTenSeconds) {
    struct Case {
        bool setsTheEnd;
        long frames;
    };
    for (const Case c : {Case{false, 600}, Case{true, 700}}) {
        lines.clear();
        auto diary = std::make_unique<Diary>(lines);
        diary->setsTheEnd = c.setsTheEnd;
        diary->stopAt = 700;
        auto run = session(std::move(diary), std::nullopt);
        ASSERT_EQ(run->run(), 0);
        EXPECT_EQ(run->frame(), c.frames) << "the driver sets the end: " << c.setsTheEnd;
    }
}

// A recorder keeps a failed run, the one most worth replaying; the failure still reaches the
// caller, and the normal end does not run.
TEST_F(GameSessionTest, TheDriverHearsOfAFailureThatGoesOnToTheCaller) {
    auto diary = std::make_unique<Diary>(lines);
    diary->throwAt = 1;
    auto run = session(std::move(diary), 5);
    EXPECT_THROW(run->run(), std::runtime_error);
    EXPECT_EQ(lines, (std::vector<std::string>{"before 0", "update 0", "after 1", "failed 1"}));
}

}  // namespace
