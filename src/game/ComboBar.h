// The combo gauge: fills by fifths toward the combo count, loops a charge effect while full
// and shows the count beside it. The play screen writes the count; the gauge only shows it.
#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Properties;
}

class ComboBar : public engine::Sprite {
public:
    // The gauge is full, and a tap on it releases the combo strike, from this count on;
    // the count itself goes past it.
    static constexpr int kCapacity = 5;

    ComboBar();

    void update(float dt) override;
    bool isFull() const { return comboCount >= kCapacity; }

    void describe(engine::Properties& props) const override;

    int comboCount = 0;
    int displayedCount = 0;
    engine::Label* countLabel = nullptr;  // children
    engine::Sprite* energyFill = nullptr;
    engine::Sprite* chargeFullEffect = nullptr;
};
