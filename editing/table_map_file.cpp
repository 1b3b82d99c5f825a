/*
 * Reads a table map file into a TableMap, writes one atomically, and turns the counts of what a
 * load dropped or changed into report lines and an open message. ReadTableMapFile refuses text
 * that has no table map line, then loads it into a cleared map. WriteTableMapFile renders the map
 * into a buffer, with images optionally left out, and hands it to the atomic writer.
 * OpenLossReport builds its message from LossLines plus the pixel mask line, and leaves the
 * message empty when there is nothing to report.
 */
#include "editing/table_map_file.h"

#include "model/point_list.h"
#include "model/text_reader.h"
#include "platform/atomic_file.h"
#include "platform/whole_file.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>

// The reader takes the length as a 32-bit number.
static_assert(kTableMapFileLimit < static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));

bool ReadTableMapFile(const std::string& path, TableMap& map, TableMapFileRead& read, std::string& text,
                      ImagePixels pixels) {
    // The read record is reset first, so after a failure it holds only this call's error or flag.
    read = TableMapFileRead{};
    // The file is read whole, bounded by kTableMapFileLimit. On failure the reason is in
    // read.error and the map is untouched.
    if (!platform::ReadWholeFile(path, text, read.error, kTableMapFileLimit)) return false;
    // Opening any file would let a save write a table map over it; an empty file is an empty table map.
    if (!text.empty() && !HasTableMapLine(text)) {
        read.notATableMap = true;
        return false;
    }
    // The reader takes a zero-terminated text and changes it in place.
    text.push_back('\0');
    // The map is cleared only once the text is accepted, so a refused file leaves the map as it
    // was.
    map.Clear(0);
    // The size is at most kTableMapFileLimit plus the terminator, which the static_assert keeps
    // within an int32.
    map.LoadText(text.data(), static_cast<std::int32_t>(text.size()), &read.losses, pixels);
    return true;
}

namespace {

// The omit-images flag is on only for the one write it was set for, however that write ends: a flag left on
// would drop the images from every later save.
class ImagesLeftOut {
public:
    ImagesLeftOut(TableMap& map, bool leftOut) : map_(map) { map_.SetOmitImages(leftOut ? 1 : 0); }
    ~ImagesLeftOut() { map_.SetOmitImages(0); }
    ImagesLeftOut(const ImagesLeftOut&) = delete;
    ImagesLeftOut& operator=(const ImagesLeftOut&) = delete;

private:
    TableMap& map_;
};

} // namespace

bool WriteTableMapFile(const std::string& path, TableMap& map, int bitsPerPixel, ImagesInFile images,
                       std::string& buffer, std::string& error) {
    buffer.clear();
    {
        // The scope ends before the write to disk, so the flag is reset as soon as WriteText
        // returns or throws.
        const ImagesLeftOut omit(map, images == ImagesInFile::kOmit);
        map.WriteText(buffer, bitsPerPixel);
    }
    // A single piece: the whole buffer as bytes.
    const std::span<const std::byte> pieces[] = {std::as_bytes(std::span<const char>(buffer))};
    return platform::WriteFileAtomically(path, pieces, error);
}

namespace {

void AddLoss(std::vector<std::string>& lines, std::int64_t lost, const std::string& what, int capacity,
             const char* holder) {
    // Zero or negative counts add nothing. For example, 3 lost sizes give "sizes: 3 past the
    // <capacity> the table holds".
    if (lost > 0)
        lines.push_back(what + ": " + std::to_string(lost) + " past the " + std::to_string(capacity) +
                        " the " + holder + " holds");
}

// "names: 2 cut to the 31 bytes a name holds"
void AddCount(std::vector<std::string>& lines, const std::string& what, std::int64_t count,
              const std::string& how) {
    if (count > 0) lines.push_back(what + ": " + std::to_string(count) + " " + how);
}

} // namespace

