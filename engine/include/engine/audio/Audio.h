// Sound effects and looping background music. Every request is also recorded, so tests can
// see which effects and music were asked for, whatever the device does with them.
#pragma once

#include <deque>
#include <map>
#include <string>

namespace engine {

struct AudioRequest {
    enum class Kind { PreloadEffect, PlayEffect, StopAllEffects, PlayMusic, StopMusic, CheckFile };
    Kind kind;
    std::string file;  // empty for the stop requests
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

class Audio {
public:
    virtual ~Audio() = default;

    // A missing or undecodable file is logged with its name; the game goes on.
    virtual void preloadEffect(const std::string& file) = 0;
    virtual int playEffect(const std::string& file, bool loop, float pitch, float pan,
                           float gain) = 0;
    virtual void stopAllEffects() = 0;
    // Starts `file` from its beginning.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // Stops the music and keeps the track loaded.
    virtual void stopBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    // Reads `file` through, once, and keeps it among the unusable files when it is missing,
    // empty, cut short or no sound at all; true when it can be played. Checking every sound
    // at launch finds a damaged installation before the player starts.
    virtual bool checkFile(const std::string& file) = 0;

    // The most recent requests, oldest first; only the last kKeptRequests are kept, so the
    // record cannot grow with play.
    static constexpr size_t kKeptRequests = 4096;
    const std::deque<AudioRequest>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

    // Sound files that were asked for but could not be used (missing or undecodable), with
    // the reason. The game goes on without them; a host may refuse a damaged installation.
    const std::map<std::string, std::string>& unusableFiles() const { return unusable_; }

protected:
    void reportUnusable(const std::string& file, const std::string& reason) {
        unusable_.emplace(file, reason);
    }
    void record(AudioRequest r) {
        if (requests_.size() == kKeptRequests) requests_.pop_front();
        requests_.push_back(std::move(r));
    }

private:
    std::deque<AudioRequest> requests_;
    std::map<std::string, std::string> unusable_;
};

}  // namespace engine
