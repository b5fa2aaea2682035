// The notice that the player's progress is not being kept: the data folder refused a save.
// Shown once, at the foot of the screen over the banner's place; it takes no touches and
// goes by itself.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace desktop {

class SaveNotice : public engine::Node {
public:
    static constexpr double kSeconds = 8;

    static engine::RefPtr<SaveNotice> create(engine::Size screen, const std::string& folder);
    std::string className() const override { return "SaveNotice"; }

private:
    SaveNotice(engine::Size screen, const std::string& folder);
};

}  // namespace desktop
