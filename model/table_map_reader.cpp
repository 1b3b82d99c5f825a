// The table-map reader: turns the text of a table map, from a file or from memory, into its tables.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>

#include "model/field_scanner.h"
#include "model/line_scan.h"
#include "model/pixel_hex.h"
#include "model/regular_file.h"
#include "model/table_map.h"
#include "model/text_reader.h"

namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A record of zero bytes to parse a line into. Copied from a constant, which compilers do with a few wide
// moves, where zeroing it in place can cost more than the parsing.
template <class Record> Record Blank() {
    static constexpr Record kBlank{};
    return kBlank;
}

// One more row of the open image has been read; after its last row the image is closed.
void CountImageRow(const ImageRecord& image, ParseState& state) {
    if (++state.nextRow >= image.height) {
        state.openImage = 0;
        state.nextRow = 0;
        state.openImageShort = false;
        state.afterRows = true;
    }
}

void CountFit(const LineFit& fit, LoadLosses& losses) {
    losses.longNames += fit.nameCut;
    losses.longCodes += fit.codeCut;
    losses.longTexts += fit.textCut;
    losses.cutLines += fit.controlCut;
    losses.longLines += fit.textLeft;
    losses.bigNumbers += fit.numberCut;
    losses.notANumberColumns += fit.notANumber;
}

// How the pixel text of a line, from `text` to the line's `end`, gives the `wanted` pairs: all and nothing
// after them, fewer, or all and more text after them. `pairs` is how many were read.
enum class PixelFit { kWhole, kShort, kLong };
PixelFit FitOfPixelText(const char* text, const char* end, std::int64_t wanted, std::int64_t pairs) {
    if (pairs < wanted) return PixelFit::kShort;
    return HasTextIn(std::string_view(text + 2 * wanted, static_cast<std::size_t>(end - text - 2 * wanted)))
               ? PixelFit::kLong
               : PixelFit::kWhole;
}

// The pairs of hexadecimal digits at the start of a line's pixel text, at most `wanted`: the pairs a read of
// the pixels would give, where they are skipped.
std::int64_t HexPairsAt(const char* text, const char* end, std::int64_t wanted) {
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    std::int64_t pairs = 0;
    while (pairs < wanted && end - text >= 2 * (pairs + 1) && HexNibble(at[2 * pairs]) >= 0 &&
           HexNibble(at[2 * pairs + 1]) >= 0)
        ++pairs;
    return pairs;
}

// A row of the open image, counted before CountImageRow: an image short of pixels once, however many of its
// rows are short.
void CountRowFit(PixelFit fit, ParseState& state) {
    if (fit == PixelFit::kLong) ++state.losses.longLines;
    if (fit == PixelFit::kShort && !state.openImageShort) {
        ++state.losses.shortImages;
        state.openImageShort = true;
    }
}

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// Lines of a file arrive in pieces of at most this many bytes (a 128 KiB buffer and its zero byte).
constexpr int kFileLineBuffer = 128 * 1024;

// What a record line holds beside its name, compared with the stored record of that name.
bool SameContent(const SizeRecord& a, const SizeRecord& b) {
    return a.width == b.width && a.height == b.height;
}
bool SameContent(const SymbolRecord& a, const SymbolRecord& b) {
    return std::strncmp(a.text, b.text, kSymbolTextWidth) == 0;
}
bool SameContent(const RegionRecord& a, const RegionRecord& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom &&
           a.color == b.color && a.radius == b.radius &&
           std::strncmp(a.transform, b.transform, kTransformWidth) == 0 && a.flags == b.flags;
}

// Adds a named record. Add refuses one without a name, one whose name is present (the first one is kept)
// and one that finds no free slot; only a record the same as the one present loses nothing.
template <class Table, class Record>
void AddNamed(Table& table, const Record& record, std::int64_t& noRoom, std::int64_t& repeated,
              LoadLosses& losses) {
    if (table.Add(record) != 0) return;
    if (record.name[0] == 0) {
        ++losses.namelessRecords;
        return;
    }
    const int present = table.Find(record.name);
    if (present == 0)
        ++noRoom;
    else if (!SameContent(table.Slot(present), record))
        ++repeated;
}

