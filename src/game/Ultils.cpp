// Shared helpers. The two random sources are the only state here: the integer source is
// seeded from the device's entropy, the float source starts from its fixed default seed.
#include "game/Ultils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/scene/BatchNode.h"
#include "engine/scene/RenderTexture.h"

namespace {

// Sheet loading turns a name into a picture and a plist, registers the frames and hangs a batch
// node for the texture on the layer, either step by step as each picture arrives or in one
// blocking call. getAnimation looks frames up in that same cache, so the sheets must be in before
// it is called. Scene changes, captures and sounds go through the current engine, while the clock,
// distance, area and direction helpers are pure arithmetic.
constexpr int kBatchCapacity = 29;
constexpr float kSceneChangeSeconds = 0.7f;

// Built on the first draw or on seedRandom, whichever comes first; the device's entropy is read
// just that once, and a later seed() replaces the whole state.
std::mt19937& integerSource() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}

void addBatchNodeFor(engine::Layer* layer, engine::Texture* texture) {
    layer->addChild(engine::BatchNode::create(texture, kBatchCapacity));
}

}  // namespace

engine::RefPtr<engine::Animate> Ultils::getAnimation(const std::string& prefix, int count,
                                                     float delay, int loops) {
    auto& cache = engine::Engine::current().frames();
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames;
    // A negative count would turn into a huge unsigned size here, so it is held at 0; the loop
    // then adds no frames.
    frames.reserve(count > 0 ? count : 0);
    for (int i = 1; i <= count; ++i)
        frames.push_back(engine::RefPtr<engine::SpriteFrame>::retain(
            cache.frameOrThrow(prefix + std::to_string(i) + ".png", "Ultils::getAnimation")));
    auto animation = engine::Animation::create(std::move(frames), delay, 1);
    animation->setLoops(loops);
    return engine::Animate::create(animation.get());
}

// The width is computed unsigned because max - min can overflow an int. For -2 .. 3 the range is
// 6; a draw of 10 gives offset 4 and the result 2.
int Ultils::getRandomNumber(int min, int max) {
    const uint32_t u = integerSource()();
    const uint32_t range = static_cast<uint32_t>(max) - static_cast<uint32_t>(min) + 1u;
    // A range of 2^32 wraps to 0: every value is then in range already.
    const uint32_t offset = range == 0 ? u : u % range;
    return static_cast<int>(static_cast<uint32_t>(min) + offset);
}

float Ultils::randomFloatBetween(float a, float b) {
    // lrand48 gives 0 .. 2^31 - 1, but a float this large moves in steps of 128, so draws from
    // 2147483584 up round to 2^31 and the quotient becomes exactly 1.
    const float r = static_cast<float>(lrand48());
    return r / 2147483648.0f * (b - a) + a;
}

void Ultils::seedRandom(uint32_t seed) {
    integerSource().seed(seed);
    srand48(static_cast<long>(seed));
}

void Ultils::preLoadSpriteFrameCacheFromList(engine::Layer* layer, std::vector<std::string> names,
                                             const std::function<void()>& done) {
    // The list needs at least one name: an index outside it ends the chain without running the
    // callback.
    std::function<void()> callback = [done] { done(); };
    addImageAsync(layer, std::move(names), 0, callback);
}

void Ultils::addImageAsync(engine::Layer* layer, std::vector<std::string> names, int index,
                           const std::function<void()>& callback) {
    const bool inList = index >= 0 && index < static_cast<int>(names.size());
    engine::log("Load %s", inList ? names[index].c_str() : "");
    if (!inList) return;
    const std::string picture = names[index] + ".png";
    // Weak: a screen left before its sheets are in must not be called back.
    engine::WeakRef<engine::Layer> weakLayer(layer);
    // The lambda keeps its own copies of the list and the callback, since the picture may arrive
    // after this call has returned.
    engine::Engine::current().textures().addImageAsync(
        picture,
        [weakLayer, names, index, callback](engine::Texture* texture) {
            engine::Layer* target = weakLayer.get();
            // Checked before anything else because the callback may hold a bare pointer to the
            // layer, as the tutorial's does; the rest of the list is dropped too.
            if (!target) return;
            engine::Engine::current().frames().addSpriteFramesWithFile(names[index] + ".plist",
                                                                       texture);
            addBatchNodeFor(target, texture);
            // The next sheet is requested only once this one's frames are registered. With two
            // names, index 0 starts index 1, and index 1 runs the callback.
            if (index + 1 < static_cast<int>(names.size()))
                addImageAsync(target, names, index + 1, callback);
            else
                callback();
        },
        "Ultils::addImageAsync");
}

