// What a store has learnt of its lock file in this session. A lock still taken after the
// longest wait is held by a process that stopped (a debugger, SIGSTOP) and may stay so: waiting
// for it at every save would stall the game each time, so later saves try it once and go on.
// A failure already said is not said again until the lock has been had.
#pragma once

#include <chrono>

#include "engine/store/FileLock.h"

namespace engine {

class LockHistory {
public:
    // How long the next lock may wait.
    std::chrono::milliseconds nextWait() const;
    // Takes in what a lock met; true when its failure is news for the log.
    bool isNews(const FileLock& lock);

private:
    bool stuck_ = false;
    FileLock::Failure said_ = FileLock::Failure::None;
};

}  // namespace engine