bool HasInk(const GlyphRecord& glyph) {
    return std::any_of(std::begin(glyph.columns), std::end(glyph.columns),
                       [](std::uint32_t c) { return c != 0; });
}

// An empty column between columns of ink: a table map ends a glyph at its first empty column.
bool HasEmptyColumnInside(const GlyphRecord& glyph) {
    const std::uint32_t* const end = std::end(glyph.columns);
    const std::uint32_t* ink =
        std::find_if(std::begin(glyph.columns), end, [](std::uint32_t c) { return c != 0; });
    const std::uint32_t* gap = std::find(ink, end, 0u);
    return std::any_of(gap, end, [](std::uint32_t c) { return c != 0; });
}

// Text that holds exactly `count` bytes as hexadecimal pairs, then nothing but white space: what a whole
// row (or a whole version-0 image) gives. With the bytes of a stored image, whether it gives those bytes;
// with no bytes (the pixels are skipped, so nothing is there to compare), whether it is whole.
bool GivesBytes(const unsigned char* bytes, std::int64_t count, const char* text) {
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    for (std::int64_t k = 0; k < count; ++k, at += 2) {
        const int high = HexNibble(at[0]);
        if (high < 0) return false;
        const int low = HexNibble(at[1]);
        if (low < 0) return false;
        if (bytes != nullptr && bytes[k] != (high << 4 | low)) return false;
    }
    return !HasTextIn(reinterpret_cast<const char*>(at));
}

// The stored bytes of an image from byte `first` on, or null where the pixels are skipped.
const unsigned char* StoredBytes(const ImageRecord& image, std::int64_t first, ImagePixels pixels) {
    return pixels == ImagePixels::kRead ? reinterpret_cast<const unsigned char*>(image.pixels) + first
                                        : nullptr;
}

// The rows of an image line that stored nothing are passed over, as many as it says, up to a record line.
void PassRowsOf(const ImageLine& image, int repeatOf, ParseState& state) {
    if (state.version == 0) return;
    if (image.width < 1 || image.height < 1) {
        state.afterRows = true;
        return;
    }
    state.passedRows = image.height;
    state.repeatOf = repeatOf;
    state.repeatRow = 0;
    state.repeatDiffers = false;
}

// The end of the passed rows: a repeated image that did not give every row as its first one has them
// differs.
void EndPassedRows(ParseState& state) {
    if (state.repeatOf != 0 && (state.repeatDiffers || state.passedRows > 0)) ++state.losses.repeatedImages;
    state.passedRows = 0;
    state.repeatOf = 0;
}

void PassRow(const ImageTable& images, const char* line, ParseState& state) {
    if (state.repeatOf != 0 && !state.repeatDiffers) {
        const ImageRecord& first = images.Slot(state.repeatOf);
        const std::int64_t rowBytes = static_cast<std::int64_t>(first.width) * 4;
        if (!GivesBytes(StoredBytes(first, rowBytes * state.repeatRow, state.pixels), rowBytes, line))
            state.repeatDiffers = true;
    }
    ++state.repeatRow;
    if (--state.passedRows == 0) {
        EndPassedRows(state);
        state.afterRows = true;
    }
}

} // namespace

bool LoadLosses::AnyTableFull() const {
    std::int64_t records = regions + symbols + sizes + images;
    for (int group = 0; group < kGroups; ++group)
        records += glyphs[group] + hashes[group] + points[group];
    return records != 0;
}

bool LoadLosses::AnyLineNotTaken() const {
    std::int64_t records = longNames + longCodes + longTexts + cutLines + longLines + shortImages +
                           oversizeImages + foreignGroups + foreignKinds + noRecordLines + indentedRecords +
                           strayRows + namelessRecords + repeatedRegions + repeatedSymbols + repeatedSizes +
                           repeatedImages + refusedGlyphs + notANumberColumns + gappedGlyphs + bigNumbers;
    for (int group = 0; group < kGroups; ++group)
        records += repeatedHashes[group] + repeatedGlyphs[group];
    return records != 0 || zeroByteAt >= 0;
}

