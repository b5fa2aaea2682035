// Reports travel up the tree by parentage. One with nobody to receive it is dropped, and
// the log says which reporter lost which report instead of losing it without a trace.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FightTest.h"
#include "engine/scene/Node.h"
#include "game/EnemyCard.h"
#include "game/MainBar.h"
#include "game/PlayerCard.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"

// Checks both ends of a report's journey by counting logged errors before and after a trigger. The
// first test runs a table of reporters, each under a bare parent node, and expects one new error
// whose text names the reporter and the report. The second triggers a card through the fight
// fixture and expects its report to arrive with the error count unchanged.
class ReportTest : public FightTest {
protected:
    size_t errors() { return engine().log().errorCount(); }
    // Takes the newest line whatever its severity, so something must already have been logged when
    // this is called.
    std::string lastLine() { return engine().log().lines().back(); }
};

TEST_F(ReportTest, AReportWithNoReceiverIsLoggedNamingItsReporter) {
    // Each reporter hangs under a plain node, where reports used to vanish silently.
    struct Case {
        const char* what;
        std::function<void(engine::Node& parent)> report;
        // Matched as a substring, so the log may put other text around it.
        const char* logged;
    };
    const Case cases[] = {
        {"a tapped player card",
         [](engine::Node& parent) {
             auto card = engine::makeRef<PlayerCard>(GREEN);
             parent.addChild(card.get());
             card->removeCard(true);
         },
         "PlayerCard: no receiver above it for its attack report"},
        {"an enemy card that ran out",
         [](engine::Node& parent) {
             auto card = engine::makeRef<EnemyCard>(RED_SKULL);
             parent.addChild(card.get());
             card->removeCard(false);
         },
         "EnemyCard: no receiver above it for its hit report"},
        {"a bar outside a play screen",
         [](engine::Node& parent) {
             auto bar = engine::makeRef<MainBar>();
             parent.addChild(bar.get());
             bar->handlePlayerBlock(3);
         },
         "MainBar: no receiver above it for its block report"},
        {"a reward board",
         [](engine::Node& parent) {
             auto dialog = engine::makeRef<RewardDialog>();
             parent.addChild(dialog.get());
             dialog->option2Callback(nullptr);
         },
         "RewardDialog: no receiver above it for its reward choice report"},
        {"a revive board",
         [](engine::Node& parent) {
             auto dialog = engine::makeRef<ReviveDialog>();
             parent.addChild(dialog.get());
             dialog->option2Callback(nullptr);
         },
         "ReviveDialog: no receiver above it for its revive choice report"},
    };
    for (const Case& c : cases) {
        auto parent = engine::Node::create();
        // Compared as a difference, so errors logged earlier don't matter. With 2 before, exactly
        // 3 must follow: a silent drop leaves 2 and a double log gives 4, and both fail.
        const size_t before = errors();
        c.report(*parent);
        EXPECT_EQ(errors(), before + 1) << c.what;
        // The error must also be the last line logged, since anything written after it would be
        // searched instead.
        EXPECT_NE(lastLine().find(c.logged), std::string::npos) << c.what << ": " << lastLine();
    }
}

TEST_F(ReportTest, AReportThatArrivesLogsNoError) {
    quietBar();
    PlayerCard* card = putPlayerCard(GREEN, 300);
    // Read after the card is placed, so only errors raised by the report itself can fail the test.
    const size_t before = errors();
    EXPECT_EQ(reportOf([&] { card->removeCard(true); }), Report::DoubleAttack);
    EXPECT_EQ(errors(), before);
}
