// The combo gauge. The count's label changes at once; the fill follows by one fifth a
// frame, so a drop from 12 to 0 keeps it full for seven frames and empties it in five.
#include "game/ComboBar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/actions/Actions.h"
#include "engine/debug/Properties.h"
#include "game/Ultils.h"

ComboBar::ComboBar() {
    initWithFrameName("charge bar.png");
    const engine::Size size = getContentSize();

    auto mark = engine::Sprite::createWithFrameName("lightning mark.png");
    mark->setPosition(10, size.height / 2);
    addChild(mark, 10);

    auto label = engine::Label::createWithTTF("0", "fonts/wendy.ttf", 90);
    countLabel = label.get();
    countLabel->setAnchorPoint({1.0f, 0.5f});
    countLabel->setPosition(-30, size.height / 2);
    addChild(label, 10);

    auto fill = engine::Sprite::createWithFrameName("energy filling.png");
    energyFill = fill.get();
    energyFill->setAnchorPoint({0.0f, 0.5f});
    energyFill->setPosition(21, size.height / 2);
    energyFill->setScaleX(0.0f);
    addChild(fill, 0);

    auto effect = engine::Sprite::createWithFrameName("chargefull1.png");
    chargeFullEffect = effect.get();
    chargeFullEffect->setPosition(size.width / 2, size.height / 2);
    chargeFullEffect->runAction(
        engine::RepeatForever::create(Ultils::getAnimation("chargefull", 16, 0.03f, 1).get()));
    addChild(effect, 0);

    scheduleUpdate();
}

void ComboBar::update(float) {
    if (displayedCount < comboCount)
        ++displayedCount;
    else if (displayedCount > comboCount)
        --displayedCount;
    const float fill = std::min(static_cast<float>(displayedCount) / kCapacity, 1.0f);
    const bool full = isFull();
    if (full != chargeFullEffect->isVisible()) chargeFullEffect->setVisible(full);
    energyFill->setScaleX(fill);
    char text[16];
    std::snprintf(text, sizeof text, "%d", comboCount);
    // Formatted every frame, set only on a change: an idle frame allocates nothing.
    if (std::strcmp(text, countLabel->getString().c_str()) != 0) countLabel->setString(text);
}

void ComboBar::describe(engine::Properties& props) const {
    Sprite::describe(props);
    props.add("comboCount", comboCount);
    props.add("displayedCount", displayedCount);
}