namespace {

// Where the next line starts: the first byte after the cursor that is not a byte between lines (below 0x20
// and neither the zero byte nor a tab). At or past the last usable byte, or on a zero byte, the text ends.
std::int32_t NextLineStart(const TextCursor& cursor) {
    const unsigned char* text = reinterpret_cast<const unsigned char*>(cursor.text);
    const std::int32_t last = cursor.length - 1;
    std::int32_t at = cursor.position + 1;
    while (at < last && text[at] != 0 && text[at] < 0x20 && text[at] != '\t')
        ++at;
    return at;
}

bool EndsText(const TextCursor& cursor, std::int32_t at) {
    return at >= cursor.length - 1 || cursor.text[at] == 0;
}

// Ends the line that starts at `start`, whose end lies at `from` or after it: the first byte below 0x20
// that is not a tab, or the last usable byte. That byte becomes 0 and the cursor rests on it.
char* EndLine(TextCursor& cursor, std::int32_t start, std::int32_t from) {
    const std::int32_t last = cursor.length - 1;
    const std::int32_t at =
        from >= last ? last
                     : from + static_cast<std::int32_t>(
                                  FindLineEnd(cursor.text + from, static_cast<std::size_t>(last - from)));
    if (at >= last || cursor.text[at] == 0) cursor.ended = true;
    cursor.lineEnd = static_cast<unsigned char>(cursor.text[at]);
    cursor.text[at] = 0;
    cursor.position = at;
    return cursor.text + start;
}

} // namespace

char* NextTextLine(TextCursor& cursor) {
    if (cursor.ended || cursor.text == nullptr || cursor.length < 1) return nullptr;
    const std::int32_t start = NextLineStart(cursor);
    if (EndsText(cursor, start)) {
        cursor.ended = true;
        cursor.position = std::min(start, cursor.length - 1);
        return nullptr;
    }
    return EndLine(cursor, start, start);
}

bool ReadRecordPrefix(std::string_view line, RecordPrefix& prefix) {
    if (line.empty() || !IsLetter(line[0])) return false;
    std::size_t at = 1;
    int group = 0;
    if (at < line.size() && IsDigit(line[at])) group = line[at++] - '0';
    if (at >= line.size() || line[at] != '$') return false;
    prefix.kind = line[0];
    prefix.group = group;
    prefix.fieldsAt = at + 1;
    return true;
}

bool IsTableMapLine(std::string_view line) {
    if (line.size() >= 6 && line.substr(0, 5) == ".zvdb" && IsDigit(line[5])) return true;
    RecordPrefix prefix;
    return ReadRecordPrefix(line, prefix);
}

bool HasTableMapLine(std::string_view text) {
    // Lines as NextTextLine splits them: any byte below 0x20 but tab ends one, and a zero byte ends the text.
    // A table map's first line is its own, so this looks at the text's first bytes only.
    std::size_t start = text.substr(0, 3) == kByteOrderMark ? 3 : 0;
    while (start < text.size()) {
        const std::size_t end = start + FindLineEnd(text.data() + start, text.size() - start);
        if (end > start && IsTableMapLine(text.substr(start, end - start))) return true;
        if (end < text.size() && text[end] == 0) return false;
        start = end + 1;
    }
    return false;
}

