// Where the handle of a bet slider is: a copy of the handle region slides along the slider, one pixel at a
// time, and is evaluated at each position until its text reports the handle.
#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/pelmariter.h"
#include "engine/region_evaluation.h"

namespace {

// A colour test reads "1" where the handle is; an image or hash handle reads a name containing "handle".
bool IsHandleText(const char* text) {
    if (text[0] == 0 || text[0] == '0') return false;
    return std::strcmp(text, "1") == 0 || std::strstr(text, "handle") != nullptr;
}

bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

int pelmariter::FindSliderHandle(const RegionRecord& slider, const RegionRecord& handle, Rect* output) {
    if (output != nullptr) *output = Rect{0, 0, 0, 0};
    const std::int64_t width = static_cast<std::int64_t>(slider.right) - slider.left;
    const std::int64_t height = static_cast<std::int64_t>(slider.bottom) - slider.top;
    const bool horizontal = width >= height;
    const std::int64_t positions = horizontal ? width : height;
    if (positions < 1) return 0;

    // Only positions where the moved handle meets the frame are tried: elsewhere it reads nothing of the
    // frame, and a slider from a file may be billions of pixels long.
    const std::int64_t frameWidth = grabber.Width();
    const std::int64_t frameHeight = grabber.Height();
    const std::int64_t left = handle.left, top = handle.top, right = handle.right, bottom = handle.bottom;
    std::int64_t first = 0;
    std::int64_t end = 0; // exclusive
    if (horizontal) {
        // Moving right: left + k < frame width and right + k > 0, with rows that meet the frame.
        if (std::max<std::int64_t>(top, 0) >= std::min(bottom, frameHeight)) return 0;
        first = std::max<std::int64_t>(0, 1 - right);
        end = std::min(positions, frameWidth - left);
    } else {
        // Moving up: bottom - k > 0 and top - k < frame height, with columns that meet the frame.
        if (std::max<std::int64_t>(left, 0) >= std::min(right, frameWidth)) return 0;
        first = std::max<std::int64_t>(0, top - frameHeight + 1);
        end = std::min(positions, bottom);
    }
    if (left >= right || top >= bottom) return 0;

    RegionEvaluator evaluator(grabber, tableMap);
    RegionRecord moved = handle;
    char text[kResultWidth];
    for (std::int64_t k = first; k < end; ++k) {
        const std::int64_t dx = horizontal ? k : 0;
        const std::int64_t dy = horizontal ? 0 : -k;
        if (!FitsInt32(left + dx) || !FitsInt32(right + dx) || !FitsInt32(top + dy) ||
            !FitsInt32(bottom + dy))
            break;
        moved.left = static_cast<std::int32_t>(left + dx);
        moved.right = static_cast<std::int32_t>(right + dx);
        moved.top = static_cast<std::int32_t>(top + dy);
        moved.bottom = static_cast<std::int32_t>(bottom + dy);
        evaluator.Evaluate(moved, text);
        if (IsHandleText(text)) {
            if (output != nullptr) *output = Rect{moved.left, moved.top, moved.right, moved.bottom};
            return 1;
        }
    }
    return 0;
}
