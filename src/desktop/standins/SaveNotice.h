// The notice that the player's progress is not being kept: the data folder refused a save,
// or the leaderboard file did.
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
    static constexpr const char* kTitle = "PROGRESS IS NOT BEING SAVED";
    static constexpr const char* kWhereLine =
        "the data folder cannot be written; the terminal names it";
    static constexpr const char* kBestTitle = "YOUR SCORES ARE NOT BEING SAVED";
    static constexpr const char* kBestLine =
        "the leaderboard file cannot be written; the terminal names it";

    // The folder's notice by default; the leaderboard's with its own two lines.
    static engine::RefPtr<SaveNotice> create(engine::Size screen, const char* title = kTitle,
                                             const char* line = kWhereLine);
    std::string className() const override { return "SaveNotice"; }

private:
    SaveNotice(engine::Size screen, const char* title, const char* line);
};

}  // namespace desktop
