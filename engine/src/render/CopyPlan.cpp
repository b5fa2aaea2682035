// The rectangle is cut into bands of whole rows. A band is left out when all of it is
// transparent; else it keeps only the columns from its first to its last visible pixel and
// is blended whole, or split into the opaque run all its rows share, copied, and the blended
// strips beside it. Where to cut is chosen by dynamic programming over the rows, with a
// cost per piece and per pixel measured on SDL's software blitter: a piece saves time only
// when it leaves out or unblends more pixels than its own call costs.
#include "engine/render/CopyPlan.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace engine {

namespace {

// Nanoseconds, measured on SDL's software blitter on x86-64; only their proportions matter.
// A dearer call was tried (1 to 4 µs, as a cold cache makes it): the frames came out slower.
// The software renderer now draws the pieces with its own blend; costs nearer to that
// (100 ns a piece, 1 ns a blended pixel) drew the play frame 1 to 3 % faster in three
// paired runs on a busy machine, within the noise, so these stay.
constexpr double kPerPiece = 400;  // one copy call, with a possible rebuild of the blit map
constexpr double kPerRow = 4;      // each row of a piece
constexpr double kBlendPerPixel = 2.5;
constexpr double kCopyPerPixel = 0.3;
// Longer bands seldom pay, and the search grows with the band length.
constexpr int kLongestBand = 64;

double blendCost(int width, int rows) {
    return kPerPiece + rows * (kPerRow + width * kBlendPerPixel);
}
double copyCost(int width, int rows) {
    return kPerPiece + rows * (kPerRow + width * kCopyPerPixel);
}

struct RowFacts {
    OpacityMask::Span shown;
    OpacityMask::Span opaque;
};

// The rows from some first one down to the band's last, folded one at a time.
struct Band {
    int shownLeft = INT_MAX, shownRight = INT_MIN;
    int opaqueLeft = INT_MIN, opaqueRight = INT_MAX;
    bool shows = false;
    bool opaqueThroughout = true;

    void add(const RowFacts& row) {
        if (!row.shown.empty()) {
            shows = true;
            shownLeft = std::min(shownLeft, row.shown.begin);
            shownRight = std::max(shownRight, row.shown.end);
        }
        if (row.opaque.empty()) opaqueThroughout = false;
        opaqueLeft = std::max(opaqueLeft, row.opaque.begin);
        opaqueRight = std::min(opaqueRight, row.opaque.end);
    }
    bool canSplit() const { return shows && opaqueThroughout && opaqueRight > opaqueLeft; }
    double wholeCost(int rows) const { return shows ? blendCost(shownRight - shownLeft, rows) : 0; }
    double splitCost(int rows) const {
        double cost = copyCost(opaqueRight - opaqueLeft, rows);
        if (opaqueLeft > shownLeft) cost += blendCost(opaqueLeft - shownLeft, rows);
        if (shownRight > opaqueRight) cost += blendCost(shownRight - opaqueRight, rows);
        return cost;
    }
    bool splits(int rows) const { return canSplit() && splitCost(rows) < wholeCost(rows); }
    double cost(int rows) const { return splits(rows) ? splitCost(rows) : wholeCost(rows); }
};

std::vector<RowFacts> factsOf(const OpacityMask& mask, int left, int top, int width, int height) {
    std::vector<RowFacts> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = {mask.shownSpan(top + y, left, left + width),
                   mask.longestOpaqueRun(top + y, left, left + width)};
    return rows;
}

// start[j]: the first row of the last band of the cheapest cut of rows 0..j-1.
std::vector<int> cheapestCuts(const std::vector<RowFacts>& rows) {
    const int height = static_cast<int>(rows.size());
    std::vector<double> best(height + 1, std::numeric_limits<double>::infinity());
    std::vector<int> start(height + 1, 0);
    best[0] = 0;
    for (int end = 1; end <= height; ++end) {
        Band band;
        for (int first = end - 1; first >= std::max(0, end - kLongestBand); --first) {
            band.add(rows[first]);
            const double cost = best[first] + band.cost(end - first);
            if (cost < best[end]) {
                best[end] = cost;
                start[end] = first;
            }
        }
    }
    return start;
}

}  // namespace

CopyPlan CopyPlan::make(const OpacityMask& mask, int left, int top, int width, int height) {
    CopyPlan plan;
    if (mask.isEmpty() || width <= 0 || height <= 0 || left < 0 || top < 0 ||
        left + width > mask.width() || top + height > mask.height())
        return plan;
    plan.known_ = true;
    plan.left_ = left;
    plan.top_ = top;
    plan.width_ = width;
    plan.height_ = height;
    const std::vector<RowFacts> rows = factsOf(mask, left, top, width, height);
    const std::vector<int> start = cheapestCuts(rows);
    for (int end = height; end > 0; end = start[end]) {
        const int first = start[end];
        const int count = end - first;
        Band band;
        for (int y = first; y < end; ++y) band.add(rows[y]);
        if (!band.shows) continue;
        auto piece = [&](int from, int to, bool opaque) {
            if (to > from)
                plan.pieces_.push_back(Piece{from, top + first, to - from, count, opaque});
        };
        if (band.splits(count)) {
            piece(band.shownLeft, band.opaqueLeft, false);
            piece(band.opaqueLeft, band.opaqueRight, true);
            piece(band.opaqueRight, band.shownRight, false);
        } else {
            piece(band.shownLeft, band.shownRight, false);
        }
    }
    std::reverse(plan.pieces_.begin(), plan.pieces_.end());
    return plan;
}

}  // namespace engine
