/*
 * Converts between region type names and their transform codes, reads and writes hex values, and
 * turns column bit masks to and from the 'X' pictures the editor shows. In both picture functions
 * the first line drawn is the highest bit in use.
 */
#include "editing/region_texts.h"

#include "model/field_scanner.h"

#include <algorithm>
#include <cstdio>

std::string TransformOfType(const std::string& type) {
    // substr accepts short types: "Hex" gives the head "Hex" and no fifth character. "Text2" gives
    // "T2", and "Hash" gives "H".
    const std::string head = type.substr(0, 4);
    const std::string fifth = type.size() > 4 ? type.substr(4, 1) : std::string();
    if (type.empty() || type == "Color") return "C";
    if (head == "Text") return "T" + fifth;
    if (type == "Image") return "I";
    if (type == "None") return "N";
    if (head == "Hash") return "H" + fifth;
    return "";
}

std::string TypeOfTransform(const char* code) {
    if (code == nullptr) return "None";
    switch (code[0]) {
    case 'C':
        return "Color";
    case 'H':
        return code[1] != 0 ? std::string("Hash") + code[1] : std::string("Hash");
    case 'I':
        return "Image";
    case 'T':
        // A missing group, or any byte below '0' (read as a signed byte), is group 0.
        return static_cast<signed char>(code[1]) < '0' ? std::string("Text0") : std::string("Text") + code[1];
    default:
        return "None";
    }
}

std::uint32_t ParseHex(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsFieldSpace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The sign and the "0x" prefix are optional. Digits stop at the first byte that is not hex,
    // and more than eight digits shift the high ones out. For example, "-0x10" gives 0xFFFFFFF0.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexNibble(static_cast<unsigned char>(text[i]));
        if (digit < 0) break;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return negative ? 0u - value : value;
}

std::string Hex8(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

std::string BitsToPicture(const ColumnMasks& masks, int count) {
    const int n = std::min(count, kMaskColumns);
    // No columns, or only empty ones, give a single empty line.
    if (n <= 0) return "\r\n";
    std::uint32_t any = 0;
    int first = -1, last = -1;
    for (int i = 0; i < n; ++i) {
        if (masks[i] == 0) continue;
        any |= masks[i];
        if (first < 0) first = i;
        last = i;
    }
    if (first < 0) return "\r\n";
    int topRow = kMaskRows - 1;
    // any is non-zero here, so a set bit is found before topRow goes below 0.
    while ((any >> topRow & 1u) == 0)
        --topRow;
    std::string picture;
    // Rows above the highest set bit are dropped, but rows down to bit 0 are always drawn. For
    // example, masks 0x4 and 0x1 give the lines "X ", "  " and " X".
    for (int row = topRow; row >= 0; --row) {
        for (int column = first; column <= last; ++column)
            picture += (masks[column] >> row & 1u) != 0 ? 'X' : ' ';
        picture += "\r\n";
    }
    return picture;
}

int ParseTextPicture(const std::string& text, ColumnMasks& masks) {
    masks.fill(0);
    int rowBit = kMaskRows - 1;
    int column = 0;
    int widest = 0;
    for (const char c : text) {
        if (c == '\n') {
            widest = std::max(widest, column);
            // Each line moves one bit down and wraps from bit 0 back to the top after kMaskRows
            // lines. A final line without '\n' is not counted in widest.
            rowBit = (rowBit + kMaskRows - 1) % kMaskRows;
            column = 0;
            continue;
        }
        // Characters past kMaskColumns are skipped without advancing column, so widest never
        // exceeds kMaskColumns.
        if (column >= kMaskColumns) continue;
        if (c == 'X') masks[column] |= 1u << rowBit;
        ++column;
    }
    return widest;
}
