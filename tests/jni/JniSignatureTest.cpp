// Host-call signatures: which are accepted, and which arguments fit them.
#include <gtest/gtest.h>

#include "hostcalls/JniSignature.h"

namespace {

using engine::JniSignature;
using Param = JniSignature::Param;

// Each accepted form is pinned by its exact parameter list, in order. An empty list is still a
// successful parse, so a method without parameters differs from a refused signature.
TEST(JniSignatureTest, ReadsTheParametersOfVoidMethods) {
    EXPECT_EQ(JniSignature::parse("()V")->params(), std::vector<Param>{});
    EXPECT_EQ(JniSignature::parse("(I)V")->params(), std::vector<Param>{Param::Int});
    EXPECT_EQ(JniSignature::parse("(Ljava/lang/String;II)V")->params(),
              (std::vector<Param>{Param::String, Param::Int, Param::Int}));
}

TEST(JniSignatureTest, RefusesWhatAHostCallCannotPass) {
    // The refusals cover a missing or non-void return, a long, a class other than String, an
    // unclosed class name, a missing parenthesis and trailing text.
    for (const char* signature : {"", "()", "()I", "(J)V", "(Ljava/lang/Object;)V",
                                  "(Ljava/lang/String)V", "I)V", "(I)V trailing"}) {
        EXPECT_FALSE(JniSignature::parse(signature)) << signature;
    }
}

TEST(JniSignatureTest, NamesArgumentsThatDoNotFit) {
    const JniSignature s = *JniSignature::parse("(Ljava/lang/String;I)V");
    EXPECT_EQ(s.mismatch({std::string("id"), 120}), "");
    // Arguments are numbered from 1, and only the first misfit is named.
    EXPECT_EQ(s.mismatch({120, std::string("id")}), "argument 1 is an int, the parameter a String");
    EXPECT_EQ(s.mismatch({std::string("id")}), "1 arguments for 2 parameters");
}

}  // namespace
