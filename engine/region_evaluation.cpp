#include "engine/region_evaluation.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "engine/glyph_recognition.h"
#include "engine/ink_rows.h"
#include "engine/pixel_hash.h"
#include "model/field_scanner.h"
#include "model/text_helpers.h"

namespace {

constexpr int kOutputWidth = 32;

void WriteEmpty(char* output) {
    std::memset(output, 0, kOutputWidth);
}

// SafeStrCopy into the 32-byte output, written inline: results are short and there are many of them.
void WriteText(char* output, const char* text) {
    char bounded[kOutputWidth] = {};
    for (int i = 0; i < kOutputWidth - 1 && text[i] != 0; ++i)
        bounded[i] = text[i];
    std::memcpy(output, bounded, kOutputWidth);
}

bool IsGroup(int group) {
    return group >= 0 && group < kGroups;
}

// The parts of a rectangle as 64-bit numbers, so that no edge arithmetic can overflow.
struct Span {
    std::int64_t left, top, right, bottom;
    std::int64_t Width() const { return right - left; }
    std::int64_t Height() const { return bottom - top; }
};

// Region rows are short: copies and fills of a few words run inline rather than through a library call.
// The copy ANDs the frame's read mask in as it goes.
void CopyWords(std::uint32_t* to, const std::uint32_t* from, std::int64_t count, std::uint32_t readMask) {
    std::int64_t i = 0;
    if (readMask == 0xFFFFFFFFu)
        for (; i + 4 <= count; i += 4)
            std::memcpy(to + i, from + i, 4 * sizeof *to);
    for (; i < count; ++i)
        to[i] = from[i] & readMask;
}

void ZeroWords(std::uint32_t* to, std::int64_t count) {
    constexpr std::uint32_t kZeros[4] = {};
    std::int64_t i = 0;
    for (; i + 4 <= count; i += 4)
        std::memcpy(to + i, kZeros, sizeof kZeros);
    for (; i < count; ++i)
        to[i] = 0;
}

// Whether a region of this size has a probe: neither side negative, at most 8192 pixels. A side beyond
// 32 bits has none whatever its pixel count; that test comes first so that the product cannot overflow.
bool FitsProbe(const Span& region) {
    const std::int64_t width = region.Width();
    const std::int64_t height = region.Height();
    constexpr std::int64_t kMaxSide = std::numeric_limits<std::int32_t>::max();
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return false;
    return width * height <= kImageMaxPixels;
}

// What strtod reads at the start of `text` (after white space), without the process locale: an optional
// sign, then a decimal or "0x" hexadecimal number, an infinity or a not-a-number. 0.0 when there is none.
double LeadingNumber(const char* text) {
    const char* at = text;
    while (IsFieldSpace(static_cast<unsigned char>(*at)))
        ++at;
    bool negative = false;
    if (*at == '+' || *at == '-') {
        negative = *at == '-';
        ++at;
    }
    // from_chars would take a sign of its own; a second sign is no number.
    if (*at == '+' || *at == '-') return 0.0;
    const char* end = at + std::strlen(at);
    double value = 0.0;
    std::chars_format format = std::chars_format::general;
    if (at[0] == '0' && (at[1] == 'x' || at[1] == 'X')) {
        // "0x" starts a hexadecimal number only when a digit follows, or a point and then a digit.
        const char* digits = at[2] == '.' ? at + 3 : at + 2;
        if (HexNibble(static_cast<unsigned char>(*digits)) >= 0) {
            at += 2;
            format = std::chars_format::hex;
        }
    }
    const std::from_chars_result read = std::from_chars(at, end, value, format);
    if (read.ec == std::errc::result_out_of_range) {
        // Too large for a double reads as infinity, too small as 0, as strtod gives them.
        const char* exponent = std::find_if(at, read.ptr, [&](char c) {
            return format == std::chars_format::hex ? (c == 'p' || c == 'P') : (c == 'e' || c == 'E');
        });
        const bool tiny = exponent != read.ptr && exponent + 1 != read.ptr && exponent[1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (read.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

// RegionColumnMasks into masks that are all 0 beforehand; returns the number of leading masks written.
int MarkRegionInk(const FrameGrabber& grabber, std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom, std::uint32_t color, std::int32_t radius, ColumnMasks& masks) {
    const Span region{left, top, right, bottom};
    if (region.Width() < 1 || region.Height() < 1) return 0;
    // Only the first 256 columns are read; of those, and of the rows, only what lies inside the frame.
    const std::int64_t columnsEnd = region.left + std::min<std::int64_t>(region.Width(), kMaskColumns);
    const std::int64_t x0 = std::max<std::int64_t>(region.left, 0);
    const std::int64_t x1 = std::min<std::int64_t>(columnsEnd, grabber.Width());
    const std::int64_t y0 = std::max<std::int64_t>(region.top, 0);
    const std::int64_t y1 = std::min<std::int64_t>(region.bottom, grabber.Height());
    if (x0 >= x1 || y0 >= y1) return 0;
    const std::int64_t count = x1 - x0;
    std::uint32_t* mask = masks.data() + (x0 - region.left);
    // The row r rows above the region's bottom sets bit r mod 32, so taller regions fold.
    const std::uint32_t* first =
        grabber.PixelPtr(static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0));
    const std::int64_t rows = y1 - y0;
    const std::int64_t topBit = region.bottom - 1 - y0;
    MarkInkRows(first, grabber.RowStep(), rows, count, topBit, color, radius, mask, grabber.ReadMask());
    return static_cast<int>(x1 - region.left);
}

} // namespace

int TransformGroup(const char* transform) {
    if (transform[0] == 0) return 0;
    const int group = transform[1] - '0';
    return IsGroup(group) ? group : 0;
}

const char* GroupTypeText(const SymbolTable& symbols, char letter, int group) {
    if (!IsGroup(group)) return nullptr;
    char name[kNameWidth] = {};
    name[0] = letter;
    name[1] = static_cast<char>('0' + group);
    std::memcpy(name + 2, "type", 4);
    const int slot = symbols.Find(name);
    return slot != 0 ? symbols.TextAt(slot) : nullptr;
}

double TextTolerance(const char* text) {
    if (text == nullptr) return 0.0;
    if (std::strcmp(text, "fuzzy") == 0) return 0.25;
    if (std::strcmp(text, "plain") == 0) return 0.0;
    return LeadingNumber(text);
}

bool RegionProbe(const FrameGrabber& grabber, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom, ImageRecord& probe) {
    PixelBlock block;
    if (!RegionBlock(grabber, left, top, right, bottom, block)) return false;
    const std::int64_t width = block.width;
    probe.width = static_cast<std::int32_t>(width);
    probe.height = static_cast<std::int32_t>(block.height);
    if (width == 0 || block.height == 0) return true;
    for (std::int64_t y = 0; y < block.height; ++y) {
        std::uint32_t* row = probe.pixels + y * width;
        if (y < block.top || y >= block.bottom) {
            ZeroWords(row, width);
            continue;
        }
        ZeroWords(row, block.left);
        CopyWords(row + block.left, block.origin + (y - block.top) * block.stride, block.right - block.left,
                  block.readMask);
        ZeroWords(row + block.right, width - block.right);
    }
    return true;
}

bool RegionBlock(const FrameGrabber& grabber, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom, PixelBlock& block) {
    const Span region{left, top, right, bottom};
    if (!FitsProbe(region)) return false;
    block = PixelBlock{};
    block.width = region.Width();
    block.height = region.Height();
    const std::int64_t frameWidth = grabber.Width();
    const std::int64_t frameHeight = grabber.Height();
    const std::int64_t inLeft = std::clamp<std::int64_t>(region.left, 0, frameWidth);
    const std::int64_t inRight = std::clamp<std::int64_t>(region.right, inLeft, frameWidth);
    const std::int64_t inTop = std::clamp<std::int64_t>(region.top, 0, frameHeight);
    const std::int64_t inBottom = std::clamp<std::int64_t>(region.bottom, inTop, frameHeight);
    if (inLeft >= inRight || inTop >= inBottom) return true; // nothing of it inside the frame
    block.left = inLeft - region.left;
    block.right = inRight - region.left;
    block.top = inTop - region.top;
    block.bottom = inBottom - region.top;
    block.origin = grabber.PixelPtr(static_cast<std::int32_t>(inLeft), static_cast<std::int32_t>(inTop));
    block.stride = grabber.RowStep();
    block.readMask = grabber.ReadMask();
    return true;
}

std::uint32_t RegionAverageColor(const FrameGrabber& grabber, std::int32_t left, std::int32_t top,
                                 std::int32_t right, std::int32_t bottom) {
    Rect rect{left, top, right, bottom};
    grabber.ClampRect(rect);
    const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left;
    const std::int64_t height = static_cast<std::int64_t>(rect.bottom) - rect.top;
    if (width <= 0 || height <= 0) return 0;
    PixelBlock block;
    block.width = block.right = width;
    block.height = block.bottom = height;
    block.origin = grabber.PixelPtr(rect.left, rect.top);
    block.stride = grabber.RowStep();
    block.readMask = grabber.ReadMask();
    std::uint64_t sums[4];
    HeldByteSums(block, sums);
    const auto count = static_cast<std::uint64_t>(width * height);
    std::uint32_t average = 0;
    for (int b = 0; b < 4; ++b)
        average |= static_cast<std::uint32_t>(sums[b] / count) << (8 * b);
    return average;
}

int RegionColumnMasks(const FrameGrabber& grabber, std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom, std::uint32_t color, std::int32_t radius, ColumnMasks& masks) {
    masks.fill(0);
    return MarkRegionInk(grabber, left, top, right, bottom, color, radius, masks);
}

RegionEvaluator::RegionEvaluator(const FrameGrabber& grabber, TableMap& map) : grabber_(grabber), map_(map) {}

RegionEvaluator::~RegionEvaluator() = default;

void RegionEvaluator::Evaluate(const RegionRecord& region, char* output) {
    const char* code = region.transform;
    switch (code[0]) {
    case 'C':
        Color(region.left, region.top, region.right, region.bottom, region.color, region.radius, output);
        break;
    case 'I':
        Image(region.left, region.top, region.right, region.bottom, output);
        break;
    case 'H':
        Hash(region.left, region.top, region.right, region.bottom, TransformGroup(code), region.radius,
             output);
        break;
    case 'T':
        Text(region.left, region.top, region.right, region.bottom, region.color, region.radius,
             TransformGroup(code), output);
        break;
    default:
        WriteEmpty(output);
        break;
    }
}

void RegionEvaluator::Color(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                            std::uint32_t color, std::int32_t radius, char* output) {
    const std::uint32_t average = RegionAverageColor(grabber_, left, top, right, bottom);
    WriteText(output, ColorMatch(average, color, radius) ? "1" : "0");
}

void RegionEvaluator::Image(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                            char* output) {
    PixelBlock block;
    if (!RegionBlock(grabber_, left, top, right, bottom, block)) return WriteEmpty(output);
    int slot = 0;
    if (block.left == 0 && block.top == 0 && block.right == block.width && block.bottom == block.height &&
        block.origin != nullptr && block.readMask == 0xFFFFFFFFu) {
        // Wholly inside the frame, and every word read as it is: compared where it lies.
        slot = map_.images.FindIdenticalRows(static_cast<std::int32_t>(block.width),
                                             static_cast<std::int32_t>(block.height), block.origin,
                                             block.stride);
    } else {
        // Not zeroed: the probe is written up to its size before anything reads it, the pad bytes of the
        // server's rows cleared.
        if (!probe_) probe_ = std::make_unique_for_overwrite<ImageRecord>();
        RegionProbe(grabber_, left, top, right, bottom, *probe_);
        slot = map_.images.FindIdentical(*probe_);
    }
    if (slot == 0) return WriteEmpty(output);
    WriteText(output, map_.images.Slot(slot).name);
}

void RegionEvaluator::Hash(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                           int group, std::int32_t radius, char* output) {
    if (!IsGroup(group)) return WriteEmpty(output);
    PixelBlock block;
    if (!RegionBlock(grabber_, left, top, right, bottom, block)) return WriteEmpty(output);
    const HashKind kind = HashKindOf(group);
    const std::uint32_t value = HashBlock(block, map_.points[group], kind);
    // Only averaged values are colours, so only they are looked up within the region's radius.
    const std::int32_t tolerance = kind == HashKind::Avg32 ? radius : 0;
    const HashValueTable& table = map_.hashes[group];
    const int slot = table.Find(value, tolerance);
    if (slot == 0) return WriteEmpty(output);
    WriteText(output, table.Slot(slot).name);
}

void RegionEvaluator::Text(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                           std::uint32_t color, std::int32_t radius, int group, char* output) {
    if (!IsGroup(group)) return WriteEmpty(output);
    FontTable& font = map_.fonts[group];
    font.SetTolerance(ToleranceOf(group));
    if (static_cast<std::int64_t>(right) < left || static_cast<std::int64_t>(bottom) < top)
        return WriteEmpty(output);
    // Only the masks the previous region inked need clearing.
    std::fill(masks_.begin(), masks_.begin() + inkedMasks_, 0u);
    inkedMasks_ = MarkRegionInk(grabber_, left, top, right, bottom, color, radius, masks_);
    char text[kMaxTextLength + 1];
    RecognizeText(IndexOf(group), font.Tolerance(), masks_, text, inkedMasks_);
    WriteText(output, text);
}

HashKind RegionEvaluator::HashKindOf(int group) {
    if (!hashKindKnown_[group]) {
        hashKinds_[group] = HashKindFromName(GroupTypeText(map_.symbols, 'h', group));
        hashKindKnown_[group] = true;
    }
    return hashKinds_[group];
}

double RegionEvaluator::ToleranceOf(int group) {
    if (!toleranceKnown_[group]) {
        tolerances_[group] = TextTolerance(GroupTypeText(map_.symbols, 't', group));
        toleranceKnown_[group] = true;
    }
    return tolerances_[group];
}

const GlyphIndex& RegionEvaluator::IndexOf(int group) {
    if (!indexes_[group]) indexes_[group] = std::make_unique<GlyphIndex>(map_.fonts[group]);
    return *indexes_[group];
}
