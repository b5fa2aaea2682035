// The page as the host application: every host call the game makes goes to one JavaScript
// object the page provides (Module.varnokHost), to its method of the Java method's name with
// the same arguments in the same order. A method the object lacks does nothing, as a Java
// method the host lacks does.
#pragma once

#include <string>
#include <vector>

#include "engine/hostcalls/HostCalls.h"

namespace web {

class PageHostCalls : public engine::HostCalls {
public:
    // Only the game's two host classes are the page's: the manager and the activity.
    explicit PageHostCalls(std::string activityClass);

    bool callStaticVoid(const std::string& classPath, const std::string& method,
                        const std::string& signature,
                        const std::vector<engine::HostArg>& args) override;

private:
    bool isHostClass(const std::string& classPath) const;
    static bool argumentsFit(const std::string& signature,
                             const std::vector<engine::HostArg>& args);

    std::string activityClass_;
};

}  // namespace web
