// Turning one region of the stored frame into a result text by its transform code: C colour test, I image
// identity, H0-H3 hash lookup, T0-T3 text recognition; any other code gives the empty text.
//
// A region's rectangle comes from a file or from bulk edits and is not limited to the frame: its pixels
// outside the frame read as 0 (I, H) or as no ink (T), so the part inside the frame reads the same as if the
// whole region were inside.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/column_masks.h"
#include "engine/frame_grabber.h"
#include "engine/glyph_index.h"
#include "engine/pixel_hash.h"
#include "model/image_table.h"
#include "model/region_table.h"
#include "model/symbol_table.h"
#include "model/table_map.h"

// The group of an H or T code: its second character minus '0', 0 when that is not 0 to 3.
int TransformGroup(const char* transform);

// The text of the symbol named letter, group digit, "type" ("h0type", "t3type", ...); null when the group
// is not 0 to 3 or there is no such symbol.
const char* GroupTypeText(const SymbolTable& symbols, char letter, int group);

// The match tolerance a "t%dtype" text gives: null or "plain" 0.0, "fuzzy" 0.25, otherwise the decimal
// number at its start (after white space), 0.0 when there is none. Independent of the process locale.
double TextTolerance(const char* text);

// The region's pixels, top row first, in an image of the region's own width and height; pixels outside the
// frame read as 0. False, and the probe untouched, for a negative width or height or more than 8192 pixels.
bool RegionProbe(const FrameGrabber& grabber, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom, ImageRecord& probe);

// The region where it lies in the frame, for hashing without a copy: the region's own width and height,
// holding the part inside the frame. False, as RegionProbe, for a negative width or height or more than
// 8192 pixels; a block then gives the same hash as the probe.
bool RegionBlock(const FrameGrabber& grabber, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom, PixelBlock& block);

// FrameGrabber::AverageColor of the rectangle (each byte averaged over the part inside the frame, 0 when
// none is), with the bytes summed several pixels at a time.
std::uint32_t RegionAverageColor(const FrameGrabber& grabber, std::int32_t left, std::int32_t top,
                                 std::int32_t right, std::int32_t bottom);

// The ink masks of the region's first 256 columns as the region's own pixels give them (rows above 32 fold,
// bit r mod 32 for the row r rows above the bottom); pixels outside the frame are no ink. Only pixels
// inside the frame are visited. All masks are 0 for an empty or inverted rectangle. Returns the number of
// leading masks that can hold ink; every mask from there on is 0.
int RegionColumnMasks(const FrameGrabber& grabber, std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom, std::uint32_t color, std::int32_t radius, ColumnMasks& masks);

// Evaluates regions of one table map on one frame. It keeps what it looks up and builds on first use (the
// group symbols "h%dtype" and "t%dtype", one glyph index per font group), so it is meant for the span of
// one operation during which symbols and fonts do not change: one scrape-all, one slider search, one
// single evaluation.
class RegionEvaluator {
public:
    RegionEvaluator(const FrameGrabber& grabber, TableMap& map);
    ~RegionEvaluator();
    RegionEvaluator(const RegionEvaluator&) = delete;
    RegionEvaluator& operator=(const RegionEvaluator&) = delete;

    // Every output is 32 bytes, written whole and terminated.
    void Evaluate(const RegionRecord& region, char* output);
    void Color(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
               std::uint32_t color, std::int32_t radius, char* output);
    void Image(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, char* output);
    // A group outside 0 to 3 gives the empty text.
    void Hash(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, int group,
              std::int32_t radius, char* output);
    // Writes the group's tolerance from its "t%dtype" symbol into the font first; a group outside 0 to 3
    // gives the empty text.
    void Text(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
              std::uint32_t color, std::int32_t radius, int group, char* output);

private:
    // What the group symbols say, read on first use.
    HashKind HashKindOf(int group); // from "h%dtype"
    double ToleranceOf(int group);  // from "t%dtype"
    const GlyphIndex& IndexOf(int group);

    const FrameGrabber& grabber_;
    TableMap& map_;
    bool hashKindKnown_[kGroups] = {};
    HashKind hashKinds_[kGroups] = {};
    bool toleranceKnown_[kGroups] = {};
    double tolerances_[kGroups] = {};
    std::unique_ptr<GlyphIndex> indexes_[kGroups];
    std::unique_ptr<ImageRecord> probe_; // 32 KB, made on first use
    ColumnMasks masks_{};
    int inkedMasks_ = 0; // masks_ from here on are 0
};
