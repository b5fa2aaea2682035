// A sampled row must hold, pixel for pixel, the source pixel that the walk names for it,
// however the row is stepped (eight at a time where the processor shuffles them, one at a time
// for the rest): every length around a step's, from the row's start or its middle.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/NearestSampling.h"

namespace engine::testing {
namespace {

struct SampleCase {
    const char* name;
    int from, to, first, count;
};

TEST(NearestSamplingTest, EachSampledPixelIsTheSourcePixelTheWalkNames) {
    const SampleCase cases[] = {
        {"twice the size", 100, 200, 0, 200},
        {"grown by an odd factor", 37, 83, 0, 83},
        {"shrunk", 90, 72, 0, 72},
        {"from the middle, one short of a step", 60, 135, 41, 7},
        {"a step exactly", 60, 135, 13, 8},
        {"one past a step", 60, 135, 100, 9},
        {"two steps and a bit, to the row's end", 50, 97, 80, 17},
        {"one pixel", 5, 3, 2, 1},
        {"a row far wider than the screen", 3000, 7001, 0, 7001},
    };
    for (const SampleCase& c : cases) {
        // Each source pixel's bytes are its own column, so a wrong column shows.
        std::vector<uint32_t> source(static_cast<size_t>(c.from));
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<uint32_t>(i) * 2654435761u;
        std::vector<uint32_t> out(static_cast<size_t>(c.count) + 1, 0xdeadbeef);
        const NearestSampling walk(c.from, c.to);
        walk.sampleRow(reinterpret_cast<const uint8_t*>(source.data()), c.first, c.count,
                       reinterpret_cast<uint8_t*>(out.data()));
        for (int i = 0; i < c.count; ++i) {
            const int column = walk.sourceOf(c.first + i);
            ASSERT_LT(column, c.from) << c.name;
            ASSERT_EQ(out[static_cast<size_t>(i)], source[static_cast<size_t>(column)])
                << c.name << ", drawn pixel " << c.first + i;
        }
        EXPECT_EQ(out.back(), 0xdeadbeef) << c.name << ": written past the row";
    }
}

}  // namespace
}  // namespace engine::testing
