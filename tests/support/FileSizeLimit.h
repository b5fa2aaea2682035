// A disk that takes only so many bytes per file, for one scope: the process's file size
// limit is lowered, which any user can do and which touches no real disk; a child started
// meanwhile inherits it. A write past it raises SIGXFSZ, as under `ulimit -f`: the code under
// test must cope with that itself. The old limit comes back on destruction.
#pragma once

#include <sys/resource.h>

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
    bool active_ = false;
};

}  // namespace varnok_test
