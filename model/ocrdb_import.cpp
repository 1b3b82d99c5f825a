#include "model/ocrdb_import.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "model/field_scanner.h"
#include "model/regular_file.h"

int ParseOcrdbGlyph(GlyphRecord& glyph, const char* block) {
    glyph = GlyphRecord{};
    const unsigned char character = static_cast<unsigned char>(block[0]);
    std::int32_t code = 0;
    if (character != 0) FieldScanner(block + 1).Decimal(code);
    if (character < 0x20) return -1;
    if (code != character && code != 0 && code != 63) return -1;
    glyph.character = character;
    for (int row = 0; row < 16; ++row) {
        const char* line = block + kOcrdbLineWidth * (row + 1);
        for (int column = 0; column < 15; ++column)
            if (line[column] != '.' && line[column] != '-') glyph.columns[column] |= 1u << (15 - row);
    }
    return 0;
}

void ImportOcrdbText(FontTable& font, const char* data, std::size_t size) {
    // Line ends are LF; a CR right before an LF is part of the line end and goes.
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
        if (!(data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')) text.push_back(data[i]);

    std::size_t at = 0;
    char block[kOcrdbBlockBytes];
    while (at < text.size()) {
        std::memset(block, 0, sizeof block);
        int lines = 0;
        for (; lines < kOcrdbBlockLines && at < text.size(); ++lines) {
            // A line of at most 31 bytes with its line feed; a longer line goes on in the next slot.
            char* slot = block + kOcrdbLineWidth * lines;
            for (int n = 0; n < kOcrdbLineWidth - 1 && at < text.size();) {
                const char byte = text[at++];
                slot[n++] = byte;
                if (byte == '\n') break;
            }
        }
        if (lines < kOcrdbBlockLines) break;
        GlyphRecord glyph;
        if (ParseOcrdbGlyph(glyph, block) == 0) font.Add(glyph);
    }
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
