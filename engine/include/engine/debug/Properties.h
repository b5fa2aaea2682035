// Named values a node class adds to the scene dump about itself (`props`).
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Collects name and value pairs in call order, with each add() storing its argument as one of the
// variant's types; a repeated name is appended again, not replaced.
class Properties {
public:
    using Value = std::variant<bool, int, double, std::string>;

    void add(const std::string& name, bool v) { values_.emplace_back(name, v); }
    void add(const std::string& name, int v) { values_.emplace_back(name, v); }
    void add(const std::string& name, float v) {
        values_.emplace_back(name, static_cast<double>(v));
    }
    void add(const std::string& name, double v) { values_.emplace_back(name, v); }
    void add(const std::string& name, const std::string& v) { values_.emplace_back(name, v); }
    // Without this overload a string literal would go to the bool one, since the built-in
    // pointer-to-bool conversion beats the one to std::string.
    void add(const std::string& name, const char* v) { values_.emplace_back(name, std::string(v)); }

    const std::vector<std::pair<std::string, Value>>& values() const { return values_; }

private:
    std::vector<std::pair<std::string, Value>> values_;
};

}  // namespace engine
