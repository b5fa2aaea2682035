// Small helpers every screen shares: frame animations from numbered frames, the two random
// sources, the one-after-another sheet preloader, scene changes and a few geometry bits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

class Ultils {
public:
    // Frames "<prefix>1.png" .. "<prefix><count>.png"; throws engine::ResourceError naming
    // the first frame no sheet has registered.
    static engine::RefPtr<engine::Animate> getAnimation(const std::string& prefix, int count,
                                                        float delay, int loops);

    // Both bounds included; needs min <= max.
    static int getRandomNumber(int min, int max);
    // From a up to b in single precision; b itself only through rounding of the draw.
    static float randomFloatBetween(float a, float b);
    // Makes both random sources repeat a run (replays, `--seed`); without it the integer
    // source differs on every start and the float source starts from its fixed seed.
    static void seedRandom(uint32_t seed);

    // Loads the sheets one after another, then calls `done` once. The layer is held weakly:
    // if it goes away while a sheet is loading, the chain ends quietly without calling back.
    static void preLoadSpriteFrameCacheFromList(engine::Layer* layer,
                                                std::vector<std::string> names,
                                                const std::function<void()>& done);
    static void addImageAsync(engine::Layer* layer, std::vector<std::string> names, int index,
                              const std::function<void()>& callback);
    // The same step, synchronously.
    static void addSpriteFrameCache(engine::Layer* layer, const std::string& name);

    static void changeScene(const engine::RefPtr<engine::Scene>& scene);  // 0.7 s fade
    static void changeSceneWithAnimationBottomUp(
        const engine::RefPtr<engine::Scene>& scene);  // 0.7 s split rows

    // A 0.25 s up-and-down shake that ends where it began.
    static void vibrateScreen(engine::Node* node);
    // The running scene as "screenshot.png" in the writable folder.
    static void captureScreen();
    // Stops every effect, then plays `file` once; ignores the sound switch.
    static void playSound(const std::string& file);

    static std::string convertIntToClock(int seconds);  // 605 -> "10:05"
    static float distanceBetween2Point(engine::Vec2 p, engine::Vec2 q);
    static float getTriangleArea(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
    // 0 up, 1 left, 2 right, 3 down (y up); the diagonals fall as the comparisons order them.
    static int convertToDirection(engine::Vec2 v);
};