std::vector<std::string> LossLines(const LoadLosses& losses) {
    std::vector<std::string> lines;
    // Each capacity is the slot count less one, since the slots are numbered from 1.
    AddLoss(lines, losses.sizes, "sizes", kTableSlots - 1, "table");
    AddLoss(lines, losses.symbols, "symbols", kTableSlots - 1, "table");
    AddLoss(lines, losses.regions, "regions", kTableSlots - 1, "table");
    // Losses kept per group add one line for each group that lost any, naming the group number.
    for (int group = 0; group < kGroups; ++group)
        AddLoss(lines, losses.glyphs[group], "glyphs of font group " + std::to_string(group), kFontSlots - 1,
                "group");
    for (int group = 0; group < kGroups; ++group)
        AddLoss(lines, losses.points[group], "points of hash group " + std::to_string(group), kPointSlots - 1,
                "group");
    for (int group = 0; group < kGroups; ++group)
        AddLoss(lines, losses.hashes[group], "hash values of hash group " + std::to_string(group),
                kHashValueSlots - 1, "group");
    AddLoss(lines, losses.images, "images", kImageSlots - 1, "table");
    AddCount(lines, "names", losses.longNames,
             "cut to the " + std::to_string(kNameWidth - 1) + " bytes a name holds");
    AddCount(lines, "transform codes", losses.longCodes,
             "cut to the " + std::to_string(kTransformWidth - 1) + " bytes a code holds");
    AddCount(lines, "symbol texts", losses.longTexts,
             "cut to the " + std::to_string(kSymbolTextWidth - 1) + " bytes a text holds");
    AddCount(lines, "lines", losses.cutLines, "cut at a control byte");
    AddCount(lines, "lines", losses.longLines, "with more text than their records take");
    AddCount(lines, "images", losses.shortImages, "with fewer pixels than their size (the rest are 0)");
    AddCount(lines, "images", losses.oversizeImages,
             "of a size no image can have (at most " + std::to_string(kImageMaxPixels) + " pixels)");
    AddCount(lines, "records", losses.foreignGroups,
             "of a glyph, point or hash group past " + std::to_string(kGroups - 1));
    AddCount(lines, "records", losses.foreignKinds, "of a kind no table takes (z, s, r, t, p, h and i do)");
    AddCount(lines, "lines", losses.noRecordLines, "that begin with a letter but are no record");
    AddCount(lines, "records", losses.indentedRecords, "after blanks or tabs (a record begins a line)");
    AddCount(lines, "image rows", losses.strayRows, "after the last row of their image");
    AddCount(lines, "records", losses.namelessRecords, "without a name");
    const std::string repeated = "of a name read before, with other content (the first one is kept)";
    AddCount(lines, "sizes", losses.repeatedSizes, repeated);
    AddCount(lines, "symbols", losses.repeatedSymbols, repeated);
    AddCount(lines, "regions", losses.repeatedRegions, repeated);
    AddCount(lines, "images", losses.repeatedImages, repeated);
    for (int group = 0; group < kGroups; ++group)
        AddCount(lines, "glyphs of font group " + std::to_string(group), losses.repeatedGlyphs[group],
                 "with the columns of another character's glyph (the first one is kept)");
    for (int group = 0; group < kGroups; ++group)
        AddCount(lines, "hash values of hash group " + std::to_string(group), losses.repeatedHashes[group],
                 "of a value read before under another name (the first one is kept)");
    AddCount(lines, "glyph lines", losses.refusedGlyphs,
             "that give no glyph (a glyph is one character, a blank, then columns with ink)");
    AddCount(lines, "glyph lines", losses.notANumberColumns, "with a column that is no hexadecimal number");
    AddCount(lines, "glyphs", losses.gappedGlyphs,
             "with an empty column inside (a glyph ends at its first empty column)");
    AddCount(lines, "lines", losses.bigNumbers, "with a number beyond its field (read as the field's limit)");
    // A negative zeroByteAt means no zero byte was met. Offset 0 still gets a line.
    if (losses.zeroByteAt >= 0)
        lines.push_back("the text after the zero byte at offset " + std::to_string(losses.zeroByteAt));
    return lines;
}

std::string PixelMaskLine(int images, std::uint32_t mask) {
    // Nine bytes hold the at most eight hex digits of a 32-bit mask plus the terminator. For
    // example, 0xff000000 gives "ff000000", and 0x1f gives "1f" without leading zeros.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%x", mask);
    return "images: " + std::to_string(images) + " as stored (the pixel mask " + hex +
           " cleared bits of their pixels)";
}

OpenReport OpenLossReport(const std::string& path, const LoadLosses& losses, int maskedImages,
                          std::uint32_t mask) {
    OpenReport report;
    report.lines = LossLines(losses);
    // The mask line counts as a loss line, so masked images alone still produce a report.
    if (maskedImages > 0) report.lines.push_back(PixelMaskLine(maskedImages, mask));
    // With no lines, the report is returned with an empty message.
    if (report.lines.empty()) return report;
    std::vector<std::string> found;
    if (losses.AnyTableFull()) found.emplace_back("holds more than a table map can hold");
    if (losses.AnyLineNotTaken()) found.emplace_back("holds lines that the editor cannot take as they stand");
    if (maskedImages > 0) found.emplace_back("has a pixel mask that changes its images");
    std::string heading = path + " ";
    // Findings are joined as a list: one stands alone, two are joined by " and ", and three take
    // ", " then " and ". For example, all three give "A, B and C".
    for (std::size_t i = 0; i < found.size(); ++i)
        heading += (i == 0 ? "" : i + 1 == found.size() ? " and " : ", ") + found[i];
    // Each loss line follows on its own line, and the closing sentence has no newline after it.
    report.message = heading + ". It was opened without:\n";
    for (const std::string& line : report.lines)
        report.message += line + "\n";
    report.message += "A save over this file asks first.";
    return report;
}
