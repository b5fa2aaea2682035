// The notice that the player's progress is not being kept: the data folder refused a save.
// Shown once, at the foot of the screen over the banner's place; it takes no touches and
// goes by itself. The folder itself is named in the terminal, in its own letters.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace desktop {

class SaveNotice : public engine::Node {
public:
    static constexpr double kSeconds = 8;
    static constexpr float kWidth = 900;
    static constexpr float kHeight = 50;
    static constexpr float kBottom = 4;
    static constexpr const char* kWhereLine =
        "the data folder cannot be written; the terminal names it";

    static engine::RefPtr<SaveNotice> create(engine::Size screen);
    std::string className() const override { return "SaveNotice"; }

private:
    explicit SaveNotice(engine::Size screen);
};

}  // namespace desktop
