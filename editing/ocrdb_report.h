// What Import OCRDB tells when it is done: how many glyphs it imported, and why any block added none.
#pragma once

#include "model/ocrdb_import.h"

#include <string>

// "Imported 3 glyphs from PATH into font group 0." and a line for each kind of block that added nothing or
// less than it held (the glyphs cut at a gap and those whose columns another character has are named, and
// each refused block by its line and its first line); or "No glyph was imported from PATH:" and those
// lines, or why the file is no ocrdb file.
std::string OcrdbImportReport(const std::string& path, const OcrdbImport& import);
