// A script: one command per line, `#` starts a comment. Parsing checks every line
// up front, so a typo fails before the run starts, with the line number.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ScriptCommand.h"

namespace app {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Script {
public:
    // Far beyond any script a person or a recorder writes.
    static constexpr size_t kMaxScriptBytes = size_t{16} << 20;

    // Throws ScriptError "<file>:<line>: <what is wrong>".
    static Script parse(const std::string& text, const std::string& fileName);
    static Script load(const std::string& path);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // The `seed N` line: the seed the run was recorded with.
    const std::optional<uint32_t>& seed() const { return seed_; }

private:
    std::vector<ScriptCommand> commands_;
    std::optional<uint32_t> seed_;
};

}  // namespace app
