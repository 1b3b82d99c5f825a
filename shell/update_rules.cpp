#include "shell/update_rules.h"

#include <memory>
#include <utility>

namespace {

constexpr std::array<CommandId, kEditorDialogCount> kShowCommands = {
    ID_REGION_EDITOR, ID_FONT_EDITOR,    ID_IMAGE_EDITOR, ID_MORVELLANE_DIALOG, ID_BRUSKAVEL_DIALOG,
    ID_BKSCRAPER,     ID_SYMBOLS_EDITOR, ID_SIZES_EDITOR, ID_POINTS_EDITOR,
};

constexpr std::array<CommandId, 6> kStateCommands = {
    ID_STOP, ID_START, ID_SCRAPE_WINDOW, ID_ZOOM_IN, ID_ZOOM_OUT, ID_SHOW_REGIONS,
};

} // namespace

int EditorDialogOf(CommandId id) {
    for (int i = 0; i < kEditorDialogCount; ++i) {
        if (kShowCommands[static_cast<std::size_t>(i)] == id) return i;
    }
    return -1;
}

CommandId ShowCommandOf(EditorDialog dialog) {
    return kShowCommands[static_cast<std::size_t>(dialog)];
}

bool ApplyViewUpdateRule(CommandId id, const ViewUiState& view, CommandUiState& state) {
    switch (id) {
    case ID_STOP:
        state.SetCheck(!view.attached);
        return true;
    case ID_START:
        state.SetCheck(view.attached);
        return true;
    case ID_SCRAPE_WINDOW:
        state.Enable(view.targetIsWindow);
        return true;
    case ID_ZOOM_IN:
        state.Enable(view.zoom < kMaxZoom);
        return true;
    case ID_ZOOM_OUT:
        state.Enable(view.zoom > kMinZoom);
        return true;
    case ID_SHOW_REGIONS:
        state.SetCheck(view.showRegions);
        return true;
    default:
        break;
    }
    const int dialog = EditorDialogOf(id);
    if (dialog < 0) return false;
    state.SetCheck(view.dialogVisible[static_cast<std::size_t>(dialog)]);
    return true;
}

void AddViewUpdateRules(CommandMap& map, std::function<ViewUiState()> state) {
    auto shared = std::make_shared<std::function<ViewUiState()>>(std::move(state));
    auto add = [&map, shared](CommandId id) {
        map.OnUpdate(id, [id, shared](CommandUiState& ui) { ApplyViewUpdateRule(id, (*shared)(), ui); });
    };
    for (CommandId id : kStateCommands)
        add(id);
    for (CommandId id : kShowCommands)
        add(id);
}
