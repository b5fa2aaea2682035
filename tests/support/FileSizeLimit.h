// A disk that takes only so many bytes per file, for one scope: the process's file size
// limit is lowered (writes past it fail with EFBIG instead of raising SIGXFSZ), which any
// user can do and which touches no real disk. The old limit comes back on destruction.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace varnok_test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

private:
    struct rlimit old_ {};
    void (*oldHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

}  // namespace varnok_test
