// Host calls answered by C++ functions that a host (the desktop stand-in, a test) registers
// under the class paths, method names and signatures the game calls.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/hostcalls/HostCalls.h"

namespace engine {

class HostCallTable : public HostCalls {
public:
    using Method = std::function<void(const std::vector<HostArg>& args)>;

    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        std::vector<HostArg> args;
        bool found;
    };

    void registerMethod(const std::string& classPath, const std::string& method,
                        const std::string& signature, Method fn);
    void unregisterAll() { methods_.clear(); }
    bool answers(const std::string& classPath, const std::string& method,
                 const std::string& signature) const {
        return methods_.count({classPath, method, signature}) > 0;
    }
    bool callStaticVoid(const std::string& classPath, const std::string& method,
                        const std::string& signature, const std::vector<HostArg>& args) override;

    // The most recent calls, found or not, oldest first; a long session keeps only the last
    // kKeptCalls so the record cannot grow with play.
    static constexpr size_t kKeptCalls = 4096;
    const std::deque<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    std::map<std::tuple<std::string, std::string, std::string>, Method> methods_;
    std::deque<Call> calls_;
};

}  // namespace engine