void Ultils::addSpriteFrameCache(engine::Layer* layer, const std::string& name) {
    auto& engine = engine::Engine::current();
    engine.frames().addSpriteFramesWithFile(name + ".plist");
    auto texture = engine.textures().addImage(name + ".png");
    addBatchNodeFor(layer, texture.get());
}

void Ultils::changeScene(const engine::RefPtr<engine::Scene>& scene) {
    engine::Engine::current().director().replaceSceneWithFade(scene, kSceneChangeSeconds);
}

void Ultils::changeSceneWithAnimationBottomUp(const engine::RefPtr<engine::Scene>& scene) {
    engine::Engine::current().director().replaceSceneWithSplitRows(scene, kSceneChangeSeconds);
}

void Ultils::vibrateScreen(engine::Node* node) {
    using engine::MoveBy;
    using engine::Vec2;
    // The moves are relative, so the node may stand anywhere: its offsets run 5, -5, 5, -5, 5, 0.
    // Changing one step means rebalancing the others, or the node drifts with each shake.
    node->runAction(engine::Sequence::make(
        MoveBy::create(0.025, Vec2(0, 5)), MoveBy::create(0.05, Vec2(0, -10)),
        MoveBy::create(0.05, Vec2(0, 10)), MoveBy::create(0.05, Vec2(0, -10)),
        MoveBy::create(0.05, Vec2(0, 10)), MoveBy::create(0.025, Vec2(0, -5))));
}

void Ultils::captureScreen() {
    auto& director = engine::Engine::current().director();
    const int width = static_cast<int>(director.getWinSize().width);
    const int height = static_cast<int>(director.getWinSize().height);
    auto target = engine::RenderTexture::create(width, height);
    // Centred on half its size, so the picture covers the window from corner to corner.
    target->setPosition(width / 2.0f, height / 2.0f);
    target->begin();
    if (engine::Scene* running = director.getRunningScene()) target->visitNode(*running);
    target->end();
    target->saveToFile("screenshot.png");
}

void Ultils::playSound(const std::string& file) {
    auto& audio = engine::Engine::current().audio();
    audio.stopAllEffects();
    audio.playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// Minutes are not folded into hours: 65 gives "01:05" and 3600 gives "60:00".
std::string Ultils::convertIntToClock(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds - minutes * 60;
    char text[32];
    std::snprintf(text, sizeof text, minutes < 10 ? "0%d:" : "%d:", minutes);
    std::string clock = text;
    std::snprintf(text, sizeof text, rest < 10 ? "0%d" : "%d", rest);
    return clock + text;
}

float Ultils::distanceBetween2Point(engine::Vec2 p, engine::Vec2 q) {
    const float dx = p.x - q.x;
    const float dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Half the absolute cross sum, so the corners may come in either turning order; (0,0), (4,0),
// (0,3) gives 12 / 2 = 6, and three points on one line give 0.
float Ultils::getTriangleArea(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    return std::fabs(a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y)) / 2.0f;
}

// The lines y = x and y = -x cut the plane into four quarters. Both comparisons are strict, so
// (1,1) counts as right, (-1,1) as left, and (-1,-1) and (1,-1) as down. The zero vector is caught
// first, as it would otherwise come out as down.
int Ultils::convertToDirection(engine::Vec2 v) {
    if (v.x == 0.0f && v.y == 0.0f) return 0;
    const bool aboveRising = v.y - v.x > 0.0f;
    const bool aboveFalling = v.x + v.y > 0.0f;
    if (aboveRising) return aboveFalling ? 0 : 1;
    return aboveFalling ? 2 : 3;
}
