// Host calls answered from a table. Every call is recorded, found or not, so tests and the
// desktop host can see what the game asked of the host.
#include "engine/hostcalls/HostCallTable.h"

namespace engine {

void HostCallTable::registerMethod(const std::string& classPath, const std::string& method,
                                   const std::string& signature, Method fn) {
    methods_[std::make_tuple(classPath, method, signature)] = std::move(fn);
}

bool HostCallTable::callStaticVoid(const std::string& classPath, const std::string& method,
                                   const std::string& signature, const std::vector<HostArg>& args) {
    auto found = methods_.find(std::make_tuple(classPath, method, signature));
    const bool known = found != methods_.end() && static_cast<bool>(found->second);
    if (calls_.size() == kKeptCalls) calls_.pop_front();
    calls_.push_back(Call{classPath, method, signature, args, known});
    if (!known) return false;
    // A copy: the method may register or unregister methods while it runs.
    Method fn = found->second;
    fn(args);
    return true;
}

}  // namespace engine
