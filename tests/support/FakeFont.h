// A font with made-up but predictable metrics: each byte is half the size wide.
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace varnok_test {

class FakeFont : public engine::Font {
public:
    FakeFont(std::string path, float size) : path_(std::move(path)), size_(size) {}
    engine::Size measure(const std::string& utf8) override {
        return {static_cast<float>(utf8.size()) * size_ / 2, size_};
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    float size_;
};

}  // namespace varnok_test
