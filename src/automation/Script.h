// A script: one command per line, `#` starts a comment. Parsing checks every line
// up front, so a typo fails before the run starts, with the line number.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/ScriptCommand.h"

namespace automation {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Script {
public:
    // Far beyond any script a person or a recorder writes.
    static constexpr size_t kMaxScriptBytes = size_t{16} << 20;
    // A `wait` or `at` beyond this (about 46 hours at 60 frames a second) is no script's: it
    // would keep a headless replay running for days.
    static constexpr long kMaxFrames = 10000000;
    // The first line of every recording, and its last command: a recording that lacks the end
    // line, or whose last line has no line end, was cut short (or is older than the end line)
    // and is named in a warning rather than replayed silently as a different game.
    static constexpr const char* kRecordingMark = "# A recorded run of varnok.";
    static constexpr const char* kEndLine = "end";

    // Throws ScriptError "<file>:<line>: <what is wrong>".
    static Script parse(const std::string& text, const std::string& fileName);
    // Also logs the warnings.
    static Script load(const std::string& path);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // The `seed N` line: the seed the run was recorded with.
    const std::optional<uint32_t>& seed() const { return seed_; }
    // What is odd but replayable ("<file>: ..."): a recording cut short, a script with nothing in
    // it.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    std::vector<ScriptCommand> commands_;
    std::vector<std::string> warnings_;
    std::optional<uint32_t> seed_;
};

}  // namespace automation
