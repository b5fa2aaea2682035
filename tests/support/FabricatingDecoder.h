// A picture decoder that reads only a PNG's size from its header and fabricates blank
// pixels, so sheets load with their real sizes without any image library.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace varnok_test {

class FabricatingDecoder : public engine::ImageDecoder {
public:
    // Throws ResourceError naming the path when it is missing or not a PNG.
    engine::Image decode(const std::string& path) override;
    // Writes the PNG signature and the size only; remembers the path.
    bool writePng(const engine::Image& image, const std::string& path, std::string& error) override;
    const std::vector<std::string>& saved() const { return saved_; }

private:
    std::vector<std::string> saved_;
};

}  // namespace varnok_test
