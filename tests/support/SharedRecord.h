// A record in memory shared with the children this process forks, so that what a child
// counted is there for the parent to read even when the child is killed mid-step.
#pragma once

#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace varnok_test {

template <class T>
class SharedRecord {
    static_assert(std::is_trivially_destructible_v<T>, "the record is unmapped, never destroyed");

public:
    SharedRecord() {
        void* shared =
            mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED)
            throw std::runtime_error(std::string("cannot map shared memory: ") +
                                     std::strerror(errno));
        record_ = new (shared) T{};
    }
    ~SharedRecord() { munmap(record_, sizeof(T)); }
    SharedRecord(const SharedRecord&) = delete;
    SharedRecord& operator=(const SharedRecord&) = delete;

    T* get() const { return record_; }
    T* operator->() const { return record_; }
    T& operator*() const { return *record_; }

private:
    T* record_ = nullptr;
};

}  // namespace varnok_test
