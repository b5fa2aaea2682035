// Two PNG pictures compared in RGBA, pixel by pixel: how many pixels differ, by how many
// levels at most in any channel, and the rectangle that holds them. For the tests that
// require the same picture on every processor and against the committed references.
#pragma once

#include <filesystem>
#include <string>

class PictureComparison {
public:
    // Reads both; a picture that cannot be read or two of different sizes are named in error().
    // Pixels whose channels all lie within `tolerance` levels count as differing, but not
    // as beyond it.
    static PictureComparison of(const std::filesystem::path& drawn,
                                const std::filesystem::path& reference, int tolerance = 0);

    // Empty when both were read and have the same size.
    const std::string& error() const { return error_; }
    long pixels() const { return pixels_; }
    long differingPixels() const { return differing_; }
    int largestDifference() const { return largest_; }
    long pixelsBeyondTolerance() const { return beyond_; }
    // Empty when the two are the same pixels; else how many differ, by how much and where.
    std::string describe() const;

private:
    std::string error_;
    long pixels_ = 0;
    long differing_ = 0;
    long beyond_ = 0;
    int largest_ = 0;
    int left_ = 0, top_ = 0, right_ = -1, bottom_ = -1;
};
