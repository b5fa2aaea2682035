// The host's answers on the rewarded video as a misbehaving host gives them: at once, twice,
// late (some events on, perhaps after the play screen has gone) or never. Each answer is
// what the host's native callback does, on the main thread.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "desktop/standins/StandIns.h"

namespace monkey {

class HostReplies {
public:
    enum class Answer { VideoComplete, GameOver };

    explicit HostReplies(std::mt19937& random);

    // Hooked into the desktop host in place of its direct calls of the native callbacks.
    desktop::StandIns::VideoReports reports();
    // Delivers the answers held back until this event.
    void deliverDue(long event);
    // An answer nobody asked for, or one more of an answer already given; says which.
    std::string deliverUnasked();
    static void deliver(Answer answer);
    static const char* name(Answer answer);

    // What happened to the host's answers so far, for the summary.
    std::string tally() const;

private:
    struct Held {
        Answer answer;
        long dueEvent;
    };

    void onHostAnswer(Answer answer);

    std::mt19937& random_;
    long event_ = 0;
    std::vector<Held> held_;
    long atOnce_ = 0, twice_ = 0, late_ = 0, never_ = 0, unasked_ = 0;
};

}  // namespace monkey
