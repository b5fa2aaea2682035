// JSON documents read from the writable folder, where anything may have been planted: the
// nesting is checked without recursion before a tree is built, so that nothing built from
// the document (a copy, a save, its destruction) can run out of stack.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class BoundedJson {
public:
    // Our stores nest two levels at most; anything much deeper is not one of ours.
    static constexpr size_t kMaxDepth = 16;

    struct Result {
        nlohmann::json document;  // discarded when `error` is set
        std::string error;        // a phrase to follow the file's name, e.g. "is not valid JSON"
    };

    static Result parse(const std::string& text, size_t maxDepth = kMaxDepth);
};

}  // namespace engine
