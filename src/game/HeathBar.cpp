// A health gauge. The numbers jump to the new health at once; the fill slides one health
// point per frame however large the change.
#include "game/HeathBar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/debug/Properties.h"
#include "game/LabelFit.h"

namespace {

constexpr const char* kRestingText = "? / ?";

}  // namespace

HeathBar::HeathBar(bool isPlayer) {
    initWithFrameName("health bar.png");
    const engine::Size size = getContentSize();

    auto fill = engine::Sprite::createWithFrameName("health_full.png");
    healthFill = fill.get();
    auto icon = engine::Sprite::createWithFrameName(isPlayer ? "heart.png" : "skull.png");
    if (isPlayer) {
        healthFill->setAnchorPoint({0.0f, 0.5f});
        healthFill->setPosition(17, size.height / 2);
        icon->setPosition(5, size.height / 2);
    } else {
        healthFill->setAnchorPoint({1.0f, 0.5f});
        healthFill->setPosition(size.width - 17, size.height / 2);
        icon->setPosition(size.width - 5, size.height / 2);
    }
    // Six- and seven-digit health from about challenge 10,000: the numbers shrink to stay
    // clear of the icons, whichever end this gauge has its own at.
    const float iconReach = std::min(icon->getPositionX(), size.width - icon->getPositionX()) +
                            icon->getContentSize().width / 2;
    constexpr float kClearance = 6;
    labelRoom_ = size.width - 2 * (iconReach + kClearance);
    addChild(icon, 10);
    healthFill->setScaleX(0.0f);
    addChild(fill, 0);

    auto label = engine::Label::createWithTTF(kRestingText, "fonts/wendy.ttf", 40);
    valueLabel = label.get();
    valueLabel->setPosition(size.width / 2, size.height / 2);
    addChild(label, 0);

    scheduleUpdate();
}

void HeathBar::update(float) {
    if (!isRunning) return;
    if (displayedValue < currentValue)
        displayedValue += 1.0f;
    else if (displayedValue > currentValue)
        displayedValue -= 1.0f;
    healthFill->setScaleX(displayedValue / maxValue);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(currentValue),
                  static_cast<int>(maxValue));
    // Formatted every frame, set only on a change: an idle frame allocates nothing.
    if (std::strcmp(text, valueLabel->getString().c_str()) == 0) return;
    valueLabel->setString(text);
    LabelFit::fitWidth(*valueLabel, labelRoom_);
}

void HeathBar::start() { isRunning = true; }

void HeathBar::reset(int value) {
    isRunning = false;
    valueLabel->setString(kRestingText);
    LabelFit::fitWidth(*valueLabel, labelRoom_);
    maxValue = static_cast<float>(value);
    currentValue = static_cast<float>(value);
    displayedValue = 0.0f;
}

void HeathBar::setNewValues(int newMaxValue, int newCurrentValue) {
    maxValue = static_cast<float>(newMaxValue);
    currentValue = static_cast<float>(newCurrentValue);
}

void HeathBar::describe(engine::Properties& props) const {
    Sprite::describe(props);
    props.add("currentValue", currentValue);
    props.add("maxValue", maxValue);
    props.add("displayedValue", displayedValue);
    props.add("isRunning", isRunning);
}
