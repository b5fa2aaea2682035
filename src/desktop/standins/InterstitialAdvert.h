// A full-screen advert between moments of play, closed by the player with its close
// button. While it shows, no touch reaches the game.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace desktop {

class InterstitialAdvert : public engine::Node {
public:
    // `onClosed` runs after the advert has left the screen.
    static engine::RefPtr<InterstitialAdvert> create(engine::Size screen,
                                                     std::function<void()> onClosed);
    void close();
    std::string className() const override { return "InterstitialAdvert"; }

private:
    InterstitialAdvert(engine::Size screen, std::function<void()> onClosed);

    std::function<void()> onClosed_;
    bool closed_ = false;
};

}  // namespace desktop
