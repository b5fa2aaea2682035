// The host-call table: registered methods answer with their arguments in order, unknown ones
// do nothing, and the record of calls stays bounded however long a session runs.
#include <gtest/gtest.h>

#include "engine/hostcalls/HostCallTable.h"

namespace engine {
namespace {

TEST(HostCallTableTest, AnswersOnlyTheExactClassMethodAndSignature) {
    HostCallTable table;
    std::vector<HostArg> received;
    table.registerMethod("a/B", "score", "(Ljava/lang/String;I)V",
                         [&](const std::vector<HostArg>& args) { received = args; });

    EXPECT_TRUE(
        table.callStaticVoid("a/B", "score", "(Ljava/lang/String;I)V", {std::string("id"), 120}));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(std::get<std::string>(received[0]), "id");
    EXPECT_EQ(std::get<int>(received[1]), 120);

    EXPECT_FALSE(table.callStaticVoid("a/B", "score", "(I)V", {120}));
    EXPECT_FALSE(
        table.callStaticVoid("a/C", "score", "(Ljava/lang/String;I)V", {std::string("id"), 1}));
    ASSERT_EQ(table.calls().size(), 3u);
    EXPECT_TRUE(table.calls()[0].found);
    EXPECT_FALSE(table.calls()[2].found);
}

TEST(HostCallTableTest, KeepsOnlyTheMostRecentCalls) {
    HostCallTable table;
    for (int i = 0; i < static_cast<int>(HostCallTable::kKeptCalls) + 10; ++i) {
        table.callStaticVoid("a/B", "tick", "(I)V", {i});
    }
    ASSERT_EQ(table.calls().size(), HostCallTable::kKeptCalls);
    EXPECT_EQ(std::get<int>(table.calls().front().args[0]), 10);
    EXPECT_EQ(std::get<int>(table.calls().back().args[0]),
              static_cast<int>(HostCallTable::kKeptCalls) + 9);
}

}  // namespace
}  // namespace engine
