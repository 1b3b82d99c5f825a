#include "editing/c_app_bruskavel.h"

#include "editing/editor_host.h"
#include "engine/column_masks.h"
#include "engine/pelmariter.h"
#include "model/table_map.h"

#include <cstring>
#include <string_view>

void CAppBruskavel::OnCollectBalanceText() {
    CollectTextGlyphs("balance", 0);
    TellManyChanged(kFontsChanged);
}

void CAppBruskavel::OnCollectNameText() {
    CollectTextGlyphs("name", 0);
    TellManyChanged(kFontsChanged);
}

void CAppBruskavel::CollectTextGlyphs(const char* key, int group) {
    const RegionTable& regions = engine_.tableMap.regions;
    FontTable& font = engine_.tableMap.fonts[group];
    ColumnMasks masks;
    for (int slot = 1; slot < kTableSlots; ++slot) {
        if (!regions.IsUsed(slot)) continue;
        const RegionRecord& region = regions.Slot(slot);
        // Any text group counts: the glyphs are named later and all go to the one group asked for.
        if (region.transform[0] != 'T') continue;
        const std::string_view name = FieldText(region.name, kNameWidth);
        if (name.find(key) == std::string_view::npos) continue;

        const int columns =
            GlyphColumnMasks(engine_.grabber, Rect{region.left, region.top, region.right, region.bottom},
                             region.color, region.radius, masks);
        int i = 0;
        while (i < columns) {
            if (masks[i] == 0) {
                ++i;
                continue;
            }
            // One run of ink columns; a run wider than a glyph continues as the next glyph.
            GlyphRecord glyph{};
            int n = 0;
            while (n < kGlyphColumns - 1 && masks[i + n] != 0) {
                glyph.columns[n] = masks[i + n];
                ++n;
            }
            glyph.character = '?';
            font.Add(glyph);
            i += n;
        }
    }
}
