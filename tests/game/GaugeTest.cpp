// The combo gauge and the health gauges, frame by frame.
#include <gtest/gtest.h>

#include "FightTest.h"
#include "engine/scene/Layer.h"
#include "game/ComboBar.h"
#include "game/HeathBar.h"

// Shows single gauges on a bare layer, writes their target numbers and reads the fill's scale and
// the label after a counted number of frames. A test gets its gauge from show(), sets comboCount
// or currentValue directly, lets frames pass with updateOnly() and compares what is drawn. The
// layer is made by the first show() of a test and shared by the later ones, so two gauges can be
// measured in the same space.
class GaugeTest : public FightTest {
protected:
    template <class Gauge, class... Args>
    Gauge* show(Args... args) {
        if (!layer) layer = runLayer(engine::Layer::create());
        auto gauge = engine::makeRef<Gauge>(args...);
        gauge->setPosition(568, 320);
        layer->addChild(gauge);
        // The layer's child list holds the gauge once the local reference ends, so the pointer is
        // good only while the gauge stays in the layer.
        return gauge.get();
    }
    engine::Layer* layer = nullptr;
};

TEST_F(GaugeTest, ComboFillFollowsTheCountByAFifthPerFrame) {
    ComboBar* combo = show<ComboBar>();
    updateOnly();
    EXPECT_EQ(combo->countLabel->getString(), "0");
    EXPECT_FALSE(combo->chargeFullEffect->isVisible());
    EXPECT_EQ(combo->energyFill->getScaleX(), 0.0f);

    combo->comboCount = 4;
    // Four frames bring the fill to 4 / 5 = 0.8; the effect needs a count of five.
    updateOnly(4);
    EXPECT_FLOAT_EQ(combo->energyFill->getScaleX(), 0.8f);
    EXPECT_FALSE(combo->chargeFullEffect->isVisible());
    combo->comboCount = 5;
    updateOnly();
    EXPECT_EQ(combo->countLabel->getString(), "5");
    EXPECT_TRUE(combo->chargeFullEffect->isVisible());
    EXPECT_FLOAT_EQ(combo->energyFill->getScaleX(), 1.0f);

    combo->comboCount = 12;
    // Seven frames let the shown count climb from 5 to 12, where the fall below has to begin. The
    // scale stops at 1 meanwhile.
    updateOnly(7);
    EXPECT_EQ(combo->countLabel->getString(), "12");
    EXPECT_FLOAT_EQ(combo->energyFill->getScaleX(), 1.0f);
    EXPECT_GT(combo->chargeFullEffect->getNumberOfRunningActions(), 0u);  // looping while full

    // A hit from 12: the number and the effect change at once, the fill stays full for seven
    // frames and empties over the next five.
    combo->comboCount = 0;
    // After seven frames the shown count is down from 12 to 5, still a full gauge; then come 4 /
    // 5, 3 / 5 and so on.
    const float expected[] = {1, 1, 1, 1, 1, 1, 1, 0.8f, 0.6f, 0.4f, 0.2f, 0};
    for (float fill : expected) {
        updateOnly();
        EXPECT_EQ(combo->countLabel->getString(), "0");
        EXPECT_FALSE(combo->chargeFullEffect->isVisible());
        EXPECT_FLOAT_EQ(combo->energyFill->getScaleX(), fill);
    }
}

TEST_F(GaugeTest, HealthFillSlidesOnePointPerFrame) {
    HeathBar* gauge = show<HeathBar>(true);
    updateOnly(3);
    EXPECT_EQ(gauge->valueLabel->getString(), "? / ?");
    EXPECT_EQ(gauge->healthFill->getScaleX(), 0.0f);

    gauge->reset(100);
    gauge->start();
    updateOnly();
    EXPECT_FLOAT_EQ(gauge->healthFill->getScaleX(), 0.01f);
    EXPECT_EQ(gauge->valueLabel->getString(), "100/100");
    updateOnly(99);
    EXPECT_FLOAT_EQ(gauge->healthFill->getScaleX(), 1.0f);

    gauge->currentValue = 80;
    // 100 to 80 takes 20 frames. The next target, 65, is 15 points off: after 1 + 13 frames the
    // fill stands at 66, and one more ends the slide. The label shows the target at once.
    updateOnly(20);
    gauge->currentValue = 65;
    updateOnly();
    EXPECT_EQ(gauge->valueLabel->getString(), "65/100");
    updateOnly(13);
    EXPECT_FLOAT_EQ(gauge->healthFill->getScaleX(), 0.66f);
    updateOnly();
    EXPECT_FLOAT_EQ(gauge->healthFill->getScaleX(), 0.65f);

    gauge->setNewValues(155, 95);  // a revive or a reward: it slides up the same way
    updateOnly(30);
    EXPECT_FLOAT_EQ(gauge->displayedValue, 95);
    EXPECT_EQ(gauge->valueLabel->getString(), "95/155");
}

TEST_F(GaugeTest, AResetGaugeRestsUntilStarted) {
    HeathBar* gauge = show<HeathBar>(false);
    gauge->reset(40);
    gauge->start();
    // Filled to 40 of 40, so that a fill kept over the reset can be told from an emptied one.
    updateOnly(40);
    gauge->reset(202);
    updateOnly(10);
    EXPECT_EQ(gauge->valueLabel->getString(), "? / ?");
    EXPECT_FLOAT_EQ(gauge->healthFill->getScaleX(), 1.0f);  // kept from the last fighter
    gauge->start();
    updateOnly();
    EXPECT_FLOAT_EQ(gauge->healthFill->getScaleX(), 1.0f / 202);
}

TEST_F(GaugeTest, EachFillShrinksTowardItsIcon) {
    HeathBar* hero = show<HeathBar>(true);
    HeathBar* enemy = show<HeathBar>(false);
    for (HeathBar* gauge : {hero, enemy}) {
        gauge->reset(10);
        gauge->start();
    }
    updateOnly(10);
    // The scale cannot tell which end moved, so the world boxes at 10 and at 5 points are compared
    // edge by edge.
    const engine::Rect heroFull = hero->healthFill->getWorldBoundingBox();
    const engine::Rect enemyFull = enemy->healthFill->getWorldBoundingBox();
    hero->currentValue = enemy->currentValue = 5;
    updateOnly(5);
    const engine::Rect heroHalf = hero->healthFill->getWorldBoundingBox();
    const engine::Rect enemyHalf = enemy->healthFill->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(heroHalf.minX(), heroFull.minX());  // the heart's end stays
    EXPECT_LT(heroHalf.maxX(), heroFull.maxX());
    EXPECT_FLOAT_EQ(enemyHalf.maxX(), enemyFull.maxX());  // the skull's end stays
    EXPECT_GT(enemyHalf.minX(), enemyFull.minX());
    EXPECT_NE(findNodeShowing("heart.png"), nullptr);
    EXPECT_NE(findNodeShowing("skull.png"), nullptr);
}
