// A lock's history: patience once, then one try.
#include "engine/store/LockHistory.h"

namespace engine {

std::chrono::milliseconds LockHistory::nextWait() const {
    return stuck_ ? std::chrono::milliseconds(0) : FileLock::kLongestWait;
}

// After a held lock, StillLocked twice in a row gives true, then false. Taking the lock again
// resets both the silence and the zero wait.
bool LockHistory::isNews(const FileLock& lock) {
    if (lock.held()) {
        stuck_ = false;
        said_ = FileLock::Failure::None;
        return false;
    }
    if (lock.failure() == FileLock::Failure::StillLocked) stuck_ = true;
    if (lock.failure() == said_) return false;
    said_ = lock.failure();
    return true;
}

}  // namespace engine