namespace {

// The next row of the open image.
void ReadOpenImageRow(ImageTable& images, const char* line, ParseState& state) {
    const ImageRecord& image = images.Slot(state.openImage);
    const std::int64_t rowBytes = static_cast<std::int64_t>(image.width) * 4;
    const bool read = state.pixels == ImagePixels::kRead;
    const std::int64_t pairs =
        read ? ParseImageRow(images.PixelsAt(state.openImage), image.width, image.height, line, state.nextRow)
             : 0;
    if (!read || pairs != rowBytes || line[2 * rowBytes] != 0) {
        const char* const end = line + std::strlen(line);
        CountRowFit(FitOfPixelText(line, end, rowBytes, read ? pairs : HexPairsAt(line, end, rowBytes)),
                    state);
    }
    CountImageRow(image, state);
}

void Tell(std::int64_t LoadLosses::*count, ParseState& state) {
    ++(state.losses.*count);
    state.lineToldAs = count;
}

// A line that is no record line is a comment, unless it is what the written files never hold as one: a row
// after the rows an image takes, a line that begins with a letter (the written files' rule for a record),
// or a record line after blanks or tabs. Comments and blank lines between such rows do not end them.
void TellNoRecordLine(const char* line, bool afterRows, ParseState& state) {
    if (afterRows && HexNibble(static_cast<unsigned char>(line[0])) >= 0) {
        Tell(&LoadLosses::strayRows, state);
        state.afterRows = true;
    } else if (IsLetter(line[0])) {
        Tell(&LoadLosses::noRecordLines, state);
    } else {
        state.afterRows = afterRows;
        if (line[0] == ' ' || line[0] == '\t') {
            const char* start = line + std::strspn(line, " \t");
            RecordPrefix prefix;
            if (ReadRecordPrefix(std::string_view(start, strnlen(start, 3)), prefix))
                Tell(&LoadLosses::indentedRecords, state);
        }
    }
}

// An image line: its image is stored, and for format version 1 and later its rows follow.
void AddImage(ImageTable& images, const char* text, ParseState& state) {
    ImageLine image;
    CountFit(state.version == 0 ? ParseImageOneLine(image, text) : ParseImageHeader(image, text),
             state.losses);
    // An image that cannot fit its record is refused; its rows are passed over.
    if (!ImageSizeAccepted(image.width, image.height)) {
        ++state.losses.oversizeImages;
        PassRowsOf(image, 0, state);
        return;
    }
    const char* const pixels = image.pixels != nullptr ? image.pixels : "";
    const std::int64_t bytes = static_cast<std::int64_t>(image.width) * image.height * 4;
    const int slot = images.AddBlank(image.name, image.width, image.height);
    if (slot == 0) {
        const int present = image.name[0] != 0 ? images.Find(image.name) : 0;
        if (present == 0) {
            // No name, or no free slot.
            ++(image.name[0] == 0 ? state.losses.namelessRecords : state.losses.images);
            PassRowsOf(image, 0, state);
            return;
        }
        // A name read before: the image is the same only with the same size and pixels.
        const ImageRecord& first = images.Slot(present);
        const bool sameSize = first.width == image.width && first.height == image.height;
        if (state.version == 0) {
            if (!sameSize || !GivesBytes(StoredBytes(first, 0, state.pixels), bytes, pixels))
                ++state.losses.repeatedImages;
        } else {
            if (!sameSize) ++state.losses.repeatedImages;
            PassRowsOf(image, sameSize ? present : 0, state);
        }
        return;
    }
    if (state.version == 0) {
        const char* const end = pixels + std::strlen(pixels);
        const std::int64_t pairs = state.pixels == ImagePixels::kRead
                                       ? DecodePixelHex(images.PixelsAt(slot), 0, bytes, pixels)
                                       : HexPairsAt(pixels, end, bytes);
        const PixelFit fit = FitOfPixelText(pixels, end, bytes, pairs);
        state.losses.shortImages += fit == PixelFit::kShort;
        state.losses.longLines += fit == PixelFit::kLong;
    } else if (image.width >= 1 && image.height >= 1) {
        state.openImage = slot;
        state.nextRow = 0;
    } else {
        state.afterRows = true;
    }
}

} // namespace

