// How the monkey's host answers.
#include "monkey/HostReplies.h"

#include <algorithm>

#include "platform/AppManager.h"

namespace monkey {

// A random draw decides the fate of each answer the host reports: delivered now, held in a list
// for a later event, both, or dropped. deliverDue sets the current event number and empties the
// list of what has come due, so it has to be called as events advance. Unasked answers bypass the
// list. The hooks from reports() point back here, so this object must outlive their use.
HostReplies::HostReplies(std::mt19937& random) : random_(random) {}

desktop::StandIns::VideoReports HostReplies::reports() {
    return {[this] { onHostAnswer(Answer::VideoComplete); },
            [this] { onHostAnswer(Answer::GameOver); }};
}

const char* HostReplies::name(Answer answer) {
    return answer == Answer::VideoComplete ? "videoComplete" : "gameOver";
}

void HostReplies::deliver(Answer answer) {
    if (answer == Answer::VideoComplete)
        Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
    else
        Java_com_app_manager_AndroidManager_gameOver(nullptr, nullptr);
}

// Out of 100: 55 at once, 15 twice, 20 late, 10 never. The second answer of a pair also waits 1 to
// 300 events, but is tallied only under twice.
void HostReplies::onHostAnswer(Answer answer) {
    const int roll = std::uniform_int_distribution<int>(1, 100)(random_);
    auto later = [this] { return event_ + std::uniform_int_distribution<long>(1, 300)(random_); };
    if (roll <= 55) {
        ++atOnce_;
        deliver(answer);
    } else if (roll <= 70) {
        ++twice_;
        deliver(answer);
        held_.push_back({answer, later()});
    } else if (roll <= 90) {
        ++late_;
        held_.push_back({answer, later()});
    } else {
        ++never_;
    }
}

void HostReplies::deliverDue(long event) {
    // Set before delivering, so an answer held during the loop below is due at the next event at
    // the earliest.
    event_ = event;
    // An answer may make the host ask again, which adds to the list: take the due ones out first.
    std::vector<Held> due;
    // Keeps list order on both sides: at event 10, dues 12, 9, 10 leave 12 held and deliver 9,
    // then 10.
    auto split = std::stable_partition(held_.begin(), held_.end(),
                                       [event](const Held& h) { return h.dueEvent > event; });
    due.assign(split, held_.end());
    held_.erase(split, held_.end());
    for (const Held& h : due) deliver(h.answer);
}

std::string HostReplies::deliverUnasked() {
    // Counts calls, so a doubled answer still adds one.
    ++unasked_;
    const Answer answer = std::uniform_int_distribution<int>(0, 1)(random_) ? Answer::VideoComplete
                                                                            : Answer::GameOver;
    const bool twice = std::uniform_int_distribution<int>(1, 4)(random_) == 1;
    deliver(answer);
    if (twice) deliver(answer);
    return std::string(name(answer)) + (twice ? " twice" : "");
}

std::string HostReplies::tally() const {
    return "atOnce:" + std::to_string(atOnce_) + ",twice:" + std::to_string(twice_) +
           ",late:" + std::to_string(late_) + ",never:" + std::to_string(never_) +
           ",unasked:" + std::to_string(unasked_);
}

}  // namespace monkey
