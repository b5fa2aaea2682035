// The player's switches and run count, kept in the engine's settings store, plus the last
// run's result on its way from the play screen to the result screen.
#pragma once

class SessionData {
public:
    bool isSoundOn = true;
    bool isMusicOn = true;
    int enemiesSlain = 0;  // not persisted
    int highestCombo = 0;  // not persisted
    bool firstTimePlayGame = true;
    int timePlayGame = 0;  // wraps from 10000 to 1

    // Not owning: the object is made by the first getInstance() and lives until the next
    // destroyInstance() or the end of the process.
    static SessionData* instance;

    static SessionData* getInstance();
    // Frees the object, so that the next getInstance() reads the store afresh. Every boot
    // calls it, since each boot brings a new engine and store; so do the tests that change
    // the stored file under a running game.
    static void destroyInstance();

    // Each change is stored and flushed before it returns.
    bool changeSoundStatus();
    bool changeMusicStatus();
    void updateFirstTime();
    void updateTimePlay();
    // The button click, when sound is on.
    void playSoundBtn();
    // Any effect once, when sound is on: the one switch every sound of the game obeys.
    void playEffect(const char* file) const;

private:
    SessionData();
    // The stored run count, or 0 when it is absent or outside 0..10000.
    static int readRunCount();
};