int TableMap::ParseLine(const char* line, ParseState& state) {
    if (line == nullptr) return 0;
    // Some text editors start a UTF-8 file with a byte-order mark.
    if (!state.begun) {
        state.begun = true;
        if (std::strncmp(line, kByteOrderMark, 3) == 0) line += 3;
    }
    state.lineToldAs = nullptr;
    const bool afterRows = state.afterRows;
    state.afterRows = false;
    if (line[0] == '.' && std::strncmp(line, ".zvdb", 5) == 0 && IsDigit(line[5]))
        state.version = line[5] - '0';

    RecordPrefix prefix;
    const bool record = ReadRecordPrefix(std::string_view(line, strnlen(line, 3)), prefix);
    // While an image is open every line up to a record line is its next row, whatever it holds.
    if (state.version > 0 && state.openImage != 0) {
        if (!record) {
            ReadOpenImageRow(images, line, state);
            return 1;
        }
        // A row is hexadecimal digits: the record line ends an image short of rows.
        if (!state.openImageShort) ++state.losses.shortImages;
        state.openImage = 0;
        state.nextRow = 0;
        state.openImageShort = false;
    }
    if (state.passedRows > 0) {
        if (!record) {
            PassRow(images, line, state);
            return 0;
        }
        EndPassedRows(state);
    }
    if (!record) {
        TellNoRecordLine(line, afterRows, state);
        return 0;
    }

    const int group = prefix.group;
    const char* text = line + prefix.fieldsAt;
    if (group >= kGroups && (prefix.kind == 't' || prefix.kind == 'p' || prefix.kind == 'h')) {
        ++state.losses.foreignGroups;
        return 1;
    }

    switch (prefix.kind) {
    case 'z': {
        SizeRecord record = Blank<SizeRecord>();
        CountFit(ParseSizeRecord(record, text), state.losses);
        AddNamed(sizes, record, state.losses.sizes, state.losses.repeatedSizes, state.losses);
        break;
    }
    case 's': {
        SymbolRecord record = Blank<SymbolRecord>();
        CountFit(ParseSymbolRecord(record, text), state.losses);
        AddNamed(symbols, record, state.losses.symbols, state.losses.repeatedSymbols, state.losses);
        break;
    }
    case 'r': {
        RegionRecord record = Blank<RegionRecord>();
        CountFit(ParseRegionRecord(record, text), state.losses);
        AddNamed(regions, record, state.losses.regions, state.losses.repeatedRegions, state.losses);
        break;
    }
    case 't': {
        GlyphRecord glyph = Blank<GlyphRecord>();
        const LineFit fit = ParseGlyphRecord(glyph, text);
        // A line is told once, by the most it lost: no glyph at all (one without ink is never stored), no
        // room, the columns of another character's glyph, a column that is no number (read as an empty
        // one), or ink after an empty column.
        if (fit.refused || !HasInk(glyph)) {
            ++state.losses.refusedGlyphs;
            break;
        }
        CountFit(fit, state.losses);
        // The glyph is kept as a save writes it: up to its first empty column.
        const bool gapped = HasEmptyColumnInside(glyph);
        if (gapped) glyph = ColumnsBeforeGap(glyph);
        // Add gives the slot of a glyph with the same columns, whatever its character.
        const int slot = fonts[group].Add(glyph);
        if (slot == 0)
            ++state.losses.glyphs[group];
        else if (fonts[group].CharAt(slot) != glyph.character)
            ++state.losses.repeatedGlyphs[group];
        else if (gapped && !fit.notANumber)
            ++state.losses.gappedGlyphs;
        break;
    }
    case 'p': {
        PointRecord point{};
        CountFit(ParsePointRecord(point, text), state.losses);
        if (points[group].Add(point) == 0) ++state.losses.points[group];
        break;
    }
    case 'h': {
        HashValueRecord record = Blank<HashValueRecord>();
        CountFit(ParseHashValueRecord(record, text), state.losses);
        if (record.name[0] == 0) ++state.losses.namelessRecords;
        if (hashes[group].Add(record) != 0 || record.name[0] == 0) break;
        if (const int present = hashes[group].FindExact(record.value); present == 0)
            ++state.losses.hashes[group];
        else if (std::strncmp(hashes[group].Slot(present).name, record.name, kNameWidth) != 0)
            ++state.losses.repeatedHashes[group];
        break;
    }
    case 'i':
        AddImage(images, text, state);
        break;
    default:
        ++state.losses.foreignKinds;
        break;
    }
    return 1;
}

