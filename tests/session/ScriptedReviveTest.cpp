// A scripted revive: the host's answer comes from the script while the desktop's rewarded
// video is still counting down, and the tap on resume that follows must count at once.
#include <gtest/gtest.h>

#include "DumpedScene.h"
#include "ProgramRun.h"
#include "ScratchDir.h"

namespace {

TEST(ScriptedReviveTest, ResumeRightAfterTheHostsAnswerResumesTheFight) {
    ScratchDir scratch("scripted-revive");
    const ProgramResult run = ProgramRun::run(
        VARNOK_PROGRAM,
        {"--headless", "--mute", "--seed", "3", "--data-dir", (scratch / "data").string(),
         "--script", std::string(VARNOK_SESSION_DIR) + "/scripted_revive.script"},
        scratch.path());
    ASSERT_EQ(run.exitCode, 0) << run.describe();

    const DumpedScene down = DumpedScene::load(scratch / "01-hero-down.json");
    ASSERT_FALSE(down.shownWithFrame("revive button.png").empty()) << "the hero never fell";
    const DumpedScene paused = DumpedScene::load(scratch / "02-revived-paused.json");
    EXPECT_FALSE(paused.shownWithFrame("resume button.png").empty())
        << "a revived run waits in the pause menu";

    const DumpedScene resumed = DumpedScene::load(scratch / "03-resumed.json");
    EXPECT_TRUE(resumed.shownWithFrame("resume button.png").empty())
        << "the tap on resume was swallowed";
    EXPECT_TRUE(resumed.prop("isInputEnabled").get<bool>());
    EXPECT_FALSE(resumed.layer().at("paused").get<bool>());
    const DumpedScene later = DumpedScene::load(scratch / "04-fighting-on.json");
    EXPECT_NE(later.only("MainBar").at("props").at("pickerX"),
              resumed.only("MainBar").at("props").at("pickerX"))
        << "the picker moves again";
}

}  // namespace
