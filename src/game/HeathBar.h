// A fighter's health gauge: a fill that slides one point per frame toward the health, and
// the numbers current/maximum, or "? / ?" while it rests between fighters.
#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Properties;
}

class HeathBar : public engine::Sprite {
public:
    // The hero's gauge has its heart on the left, the enemy's its skull on the right; each
    // fill shrinks toward its icon.
    explicit HeathBar(bool isPlayer);

    void update(float dt) override;
    void start();
    // Rests the gauge for a new fighter; the fill keeps its scale until start().
    void reset(int value);
    void setNewValues(int maxValue, int currentValue);

    void describe(engine::Properties& props) const override;

    engine::Sprite* healthFill = nullptr;  // child
    float currentValue = 0.0f;
    float maxValue = 0.0f;
    float displayedValue = 0.0f;
    engine::Label* valueLabel = nullptr;  // child
    bool isRunning = false;

private:
    float labelRoom_ = 0.0f;  // how wide the numbers may be between the icon and the far end
};