namespace {

// A line that ended at a control byte other than a line end (an escape, a bell) goes on after it: the rest
// reads as lines of their own.
bool EndsInsideALine(unsigned char end) {
    return end != '\n' && end != '\r' && end != 0;
}

// Whether the bytes passed over between two lines, from `from` up to `to`, hold a line end: the second line
// is then one of its own, not the rest of the first.
bool LineEndBetween(const char* from, const char* to) {
    return std::find_if(from, to, [](char c) { return c == '\n' || c == '\r'; }) != to;
}

// Reads the lines that follow as the rows of the open image, as long as that is all they can be: the pixels
// are decoded straight from the text, and only then is each line's end looked for. What ParseLine would do
// with each line cut by NextTextLine. False, with nothing read, when the next line is one that ParseLine
// must see (the end of the text, a line that could be a version line, a record line). `cutBefore` as in
// LoadText.
bool ReadImageRows(TableMap& map, TextCursor& cursor, ParseState& state, bool& cutBefore) {
    const int slot = state.openImage;
    const ImageRecord& image = map.images.Slot(slot);
    const bool readPixels = state.pixels == ImagePixels::kRead;
    const std::int64_t rowBytes = static_cast<std::int64_t>(image.width) * 4;
    const char* const limit = cursor.text + cursor.length - 1;
    bool read = false;
    while (state.openImage == slot && !cursor.ended) {
        const std::int32_t start = NextLineStart(cursor);
        // A record line ends the rows: a row is hexadecimal digits, never a record's prefix.
        RecordPrefix prefix;
        if (EndsText(cursor, start) || cursor.text[start] == '.' ||
            ReadRecordPrefix(std::string_view(cursor.text + start, strnlen(cursor.text + start, 3)), prefix))
            break;
        // The image was accepted with a sound size, and it is closed after its last row.
        const std::int64_t pairs =
            readPixels ? DecodePixelHexRun(map.images.PixelsAt(slot), rowBytes * state.nextRow, rowBytes,
                                           cursor.text + start, limit)
                       : 0;
        EndLine(cursor, start, static_cast<std::int32_t>(start + 2 * pairs));
        const char* const row = cursor.text + start;
        const char* const end = cursor.text + cursor.position;
        // A whole row gives all its pairs and ends right after them; only any other is looked at again.
        // Where the pixels are skipped, a row of the right length is taken as whole: none of it is kept.
        if (end - row != 2 * rowBytes || pairs != (readPixels ? rowBytes : 0))
            CountRowFit(
                FitOfPixelText(row, end, rowBytes, readPixels ? pairs : HexPairsAt(row, end, rowBytes)),
                state);
        cutBefore = EndsInsideALine(cursor.lineEnd);
        CountImageRow(image, state);
        read = true;
    }
    return read;
}

} // namespace

int TableMap::LoadText(char* text, std::int32_t length, LoadLosses* losses, ImagePixels pixels) {
    if (text == nullptr || length < 1) return -1;
    text[length - 1] = 0;
    TextCursor cursor;
    cursor.text = text;
    cursor.length = length;
    ParseState state;
    state.pixels = pixels;
    // The last line taken as a record or a row ended at a control byte that ends no line: if the rest of its
    // line is read as a comment, that line was cut short.
    bool cutBefore = false;
    while (true) {
        if (state.version > 0 && state.openImage != 0 && ReadImageRows(*this, cursor, state, cutBefore))
            continue;
        const std::int32_t endBefore = cursor.position;
        const char* line = NextTextLine(cursor);
        if (line == nullptr) break;
        const bool taken = ParseLine(line, state) != 0;
        if (!taken && cutBefore && !LineEndBetween(text + endBefore + 1, line)) {
            const std::string_view rest(line);
            if (HasTextIn(rest) && !IsTableMapLine(rest)) {
                ++state.losses.cutLines;
                // The rest of a cut line is no line of its own.
                if (state.lineToldAs != nullptr) --(state.losses.*state.lineToldAs);
            }
        }
        cutBefore = taken && EndsInsideALine(cursor.lineEnd);
    }
    // The text ended before the last rows of an image.
    if (state.openImage != 0 && !state.openImageShort) ++state.losses.shortImages;
    if (state.passedRows > 0) EndPassedRows(state);
    SortAll();
    if (losses != nullptr) {
        // The reader stopped at a zero byte; anything after it that would have made a line was not read.
        const auto* bytes = reinterpret_cast<const unsigned char*>(text);
        for (std::int32_t at = cursor.position + 1; at < length - 1; ++at)
            if (bytes[at] >= 0x20 || bytes[at] == '\t') {
                state.losses.zeroByteAt = cursor.position;
                break;
            }
        *losses = state.losses;
    }
    return 0;
}

int TableMap::LoadFile(const char* path) {
    if (path == nullptr) return -1;
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) return -2;
    const std::unique_ptr<char[]> line(new char[kFileLineBuffer]);
    ParseState state;
    while (std::fgets(line.get(), kFileLineBuffer, file) != nullptr)
        ParseLine(line.get(), state);
    // A read that fails part way (a folder, an I/O error) is not a whole table map.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    SortAll();
    return failed ? -2 : 0;
}
