// Reading host-call signatures.
#include "hostcalls/JniSignature.h"

#include <string_view>

namespace engine {

// Reads a signature from left to right into a list of parameter kinds, then checks a call's
// arguments against that list by count and position. Parsing shortens a view of the text and gives
// up at the first type it does not know, so a caller gets a complete list or none.
std::optional<JniSignature> JniSignature::parse(const std::string& signature) {
    constexpr std::string_view kString = "Ljava/lang/String;";
    std::string_view rest(signature);
    if (rest.empty() || rest.front() != '(') return std::nullopt;
    rest.remove_prefix(1);
    JniSignature parsed;
    while (!rest.empty() && rest.front() != ')') {
        if (rest.front() == 'I') {
            parsed.params_.push_back(Param::Int);
            rest.remove_prefix(1);
        } else if (rest.substr(0, kString.size()) == kString) {
            parsed.params_.push_back(Param::String);
            rest.remove_prefix(kString.size());
        } else {
            return std::nullopt;
        }
    }
    // An unclosed "(I" leaves nothing here and "()I" leaves ")I"; comparing the whole rest refuses
    // both, and trailing characters too.
    if (rest != ")V") return std::nullopt;
    return parsed;
}

std::string JniSignature::mismatch(const std::vector<HostArg>& args) const {
    if (args.size() != params_.size()) {
        return std::to_string(args.size()) + " arguments for " + std::to_string(params_.size()) +
               " parameters";
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const bool isText = std::holds_alternative<std::string>(args[i]);
        if (isText != (params_[i] == Param::String)) {
            return "argument " + std::to_string(i + 1) + " is " + (isText ? "a text" : "an int") +
                   ", the parameter " + (isText ? "an int" : "a String");
        }
    }
    return {};
}

}  // namespace engine
