// ScreenTest: the engine fixture with a fresh SessionData per test and the few questions
// every screen test asks: which screen runs, what a tap on a picture does, what was heard.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/hostcalls/HostCallTable.h"
#include "engine/scene/Layer.h"

class ScreenTest : public EngineTest {
protected:
    // The running scene's screen layer, or null when it is not a T.
    template <class T>
    T* runningScreen() {
        return dynamic_cast<T*>(topLayer());
    }
    engine::Layer* topLayer();

    // The sheets the home screen leaves cached, which the settings and tutorial rely on.
    void loadInterfaceSheets();
    // Runs varnokMain and the engine's launch at the given calendar time, then settles.
    void launchAt(std::time_t now);
    // Steps until loads and fades are over; fails the test if they never are.
    void settle();
    // Taps the centre of the first visible node showing this picture or text.
    void tapOn(const std::string& frameOrText);
    engine::Vec2 centreOf(const std::string& frameOrText);

    int effectsPlayed(const std::string& file);
    int musicStarts();
    int musicStops();
    // Host calls of these methods only, oldest first.
    std::vector<engine::HostCallTable::Call> hostCalls(std::initializer_list<std::string> methods);
    // The stored value as a new process would read it from the settings file.
    bool storedBool(const std::string& key, bool defaultValue);

    static constexpr const char* kClick = "sounds/click.mp3";
    static constexpr const char* kMusic = "sounds/background.mp3";
};
