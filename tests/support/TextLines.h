// Counting the lines of a program's output or log that mention something: the tests that
// hold an error to "said once" all count this way.
#pragma once

#include <cstddef>
#include <string>

namespace varnok_test {

// How many lines of `text` contain `word`.
size_t linesContaining(const std::string& text, const std::string& word);

}  // namespace varnok_test
