// The settings singleton on the engine's store. The store is looked up at every call, as a
// test replaces the whole engine between cases.
#include "game/SessionData.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/Sounds.h"

namespace {

constexpr int kMaxRunCount = 10000;

std::unique_ptr<SessionData>& holder() {
    static std::unique_ptr<SessionData> object;
    return object;
}

engine::KeyValueStore& store() { return engine::Engine::current().store(); }

}  // namespace

SessionData* SessionData::instance = nullptr;

SessionData::SessionData() {
    // Reads only: keys that were never changed stay absent from the file.
    isSoundOn = store().getBool("isSoundOn", true);
    isMusicOn = store().getBool("isMusicOn", true);
    firstTimePlayGame = store().getBool("firstTimePlayGame", true);
    timePlayGame = readRunCount();
    enemiesSlain = 0;
    highestCombo = 0;
}

int SessionData::readRunCount() {
    const int stored = store().getInt("timePlayGame", 0);
    if (stored >= 0 && stored <= kMaxRunCount) return stored;
    // An edited file: counting on from there would stay negative or overflow, so the count
    // starts again as on a fresh install.
    engine::logError("settings: \"timePlayGame\" is %d, outside 0..%d; it is read as never set",
                     stored, kMaxRunCount);
    return 0;
}

SessionData* SessionData::getInstance() {
    if (!instance) {
        holder().reset(new SessionData());
        instance = holder().get();
    }
    return instance;
}

void SessionData::destroyInstance() {
    instance = nullptr;
    holder().reset();
}

bool SessionData::changeSoundStatus() {
    isSoundOn = !isSoundOn;
    store().setBool("isSoundOn", isSoundOn);
    store().flush();
    return isSoundOn;
}

bool SessionData::changeMusicStatus() {
    isMusicOn = !isMusicOn;
    store().setBool("isMusicOn", isMusicOn);
    store().flush();
    return isMusicOn;
}

void SessionData::updateFirstTime() {
    firstTimePlayGame = false;
    store().setBool("firstTimePlayGame", false);
    store().flush();
}

// Another game on the same data folder counts its runs too: the store adds this run to the
// count the file holds when it writes, and the field takes what was written.
void SessionData::updateTimePlay() {
    store().changeInt("timePlayGame", 0, [](int count) {
        if (count < 0 || count > kMaxRunCount) count = 0;  // as readRunCount reads it
        return count >= kMaxRunCount ? 1 : count + 1;
    });
    store().flush();
    timePlayGame = store().getInt("timePlayGame", timePlayGame);
}

void SessionData::playSoundBtn() { playEffect(Sounds::kClick); }

void SessionData::playEffect(const char* file) const {
    if (isSoundOn) engine::Engine::current().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
