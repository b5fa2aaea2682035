// Java strings from the game's UTF-8 texts.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace engine {

class JniString {
public:
    // The text as UTF-16. Bytes that are not valid UTF-8 become U+FFFD each, so no text
    // can make the JVM read past a string or abort on malformed input.
    static std::vector<jchar> toUtf16(const std::string& utf8);
    // A new local reference; null (with a pending exception) only when the JVM is out of memory.
    static jstring create(JNIEnv* env, const std::string& utf8);
};

}  // namespace engine
