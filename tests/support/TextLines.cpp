/*
 * Splits the text at newlines and counts a line once, however often the word occurs in it.
 */
#include "TextLines.h"

#include <sstream>

namespace varnok_test {

size_t linesContaining(const std::string& text, const std::string& word) {
    std::istringstream in(text);
    size_t lines = 0;
    for (std::string line; std::getline(in, line);) lines += line.find(word) != std::string::npos;
    return lines;
}

}  // namespace varnok_test
