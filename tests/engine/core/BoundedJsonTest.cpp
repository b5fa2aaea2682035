// Stored JSON read with its nesting counted first: documents up to the limit read as they
// are, deeper ones are refused by their depth, broken ones as broken, and brackets inside
// strings count for nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/BoundedJson.h"

namespace engine::testing {
namespace {

std::string arrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string objects(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += "{\"a\":";
    return text + "1" + std::string(depth, '}');
}

struct Document {
    const char* name;
    std::string text;
    const char* error;  // empty: read
};

void PrintTo(const Document& c, std::ostream* out) { *out << c.name; }

class BoundedJsonTest : public ::testing::TestWithParam<Document> {};

TEST_P(BoundedJsonTest, ReadsWithinTheLimitAndSaysWhyNotBeyond) {
    const BoundedJson::Result result = BoundedJson::parse(GetParam().text);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(result.document.is_discarded(), !result.error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, BoundedJsonTest,
    ::testing::Values(
        Document{"Achievements", R"({"earned": ["A", "B"]})", ""},
        Document{"AtTheLimit", arrays(BoundedJson::kMaxDepth), ""},
        Document{"OneBeyond", arrays(BoundedJson::kMaxDepth + 1), "nests deeper than 16 levels"},
        Document{"ObjectsAtTheLimit", objects(BoundedJson::kMaxDepth), ""},
        Document{"ObjectsBeyond", objects(BoundedJson::kMaxDepth + 1),
                 "nests deeper than 16 levels"},
        Document{"Deep500000", arrays(500000), "nests deeper than 16 levels"},
        Document{"BracketsInAString", "{\"a\": \"" + std::string(100, '[') + "\\\"\"}", ""},
        Document{"Broken", "{\"a\": tru", "is not valid JSON"},
        Document{"TrailingData", "{} {}", "is not valid JSON"},
        Document{"Empty", "", "is not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
