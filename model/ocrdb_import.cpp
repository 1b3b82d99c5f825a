#include "model/ocrdb_import.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "model/field_scanner.h"
#include "model/regular_file.h"

int ParseOcrdbGlyph(GlyphRecord& glyph, const char* block) {
    glyph = GlyphRecord{};
    const unsigned char character = static_cast<unsigned char>(block[0]);
    std::int32_t code = 0;
    if (character != 0) FieldScanner(block + 1).Decimal(code);
    if (character <= 0x20) return -1;
    if (code != character && code != 0 && code != 63) return -1;
    glyph.character = character;
    for (int row = 0; row < 16; ++row) {
        const char* line = block + kOcrdbLineWidth * (row + 1);
        for (int column = 0; column < 15; ++column)
            if (line[column] != '.' && line[column] != '-') glyph.columns[column] |= 1u << (15 - row);
    }
    return 0;
}

bool IsGlyphBlockStart(const char* block) {
    const auto* at = reinterpret_cast<const unsigned char*>(block);
    if (*at++ < 0x20) return false;
    const auto skipBlanks = [&] {
        while (*at == ' ')
            ++at;
    };
    skipBlanks();
    while (*at >= '0' && *at <= '9')
        ++at;
    skipBlanks();
    return *at == '\n' || *at == 0;
}

namespace {

// Calls `use` with every whole block of the text (kOcrdbBlockBytes bytes, each line in its slot of 32 bytes,
// zeros after it) and the number of the file's line its first slot starts in, until it returns false.
// Returns the lines after the last whole block.
template <class Use> int ForEachBlock(const std::string& text, Use use) {
    std::size_t at = 0;
    int lineNumber = 1; // of the line the next slot starts in
    char block[kOcrdbBlockBytes];
    while (at < text.size()) {
        std::memset(block, 0, sizeof block);
        const int firstLine = lineNumber;
        int lines = 0;
        for (; lines < kOcrdbBlockLines && at < text.size(); ++lines) {
            // A line of at most 31 bytes with its line feed; a longer line goes on in the next slot.
            char* slot = block + kOcrdbLineWidth * lines;
            for (int n = 0; n < kOcrdbLineWidth - 1 && at < text.size();) {
                const char byte = text[at++];
                slot[n++] = byte;
                if (byte == '\n') {
                    ++lineNumber;
                    break;
                }
            }
        }
        if (lines < kOcrdbBlockLines) return lines;
        if (!use(static_cast<const char*>(block), firstLine)) break;
    }
    return 0;
}

// The first line of a block as it holds it, without its line end.
std::string FirstLineOf(const char* block) {
    const std::size_t length = strnlen(block, kOcrdbLineWidth - 1);
    return std::string(block, length > 0 && block[length - 1] == '\n' ? length - 1 : length);
}

bool HasInk(const GlyphRecord& glyph) {
    for (const std::uint32_t column : glyph.columns)
        if (column != 0) return true;
    return false;
}

} // namespace

OcrdbImport ImportOcrdbText(FontTable& font, const char* data, std::size_t size) {
    // Line ends are LF; a CR right before an LF is part of the line end and goes.
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
        if (!(data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')) text.push_back(data[i]);

    OcrdbImport import;
    ForEachBlock(text, [&](const char* block, int) {
        import.ocrdb = IsGlyphBlockStart(block);
        return !import.ocrdb;
    });
    if (!import.ocrdb) return import;

    import.linesLeft = ForEachBlock(text, [&](const char* block, int firstLine) {
        GlyphRecord glyph;
    if (ParseOcrdbGlyph(glyph, block) != 0) {
        (block[0] == ' ' ? import.blankCharacter : import.refused).push_back({firstLine, FirstLineOf(block)});
        return true;
    }
    if (!HasInk(glyph)) {
        ++import.blank;
        return true;
    }
    GlyphRecord normal = glyph;
    normal.Normalize();
    const GlyphRecord kept = ColumnsBeforeGap(glyph);
    const bool cut = std::memcmp(normal.columns, kept.columns, sizeof kept.columns) != 0;
    // Add compares the columns as this does, whatever the characters.
    if (const int holder = font.FindIdentical(kept); holder != 0) {
        if (font.CharAt(holder) == glyph.character)
            ++import.present;
        else
            import.sameColumns.push_back(
                {glyph.character, static_cast<std::uint8_t>(font.CharAt(holder)), cut});
    } else if (font.Add(kept) == 0) {
        ++import.full;
    } else {
        ++import.added;
        if (cut) import.cut.push_back(glyph.character);
    }
    return true;
});
return import;
}

int ImportOcrdb(FontTable& font, const char* path) {
    if (path == nullptr) return -1;
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) return -1;
    std::string data;
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        data.append(chunk, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return -1;
    ImportOcrdbText(font, data.data(), data.size());
    return 0;
}
