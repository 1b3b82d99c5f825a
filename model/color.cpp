/*
 * Computes colour distances with a square root, and searches a colour list for its closest or
 * farthest pair through one shared pair search.
 */
#include "model/color.h"

#include <cmath>

double ColorDistance(std::uint32_t a, std::uint32_t b) {
    return std::sqrt(static_cast<double>(ColorDistanceSquaredRgb(a, b)));
}

namespace {

// The first pair i < j, in the order i then j, for which `better` holds against the best so far.
template <class Better>
double ExtremeColorPair(const std::uint32_t* values, int count, int* first, int* second, std::uint32_t best,
                        Better better) {
    // A null list is treated as empty, so no pair is visited and the square root of the starting
    // best is returned.
    if (values == nullptr) count = 0;
    for (int i = 0; i + 1 < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            // Uses the four-byte distance with alpha included, unlike ColorDistance; its maximum
            // of 4 * 65025 = 260100 fits the word.
            const auto d = static_cast<std::uint32_t>(ColorDistanceSquared(values[i], values[j]));
            // A strict comparison keeps the first pair on ties.
            if (better(d, best)) {
                best = d;
                if (first != nullptr) *first = i;
                if (second != nullptr) *second = j;
            }
        }
    }
    return std::sqrt(static_cast<double>(best));
}

} // namespace

double ClosestColorPair(const std::uint32_t* values, int count, int* first, int* second) {
    // The start of 0xFFFFFFFF is above any possible distance, so the first pair always becomes the
    // best.
    return ExtremeColorPair(values, count, first, second, 0xFFFFFFFFu,
                            [](std::uint32_t d, std::uint32_t best) { return d < best; });
}

double FarthestColorPair(const std::uint32_t* values, int count, int* first, int* second) {
    // Starting at 0 means a distance of 0 never wins: if all the colours are equal, the indices
    // stay unwritten.
    return ExtremeColorPair(values, count, first, second, 0u,
                            [](std::uint32_t d, std::uint32_t best) { return d > best; });
}
