// The phone's log: every engine log line goes to the Android log (liblog) at its level, the
// native start's line under the tag "main" and the rest under "varnok". A native library's
// stderr goes nowhere on a phone. Built where liblog is: the NDK, and here Debian's
// android-liblog-dev, the same library built for Linux.
#pragma once

namespace phone {

class AndroidLog {
public:
    static constexpr const char* kGameTag = "varnok";

    // Puts the Android log in place of the terminal, for the whole process.
    static void install();
};

}  // namespace phone
